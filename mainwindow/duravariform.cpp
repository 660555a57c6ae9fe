// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

#include "mainwindow/duravariform.h"

#include "query/noticetable.h"
#include "query/queryinputs.h"

#include "engine/lookup.h"
#include "rtl/seam.h"
#include "widgets/accessibility.h"
#include "widgets/beep.h"
#include "widgets/buttons.h"
#include "widgets/controls.h"
#include "widgets/dialogs.h"
#include "widgets/modalshowings.h"
#include "widgets/timer.h"

#include <QStringList>

#include <algorithm>

// Builds the main window and stands as the view of the date query. An OK click hands the form to
// RunDateQuery; the query's view overrides below read the inputs, show notices, clear selections
// and show the verdict. Other windows are looked up by object name in the list HoldWindows stores,
// so that list must be in place before a click needs one. Apart from the query, a timer keeps the
// clock in the panel current.
TDuravariForm *DuravariForm = nullptr;

namespace {

constexpr QSize ClientSize(453, 284);
constexpr QRect MonthLabelGeometry(16, 40, 100, 16);
constexpr QRect DateLabelGeometry(264, 40, 90, 16);
constexpr QRect YearLabelGeometry(32, 160, 243, 16);
constexpr QPoint MessageLabelPos(37, 255);
constexpr QRect MonthListBoxGeometry(128, 40, 121, 97);
constexpr QRect DateListBoxGeometry(368, 40, 57, 97);
constexpr int ListRowHeight = 16;
constexpr QRect YearEditGeometry(288, 160, 121, 24);
constexpr QRect OKbuttGeometry(32, 208, 89, 33);
constexpr QRect BitBtn1Geometry(144, 208, 89, 33);
constexpr QRect HelpButtGeometry(256, 208, 89, 33);
constexpr QRect CloseButtGeometry(360, 208, 89, 33);
// 160 x 24, the size SetUpEnvironment in main.cpp counts on when it turns shared-memory images
// off.
constexpr QRect Panel1Geometry(288, 256, 160, 24);
constexpr int Panel1BevelWidth = 2;
constexpr int Timer1Interval = 1000;

// The rows start at 1 but list indexes at 0, so the row reading 15 has index 14.
QStringList DateRows()
{
    QStringList rows;
    for (int day = 1; day <= DateRowCount; ++day)
        rows << QString::number(day);
    return rows;
}

QDateTime Now()
{
    if (TimeSource *standIn = rtl::Seam<TimeSource>::StandIn())
        return standIn->Now();
    return SystemNow();
}

} // namespace

