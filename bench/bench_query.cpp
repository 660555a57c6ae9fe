// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

// The engine's cost beside plain calendar arithmetic, measured in one run.
#include "engine/lookup.h"
#include "engine/verdict.h"
#include "query/datequery.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// One input for the benchmarks. The year is held both as a number and as text, so that a run can
// include or leave out the text conversion.
struct Date {
    std::int16_t year, month, date; // month and date as list rows
    std::string text;
};

// Built on the first call and then shared: 199 years with 49 leap days make 72,684 entries. The
// vector is not changed afterwards, so pointers to its elements stay valid.
const std::vector<Date> &AllDates()
{
    static const std::vector<Date> dates = [] {
        std::vector<Date> v;
        namespace chr = std::chrono;
        for (int y = 1901; y <= 2099; ++y)
            for (unsigned m = 1; m <= 12; ++m) {
                // chrono works out the month's last day, 29 for February 1904, so the list holds
                // real dates only.
                const unsigned last = unsigned(
                    chr::year_month_day_last{chr::year{y} / chr::month{m} / chr::last}.day());
                for (unsigned d = 1; d <= last; ++d)
                    v.push_back({std::int16_t(y), std::int16_t(m - 1), std::int16_t(d - 1),
                                 std::to_string(y)});
            }
        return v;
    }();
    return dates;
}

// Turns the list rows back into calendar numbers by adding 1. The result counts from Sunday as 0,
// so 1901-01-01, a Tuesday, gives 2.
unsigned ChronoWeekday(const Date &d)
{
    namespace chr = std::chrono;
    const chr::year_month_day ymd{chr::year{d.year}, chr::month{unsigned(d.month + 1)},
                                  chr::day{unsigned(d.date + 1)}};
    return chr::weekday{chr::sys_days{ymd}}.c_encoding();
}

// A view with nothing behind it, so that only the query itself is timed.
class BareView : public datequery::DateQueryView {
public:
    // Must point to a date before the query runs, since the getters dereference it unchecked.
    const Date *current = nullptr;
    // Must be the same variable that is passed to RunDateQuery, so that OKbutt2 adds its result
    // where the query looks for it.
    std::int16_t *total = nullptr;
    // Keeps the verdict's colour as a visible result that the benchmark can hold on to.
    rtl::TColor color = 0;
    std::string YearText() override { return current->text; }
    std::int16_t MonthIndex() override { return current->month; }
    std::int16_t DateIndex() override { return current->date; }
    void Beep() override {}
    void ShowNotice(datequery::Notice) override {}
    void SetYearText(std::string_view) override {}
    void ClearMonthSelection() override {}
    void ClearDateSelection() override {}
    void OKbutt2(std::int16_t Year) override
    {
        engine::LookupAugustToDecember(Year, current->month, current->date, *total);
    }
    void ShowVerdict(std::string_view, rtl::TColor c) override { color = c; }
};

void BM_ChronoAllDates(benchmark::State &state)
{
    for (auto _ : state)
        for (const Date &d : AllDates())
            benchmark::DoNotOptimize(ChronoWeekday(d));
    // One iteration covers the whole list, so the item count is iterations times dates.
    state.SetItemsProcessed(state.iterations() * std::int64_t(AllDates().size()));
}

void BM_LookupVerdictAllDates(benchmark::State &state)
{
    for (auto _ : state)
        for (const Date &d : AllDates()) {
            std::int16_t total = 0;
            // The first lookup returns false for August to December, and the second then fills the
            // total. For 2099-12-31 that gives 33, which FindVerdict resolves to Thursday.
            if (!engine::LookupJanuaryToJuly(d.year, d.month, d.date, total))
                engine::LookupAugustToDecember(d.year, d.month, d.date, total);
            benchmark::DoNotOptimize(engine::FindVerdict(total));
        }
    state.SetItemsProcessed(state.iterations() * std::int64_t(AllDates().size()));
}

// The baseline for the whole query: it reads the year from text as the query must. The copy of the
// entry, its string included, is part of the time.
void BM_ChronoWithConversion(benchmark::State &state)
{
    for (auto _ : state)
        for (const Date &d : AllDates()) {
            Date parsed = d;
            parsed.year = std::int16_t(std::stoi(d.text));
            benchmark::DoNotOptimize(ChronoWeekday(parsed));
        }
    state.SetItemsProcessed(state.iterations() * std::int64_t(AllDates().size()));
}

void BM_WholeQueryAllDates(benchmark::State &state)
{
    BareView view;
    std::int16_t total = 0;
    // Set before the loop because OKbutt2 writes through it for the later months.
    view.total = &total;
    for (auto _ : state)
        for (const Date &d : AllDates()) {
            view.current = &d;
            datequery::RunDateQuery(view, total);
            benchmark::DoNotOptimize(view.color);
        }
    state.SetItemsProcessed(state.iterations() * std::int64_t(AllDates().size()));
}

// The function names registered here are the keys that Finalize looks up, so a renamed benchmark
// needs its string changed there too.
BENCHMARK(BM_ChronoAllDates);
BENCHMARK(BM_LookupVerdictAllDates);
BENCHMARK(BM_ChronoWithConversion);
BENCHMARK(BM_WholeQueryAllDates);

// Prints as usual, then each engine figure as a ratio to its baseline.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Default output, with colour, on a terminal; a plain table when redirected.
    RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) != 0 ? OO_Defaults : OO_Tabular) {}

    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        // Aggregates such as means are skipped. A pass of 145,368 ns over 72,684 dates is stored
        // as 2 ns; a repeated run overwrites the earlier figure.
        for (const Run &r : runs)
            if (r.run_type == Run::RT_Iteration)
                perDate[r.benchmark_name()] = r.GetAdjustedRealTime() / double(AllDates().size());
    }
    // Runs after the benchmarks are done, when both sides of each ratio have been collected.
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const char *unit = "ns";
        Ratio("lookup + verdict", "BM_LookupVerdictAllDates", "BM_ChronoAllDates", unit);
        Ratio("whole query", "BM_WholeQueryAllDates", "BM_ChronoWithConversion", unit);
    }

private:
    void Ratio(const char *what, const std::string &a, const std::string &b, const char *unit)
    {
        // A filter on the command line can leave one side out. Without this test, operator[] would
        // insert a zero and the ratio would be meaningless.
        if (perDate.count(a) == 0 || perDate.count(b) == 0)
            return;
        std::printf("%-17s %8.2f %s per date, %.2f x std::chrono (%.2f %s)\n", what, perDate[a],
                    unit, perDate[a] / perDate[b], perDate[b], unit);
    }
    std::map<std::string, double> perDate;
};

} // namespace

int main(int argc, char **argv)
{
    // Takes the library's own flags out of argv, so it has to precede the run.
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
