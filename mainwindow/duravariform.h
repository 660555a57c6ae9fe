// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

#pragma once

#include "mainwindow/clockformat.h"
#include "query/datequery.h"
#include "widgets/forms.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

class QLabel;
class TBitBtn;
class TEdit;
class TLabel;
class TListBox;
class TTimer;

// The program's main window: pick a month and a date, type a year, press OK.
class TDuravariForm : public TForm, private datequery::DateQueryView {
    Q_OBJECT
public:
    TDuravariForm();

    // The windows it shows, each under its object name; their maker
    // (CreateForms) hands them over. Without one, asking for it shows nothing
    // and warns.
    void HoldWindows(std::initializer_list<TForm *> windows);

    TLabel *MonthLabel;
    TLabel *DateLabel;
    TLabel *YearLabel;
    TLabel *MessageLabel;
    TListBox *MonthListBox;
    TListBox *DateListBox;
    TEdit *YearEdit;
    TBitBtn *OKbutt;
    TBitBtn *BitBtn1;
    TBitBtn *HelpButt;
    TBitBtn *CloseButt;
    QLabel *Panel1;
    TTimer *Timer1;

    // The last lookup's result; 0 until the first one.
    std::int16_t WeekdayTotal = 0;

    void OKbuttClick();
    void OKbutt2(std::int16_t Year) override;
    void WhatdoClick();
    void BitBtn1Click();
    void CloseButtClick();
    void Timer1Timer();

    // The clock's text for a moment, in the formats read at start-up.
    QString ClockText(const QDateTime &now) const;

private:
    std::string YearText() override;
    std::int16_t MonthIndex() override;
    std::int16_t DateIndex() override;
    void Beep() override;
    void ShowNotice(datequery::Notice notice) override;
    void SetYearText(std::string_view text) override;
    void ClearMonthSelection() override;
    void ClearDateSelection() override;
    void ShowVerdict(std::string_view message, rtl::TColor color) override;
    void ShowHeld(std::string_view name);

    std::vector<TForm *> m_windows;

    TClockFormat m_clock;
};

// Where the clock reads the local date and time: the system, or a test's
// stand-in (rtl::StandIn<TimeSource>, rtl/seam.h).
class TimeSource {
public:
    TimeSource() = default;
    virtual ~TimeSource() = default;
    TimeSource(const TimeSource &) = delete;
    TimeSource &operator=(const TimeSource &) = delete;

    virtual QDateTime Now() = 0;
};

extern TDuravariForm *DuravariForm;
