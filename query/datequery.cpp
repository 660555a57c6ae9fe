// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

#include "query/datequery.h"

#include "engine/lookup.h"
#include "engine/verdict.h"

#include "rtl/sysutils.h"

#include <optional>

namespace datequery {

namespace {

bool IsThirtyDayMonth(std::int16_t MonthIndex) noexcept
{
    return MonthIndex == 3 || MonthIndex == 5 || MonthIndex == 8 || MonthIndex == 10;
}

void Refuse(DateQueryView &view, Notice notice)
{
    view.Beep();
    view.ShowNotice(notice);
}

// Shows the verdict for WeekdayTotal; a total of no weekday changes nothing.
void ApplyVerdict(DateQueryView &view, std::int16_t WeekdayTotal)
{
    if (const engine::VerdictRow *row = engine::FindVerdict(WeekdayTotal))
        view.ShowVerdict(row->message, row->color);
}

// False where the year text is no number: the conversion failed, which is
// the guard's to answer.
bool CheckAndLookUp(DateQueryView &view, std::int16_t &WeekdayTotal)
{
    if (view.YearText().empty() || view.MonthIndex() < 0 || view.DateIndex() < 0) {
        Refuse(view, Notice::mdyDuravari);
        return true;
    }
    const std::optional<std::int32_t> number = rtl::TryStrToInt(view.YearText());
    if (!number)
        return false;
    // Only the low 16 bits of the conversion are kept.
    const auto Year = static_cast<std::int16_t>(*number);
    const std::int16_t MonthIndex = view.MonthIndex();
    const std::int16_t DateIndex = view.DateIndex();
    if (Year < engine::FirstYear || Year > engine::LastYear) {
        Refuse(view, Notice::YearDuravari);
        return true;
    }
    if (IsThirtyDayMonth(MonthIndex) && DateIndex > 29) {
        Refuse(view, Notice::AJSNDuravari);
        return true;
    }
    if (MonthIndex == 1 && DateIndex >= 29) {
        Refuse(view, Notice::FebDuravari);
        return true;
    }
    if (MonthIndex == 1 && DateIndex == 28 && Year % 4 != 0) {
        Refuse(view, Notice::FebDuravari);
        return true;
    }
    // The split is the design's: January to July here, August to December in
    // the window's own OKbutt2. Keep it, however much one call would do.
    if (!engine::LookupJanuaryToJuly(Year, MonthIndex, DateIndex, WeekdayTotal))
        view.OKbutt2(Year);
    return true;
}

} // namespace

void RunDateQuery(DateQueryView &view, std::int16_t &WeekdayTotal)
{
    // The one guard: whatever failed, the year text was not usable. The
    // terminal's build has no exceptions, and there only the conversion fails.
#ifdef __cpp_exceptions
    try {
#endif
        if (CheckAndLookUp(view, WeekdayTotal)) {
            ApplyVerdict(view, WeekdayTotal);
            return;
        }
#ifdef __cpp_exceptions
    } catch (...) {
    }
#endif
    view.Beep();
    view.ShowNotice(Notice::NoLettersForm);
    view.SetYearText("");
    view.ClearMonthSelection();
    view.ClearDateSelection();
}

} // namespace datequery