// The control pointers have no initial value, so each is assigned here before the buddies, tab
// order, focus and connections that use it.
TDuravariForm::TDuravariForm()
    : TForm(QStringLiteral("Ruvovaze's Duravari"), TBorderStyle::bsDialog,
            TPosition::poScreenCenter, ClientSize),
      m_clock(QLocale::system())
{
    setObjectName(QStringLiteral("DuravariForm"));
    // A main window, not a dialog, to the window manager.
    setWindowFlags((windowFlags() & ~Qt::WindowType_Mask) | Qt::Window);
    setWindowIcon(ProgramWindowIcon());
    SetColor(rtl::clSilver);
    SetFont(MakeFont(QStringLiteral("System"), 13), rtl::clWindowText);

    MonthLabel =
        new TLabel(Client(), "MonthLabel", QStringLiteral("Select a Month:"), MonthLabelGeometry);
    DateLabel =
        new TLabel(Client(), "DateLabel", QStringLiteral("Select a Date:"), DateLabelGeometry);
    YearLabel =
        new TLabel(Client(), "YearLabel", QStringLiteral("Enter a Year between 1901 and 2099:"),
                   YearLabelGeometry);
    // Empty until ShowVerdict fills it, so only the position is given, with no size.
    MessageLabel =
        new TLabel(Client(), "MessageLabel", QString(), QRect(MessageLabelPos, QSize()), true);

    MonthListBox = new TListBox(Client(), "MonthListBox", MonthListBoxGeometry, ListRowHeight,
                                ToLines(MonthRows));
    DateListBox =
        new TListBox(Client(), "DateListBox", DateListBoxGeometry, ListRowHeight, DateRows());
    YearEdit = new TEdit(Client(), "YearEdit", YearEditGeometry, YearMaxLength);
    MonthLabel->setBuddy(MonthListBox);
    DateLabel->setBuddy(DateListBox);
    // List views do not take their name from a buddy label.
    MonthListBox->setAccessibleName(MonthLabel->text());
    DateListBox->setAccessibleName(DateLabel->text());
    YearLabel->setBuddy(YearEdit);

    OKbutt = new TBitBtn(Client(), "OKbutt", TBitBtnKind::bkOK, OKbuttGeometry);
    BitBtn1 = new TBitBtn(Client(), "BitBtn1", TBitBtnKind::bkCustom, BitBtn1Geometry);
    BitBtn1->setText(QStringLiteral("About..."));
    BitBtn1->setFont(MakeFont(QStringLiteral("System"), 13, true));
    // palette() gives a read-only reference, so the colour is changed in a copy and set back.
    QPalette purple = BitBtn1->palette();
    purple.setColor(QPalette::ButtonText, ToQColor(rtl::clPurple));
    BitBtn1->setPalette(purple);
    HelpButt = new TBitBtn(Client(), "HelpButt", TBitBtnKind::bkHelp, HelpButtGeometry);
    CloseButt = new TBitBtn(Client(), "CloseButt", TBitBtnKind::bkCustom, CloseButtGeometry);
    CloseButt->setText(QStringLiteral("&Close"));
    CloseButt->SetGlyph(LoadPicture(QStringLiteral("door")),
                        LoadPicture(QStringLiteral("door_disabled")));
    SetCancelButton(CloseButt);

    Panel1 = MakePanel(Client(), "Panel1", Panel1Geometry, QFrame::Raised, QFrame::Sunken,
                       Panel1BevelWidth, rtl::clTeal);
    Panel1->setAccessibleDescription(QStringLiteral("Date and time"));
    ReadAsStatusBar(Panel1);

    // Each call puts its second widget right after its first, so the pairs must follow the chain
    // from start to end; in another order a later call could undo an earlier link.
    setTabOrder(MonthListBox, DateListBox);
    setTabOrder(DateListBox, YearEdit);
    setTabOrder(YearEdit, OKbutt);
    setTabOrder(OKbutt, BitBtn1);
    setTabOrder(BitBtn1, HelpButt);
    setTabOrder(HelpButt, CloseButt);
    // The window is not shown yet; Qt remembers this widget and gives it the focus once the window
    // becomes active.
    MonthListBox->setFocus();

    // A click of a key typed ahead and queued behind an open window is that
    // window's, not ours.
    const auto unlessModal = [this](void (TDuravariForm::*handler)()) {
        // The handler is kept by value, as the outer lambda's argument is gone by the time of a
        // click. The count is read at the click, not at the connection, and a click that finds a
        // window open is dropped, not saved for later.
        return [this, handler] {
            if (ModalShowings() == 0)
                (this->*handler)();
        };
    };
    connect(OKbutt, &TBitBtn::clicked, this, unlessModal(&TDuravariForm::OKbuttClick));
    connect(BitBtn1, &TBitBtn::clicked, this, unlessModal(&TDuravariForm::BitBtn1Click));
    connect(HelpButt, &TBitBtn::clicked, this, unlessModal(&TDuravariForm::WhatdoClick));
    connect(CloseButt, &TBitBtn::clicked, this, unlessModal(&TDuravariForm::CloseButtClick));

    Timer1 = new TTimer(this, Timer1Interval, [this] { Timer1Timer(); });
    Timer1->setObjectName(QStringLiteral("Timer1"));
}

// Replaces the whole list, so all windows must come in one call. Only the pointers are kept: the
// windows must outlive their use here, and none may be null, since ShowHeld asks them for their
// names.
void TDuravariForm::HoldWindows(std::initializer_list<TForm *> windows)
{
    m_windows.assign(windows);
}

