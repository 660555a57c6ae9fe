#include "query/datequery.h"

#include "engine/lookup.h"
#include "engine/verdict.h"

#include "rtl/sysutils.h"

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

void CheckAndLookUp(DateQueryView &view, std::int16_t &WeekdayTotal)
{
    if (view.YearText().empty() || view.MonthIndex() < 0 || view.DateIndex() < 0) {
        Refuse(view, Notice::mdyDuravari);
        return;
    }
    // Only the low 16 bits of the conversion are kept.
    const auto Year = static_cast<std::int16_t>(rtl::StrToInt(view.YearText()));
    const std::int16_t MonthIndex = view.MonthIndex();
    const std::int16_t DateIndex = view.DateIndex();
    if (Year < engine::FirstYear || Year > engine::LastYear) {
        Refuse(view, Notice::YearDuravari);
        return;
    }
    if (IsThirtyDayMonth(MonthIndex) && DateIndex > 29) {
        Refuse(view, Notice::AJSNDuravari);
        return;
    }
    if (MonthIndex == 1 && DateIndex >= 29) {
        Refuse(view, Notice::FebDuravari);
        return;
    }
    if (MonthIndex == 1 && DateIndex == 28 && Year % 4 != 0) {
        Refuse(view, Notice::FebDuravari);
        return;
    }
    // The split is the design's: January to July here, August to December in
    // the window's own OKbutt2. Keep it, however much one call would do.
    if (!engine::LookupJanuaryToJuly(Year, MonthIndex, DateIndex, WeekdayTotal))
        view.OKbutt2(Year);
}

// Shows the verdict for WeekdayTotal; a total of no weekday changes nothing.
void ApplyVerdict(DateQueryView &view, std::int16_t WeekdayTotal)
{
    if (const engine::VerdictRow *row = engine::FindVerdict(WeekdayTotal))
        view.ShowVerdict(row->message, row->color);
}

} // namespace

void RunDateQuery(DateQueryView &view, std::int16_t &WeekdayTotal)
{
    try {
        CheckAndLookUp(view, WeekdayTotal);
        ApplyVerdict(view, WeekdayTotal);
    } catch (...) { // the one guard: whatever failed, the year text was not usable
        view.Beep();
        view.ShowNotice(Notice::NoLettersForm);
        view.SetYearText("");
        view.ClearMonthSelection();
        view.ClearDateSelection();
    }
}

} // namespace datequery
