// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

#pragma once

#include "rtl/colors.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace datequery {

// The windows that explain why a query was refused.
enum class Notice {
    mdyDuravari,   // missing input
    YearDuravari,  // year outside 1901 ... 2099
    AJSNDuravari,  // the 31st of a 30-day month
    FebDuravari,   // impossible February date
    NoLettersForm, // year text not a number
};

// What the query needs from the main window and the platform.
class DateQueryView {
public:
    virtual ~DateQueryView() = default;

    virtual std::string YearText() = 0;
    virtual std::int16_t MonthIndex() = 0; // selected row, -1 for none
    virtual std::int16_t DateIndex() = 0;  // selected row, -1 for none
    virtual void Beep() = 0;
    virtual void ShowNotice(Notice notice) = 0; // modal: returns once closed
    virtual void SetYearText(std::string_view text) = 0;
    virtual void ClearMonthSelection() = 0;
    virtual void ClearDateSelection() = 0;
    // The August ... December part of the lookup; writes WeekdayTotal.
    virtual void OKbutt2(std::int16_t Year) = 0;
    virtual void ShowVerdict(std::string_view message, rtl::TColor color) = 0;

protected:
    DateQueryView() = default;
    DateQueryView(const DateQueryView &) = default;
    DateQueryView &operator=(const DateQueryView &) = default;
    DateQueryView(DateQueryView &&) = default;
    DateQueryView &operator=(DateQueryView &&) = default;
};

// The OK button's query: the checks in order, at most one notice (each after
// one beep), the lookup, the verdict. Any failure on the way ends in the
// numeric-year notice and clears all three inputs.
void RunDateQuery(DateQueryView &view, std::int16_t &WeekdayTotal);

} // namespace datequery
