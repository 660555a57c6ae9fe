#include "notices/aboutbox.h"

#include "platform/buttons.h"
#include "platform/controls.h"

TAboutBox *AboutBox = nullptr;

namespace {
constexpr QSize ClientSize(298, 213);
constexpr QRect PanelGeometry(8, 8, 281, 161);
constexpr QRect IconGeometry(24, 24, 33, 33);
constexpr QPoint ProductNamePos(88, 24);
constexpr QPoint VersionPos(88, 48);
constexpr QPoint CopyrightPos(40, 88);
constexpr QRect OKButtonGeometry(111, 178, 77, 27);

TLabel *MakeLabel(QWidget *parent, const QString &caption, QPoint pos, const QFont &font)
{
    auto *label = new TLabel(parent, caption, QRect(pos, QSize()), true);
    label->setFont(font);
    label->adjustSize();
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, ToQColor(rtl::clBlack));
    label->setPalette(p);
    return label;
}
} // namespace

TAboutBox::TAboutBox()
    : TForm(QStringLiteral("About Duravari"), TBorderStyle::bsDialog, TPosition::poScreenCenter,
            ClientSize)
{
    setObjectName(QStringLiteral("AboutBox"));
    SetFont(MakeFont(QStringLiteral("System"), 13), rtl::clWindowText);
    const QFont labelFont = MakeFont(QStringLiteral("MS Sans Serif"), 11, true);
    Panel1 = new TPanel(Client(), PanelGeometry, TPanelBevel::bvLowered, TPanelBevel::bvRaised, 1,
                        rtl::clBtnFace);
    ProgramIcon = new TImage(Panel1, IconGeometry, ::ProgramIcon());
    ProgramIcon->setAccessibleName(QStringLiteral("Program icon"));
    ProductName = MakeLabel(Panel1, QStringLiteral("Duravari"), ProductNamePos, labelFont);
    Version = MakeLabel(Panel1, QStringLiteral("Version 1.3"), VersionPos, labelFont);
    Copyright = MakeLabel(Panel1, QStringLiteral("Free software for any use. No warranty."),
                          CopyrightPos, labelFont);
    OKButton = new TBitBtn(Client(), TBitBtnKind::bkOK, OKButtonGeometry);
    OKButton->setFont(labelFont);
    OKButton->SetMargin(2);
    OKButton->SetSpacing(-1);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
    ProductName->setObjectName(QStringLiteral("ProductName"));
    Version->setObjectName(QStringLiteral("Version"));
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setFocus();
    connect(OKButton, &TBitBtn::clicked, this, &TAboutBox::OKButtonClick);
}

void TAboutBox::OKButtonClick()
{
    close();
}