// The name must match exactly, case included, and the first match wins. "AboutBox", for one, is
// set by the constructor of TAboutBox; renaming it there alone would leave the About button with
// just the warning.
void TDuravariForm::ShowHeld(std::string_view name)
{
    const auto held = std::find_if(m_windows.begin(), m_windows.end(), [name](const TForm *w) {
        return w->objectName() == QLatin1StringView(name.data(), qsizetype(name.size()));
    });
    if (held == m_windows.end()) {
        // A string_view need not end in a null character, so its length goes along as the
        // precision of %.*s, which takes an int.
        qWarning("DuravariForm holds no window %.*s to show: CreateForms hands them over",
                 int(name.size()), name.data());
        return;
    }
    (*held)->ShowModal();
}

// WeekdayTotal lives on the form and is not reset here, so a query starts with the value the last
// one left.
void TDuravariForm::OKbuttClick()
{
    datequery::RunDateQuery(*this, WeekdayTotal);
}

// The year comes from the caller, but month and date are read from the lists again, so the
// selections must still stand at this call: once cleared, the index is -1.
void TDuravariForm::OKbutt2(std::int16_t Year)
{
    engine::LookupAugustToDecember(Year, MonthIndex(), DateIndex(), WeekdayTotal);
}

void TDuravariForm::WhatdoClick()
{
    ShowHeld("WhatDoForm");
}

void TDuravariForm::BitBtn1Click()
{
    ShowHeld("AboutBox");
}

// Any answer but mrYes leaves the window open. The farewell comes before close(), while its parent
// window is still there.
void TDuravariForm::CloseButtClick()
{
    if (MessageDlg(this, QStringLiteral("Do you really want to close \"Duravari\"?"),
                   TMsgDlgType::mtConfirmation)
        != TModalResult::mrYes)
        return;
    MessageDlg(this, QStringLiteral("So Long!"), TMsgDlgType::mtInformation);
    close();
}

// The time is read afresh at each tick, not counted up, so a late or lost tick delays the display
// but leaves no lasting error.
void TDuravariForm::Timer1Timer()
{
    SetPanelCaption(Panel1, ClockText(Now()));
}

QString TDuravariForm::ClockText(const QDateTime &now) const
{
    return m_clock.Text(now);
}

// The text goes out as typed, in UTF-8, with no trimming or check for digits, so an empty or
// non-numeric year reaches the query as it is.
std::string TDuravariForm::YearText()
{
    return YearEdit->text().toStdString();
}

std::int16_t TDuravariForm::MonthIndex()
{
    return static_cast<std::int16_t>(MonthListBox->ItemIndex());
}

// A row, not a day: with 31 selected the result is 30, and with nothing selected -1.
std::int16_t TDuravariForm::DateIndex()
{
    return static_cast<std::int16_t>(DateListBox->ItemIndex());
}

void TDuravariForm::Beep()
{
    MessageBeep(0);
}

// The notice's table row gives an object name, such as the "FebDuravari" that TFramedNotice sets
// from its own table. The two tables must agree, or ShowHeld finds no window.
void TDuravariForm::ShowNotice(datequery::Notice notice)
{
    ShowHeld(RowOf(notice).window);
}

// The length is passed along because the view's text need not end in a null character.
void TDuravariForm::SetYearText(std::string_view text)
{
    YearEdit->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

// Index -1 means no row, and MonthIndex reports it until a month is picked again.
void TDuravariForm::ClearMonthSelection()
{
    MonthListBox->SetItemIndex(-1);
}

void TDuravariForm::ClearDateSelection()
{
    DateListBox->SetItemIndex(-1);
}

// The colour covers the whole form, not just the label: it starts as the constructor's silver,
// then stays at the last verdict's until another verdict brings a different one.
void TDuravariForm::ShowVerdict(std::string_view message, rtl::TColor color)
{
    const QString sentence =
        QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size()));
    MessageLabel->SetCaption(sentence);
    // A changed label is not read out by itself, and the same one not at all.
    Announce(MessageLabel, sentence);
    if (color != Color())
        SetColor(color);
}
