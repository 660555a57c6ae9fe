// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

#include "notices/aboutbox.h"

#include "widgets/accessibility.h"
#include "widgets/buttons.h"
#include "widgets/controls.h"

// Builds the About window: a bevelled panel with the program icon and three lines of text, and an
// OK button that closes it. The constructor does nearly all the work and names the window
// "AboutBox", the name by which the main window finds it. The pointer here starts null and is not
// set by the constructor.
TAboutBox *AboutBox = nullptr;

namespace {
constexpr QSize ClientSize(298, 213);
constexpr QRect PanelGeometry(8, 8, 281, 161);
constexpr int PanelBevelWidth = 1;
// Counted from the panel's corner, not the window's: 24, 24 here is 32, 32 in the client area, as
// the panel sits at 8, 8.
constexpr QRect IconGeometry(24, 24, 33, 33);
constexpr QPoint ProductNamePos(88, 24);
constexpr QPoint VersionPos(88, 48);
constexpr QPoint CopyrightPos(40, 88);
// Centred: (298 - 77) / 2 is 110.5, rounded up to 111.
constexpr QRect OKButtonGeometry(111, 178, 77, 27);

// Black is set in the label's own palette, so it holds whatever text colour the form hands down.
TLabel *MakeLabel(QWidget *parent, QAnyStringView name, const QString &caption, QPoint pos,
                  const QFont &font)
{
    auto *label = new TLabel(parent, name, caption, QRect(pos, QSize()), true);
    label->setFont(font);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, ToQColor(rtl::clBlack));
    label->setPalette(p);
    return label;
}
} // namespace

TAboutBox::TAboutBox(TForm *owner)
    : TForm(QStringLiteral("About Duravari"), TBorderStyle::bsDialog, TPosition::poScreenCenter,
            ClientSize, owner)
{
    setObjectName(QStringLiteral("AboutBox"));
    SetFont(MakeFont(QStringLiteral("System"), 13), rtl::clWindowText);
    const QFont labelFont = MakeFont(QStringLiteral("MS Sans Serif"), 11, true);
    Panel1 = MakePanel(Client(), "Panel1", PanelGeometry, QFrame::Sunken, QFrame::Raised,
                       PanelBevelWidth, rtl::clBtnFace);
    // The leading :: is needed: inside the class, the plain name means the member being assigned,
    // not the function.
    ProgramIcon = MakeImage(Panel1, "ProgramIcon", IconGeometry, ::ProgramIcon());
    ProgramIcon->setAccessibleName(QStringLiteral("Program icon"));
    ProductName =
        MakeLabel(Panel1, "ProductName", QStringLiteral("Duravari"), ProductNamePos, labelFont);
    // DURAVARI_VERSION must be a string literal, as the compiler joins it to the text before it.
    Version = MakeLabel(Panel1, "Version", QStringLiteral("Version " DURAVARI_VERSION), VersionPos,
                        labelFont);
    Copyright =
        MakeLabel(Panel1, "Copyright", QStringLiteral("Free software for any use. No warranty."),
                  CopyrightPos, labelFont);
    DescribeByTexts(this, {ProductName, Version, Copyright});
    OKButton = new TBitBtn(Client(), "OKButton", TBitBtnKind::bkOK, OKButtonGeometry);
    OKButton->setFont(labelFont);
    OKButton->SetMargin(2);
    OKButton->SetSpacing(-1);
    OKButton->setFocus();
    connect(OKButton, &TBitBtn::clicked, this, &TAboutBox::OKButtonClick);
}

void TAboutBox::OKButtonClick()
{
    close();
}
