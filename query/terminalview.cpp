// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

#include "query/terminalview.h"

#include "query/datequery.h"
#include "query/noticetable.h"

#include "engine/lookup.h"

#include <utility>

namespace {

// The inputs are fixed for the one query a run makes; what the window would
// clear after the numeric-year notice has nothing left to show here.
class TerminalView : public datequery::DateQueryView {
public:
    TerminalView(std::int16_t month, std::int16_t date, std::string year, TerminalOutput &output,
                 std::int16_t &total)
        : m_month(month), m_date(date), m_year(std::move(year)), m_output(output), m_total(total)
    {
    }

    std::string YearText() override { return m_year; }
    std::int16_t MonthIndex() override { return m_month; }
    std::int16_t DateIndex() override { return m_date; }
    // A script's terminal is no place for a bell; the notice says it all.
    void Beep() override {}
    void ShowNotice(datequery::Notice notice) override
    {
        const NoticeText &text = RowOf(notice).text;
        m_output.Err.append(text.Caption).append("\n");
        for (const std::string_view line : text.Lines)
            m_output.Err.append(line).append("\n");
        m_output.ExitCode = 1;
    }
    void SetYearText(std::string_view text) override { m_year = text; }
    void ClearMonthSelection() override { m_month = -1; }
    void ClearDateSelection() override { m_date = -1; }
    void OKbutt2(std::int16_t Year) override
    {
        engine::LookupAugustToDecember(Year, m_month, m_date, m_total);
    }
    void ShowVerdict(std::string_view message, rtl::TColor /*color*/) override
    {
        m_output.Out.append(message).append("\n");
    }

private:
    std::int16_t m_month;
    std::int16_t m_date;
    std::string m_year;
    TerminalOutput &m_output;
    std::int16_t &m_total;
};

} // namespace

TerminalOutput AnswerInTerminal(std::int16_t MonthIndex, std::int16_t DateIndex,
                                std::string YearText)
{
    TerminalOutput output;
    std::int16_t WeekdayTotal = 0; // a run asks once: as the window at its start
    TerminalView view(MonthIndex, DateIndex, std::move(YearText), output, WeekdayTotal);
    datequery::RunDateQuery(view, WeekdayTotal);
    // Every query ends in a verdict or a notice; neither would be a fault.
    if (output.Out.empty() && output.Err.empty()) {
        output.Err = "duravari: the query gave no answer\n";
        output.ExitCode = 1;
    }
    return output;
}
