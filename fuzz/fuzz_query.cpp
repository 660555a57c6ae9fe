// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

// Coverage-guided fuzzing of the year conversion and the whole date query,
// checking their properties, not only that they do not crash.
//
// Input: byte 0 picks the mode and, with bytes 1 and 2, the two list rows;
// the rest is the year text.
#include "engine/lookup.h"
#include "engine/verdict.h"
#include "query/datequery.h"
#include "rtl/sysutils.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace {

// Aborting is what makes the fuzzer report the input as a failure. Callers rely on it not
// returning: the code after a check assumes that the property held.
[[noreturn]] void Violated(const char *what)
{
    std::fprintf(stderr, "property violated: %s\n", what);
    std::abort();
}

// An independent reading of the conversion's rules, for comparison.
struct Parsed {
    // Stays false until the whole text has been read, so an early return means a malformed text.
    bool number = false; // by the rules of the text, ignoring size
    bool hex = false;
    bool negative = false;
    std::uint64_t magnitude = 0; // saturates far above 32 bits
};

// Reads blanks, one sign, an optional $ and then digits to the end. "-$1F" gives negative, hex and
// magnitude 31, while "12 " is no number because a trailing blank is not a digit.
Parsed Reference(std::string_view s)
{
    Parsed p;
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ')
        ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        p.negative = s[i++] == '-';
    if (i < s.size() && s[i] == '$') {
        p.hex = true;
        ++i;
    }
    // Nothing is left for digits, as in an empty text, "-" or "$".
    if (i == s.size())
        return p;
    const std::string_view digits = p.hex ? "0123456789abcdefABCDEF" : "0123456789";
    for (; i < s.size(); ++i) {
        const std::size_t d = digits.find(s[i]);
        if (d == std::string_view::npos)
            return p;
        // Upper-case letters sit at positions 16 to 21 of the digit string, so 'A' at 16 becomes
        // 10.
        const std::uint64_t value = d < 16 ? d : d - 6; // upper-case hex
        // The cap keeps long texts from wrapping round to a small value. From 2^40 one more step
        // stays far below 64 bits, and the capped value remains above each limit used in
        // CheckConversion.
        p.magnitude = std::min<std::uint64_t>(p.magnitude * (p.hex ? 16 : 10) + value, 1ULL << 40);
    }
    p.number = true;
    return p;
}

// Compares StrToInt with Reference in three respects: which texts are accepted, the error message
// and the value.
void CheckConversion(std::string_view text)
{
    const Parsed want = Reference(text);
    bool threw = false;
    std::int32_t got = 0;
    try {
        got = rtl::StrToInt(text);
    } catch (const rtl::EConvertError &e) {
        threw = true;
        const std::string expected = "'" + std::string(text) + "' is not a valid integer value";
        // what() is a C string and ends at the first NUL, so a text containing one cannot be
        // compared.
        if (text.find('\0') == std::string_view::npos && expected != e.what())
            Violated("conversion message");
    }
    // Hex may fill all 32 bits, so $FFFFFFFF is accepted and is -1. Decimal stops at 2147483647,
    // or 2147483648 after a minus.
    const std::uint64_t limit =
        want.hex ? 0xFFFFFFFFULL : (want.negative ? 1ULL << 31 : (1ULL << 31) - 1);
    const bool fits = want.number && want.magnitude <= limit;
    // Equal flags mean either a valid text that threw or an invalid one that was accepted.
    if (threw == fits)
        Violated("conversion accepts exactly the valid texts");
    if (!fits)
        return;
    const auto magnitude = static_cast<std::uint32_t>(want.magnitude);
    // Compared as unsigned 32-bit values, where negation wraps without overflow: -5 becomes
    // 4294967291, and 2^31 can be negated too.
    if (static_cast<std::uint32_t>(got) != (want.negative ? 0U - magnitude : magnitude))
        Violated("converted value");
}

// Plays the window for one query: it serves the inputs, counts the calls and applies the clearing
// ones to its own state, so that CheckQuery can compare before and after.
class RecordingView : public datequery::DateQueryView {
public:
    std::string year;
    std::int16_t month = -1, date = -1;
    std::int16_t *total = nullptr;
    int beeps = 0, notices = 0, verdicts = 0, okbutt2 = 0;
    bool beepBeforeEachNotice = true;
    std::optional<datequery::Notice> notice;
    int yearSets = 0, monthClears = 0, dateClears = 0;

    std::string YearText() override { return year; }
    std::int16_t MonthIndex() override { return month; }
    std::int16_t DateIndex() override { return date; }
    void Beep() override { ++beeps; }
    void ShowNotice(datequery::Notice n) override
    {
        ++notices;
        // The nth notice must find exactly n beeps. A notice shown before its beep sees one too
        // few, and the flag then stays false.
        beepBeforeEachNotice = beepBeforeEachNotice && beeps == notices;
        notice = n;
    }
    void SetYearText(std::string_view t) override
    {
        ++yearSets;
        year = t;
    }
    void ClearMonthSelection() override
    {
        ++monthClears;
        month = -1;
    }
    void ClearDateSelection() override
    {
        ++dateClears;
        date = -1;
    }
    void OKbutt2(std::int16_t Year) override
    {
        ++okbutt2;
        engine::LookupAugustToDecember(Year, month, date, *total);
    }
    void ShowVerdict(std::string_view, rtl::TColor) override { ++verdicts; }
};

unsigned ChronoWeekday(int year, int month, int day) // Sunday 0
{
    namespace chr = std::chrono;
    const chr::year_month_day ymd{chr::year{year}, chr::month{unsigned(month)},
                                  chr::day{unsigned(day)}};
    return chr::weekday{chr::sys_days{ymd}}.c_encoding();
}

// Says whether the calendar has the date; 30 February and month 0 are refused. CheckQuery asks
// this before ChronoWeekday, whose conversion would accept some impossible dates and shift them.
bool DateExists(int year, int month, int day)
{
    namespace chr = std::chrono;
    return chr::year_month_day{chr::year{year}, chr::month{unsigned(month)},
                               chr::day{unsigned(day)}}
        .ok();
}

// Runs one query on a fresh view and a zero total. The checks on notices, beeps and inputs hold
// for any rows; those after the deliverable test need rows that a list can really give.
void CheckQuery(std::int16_t month, std::int16_t date, std::string_view text, bool deliverable)
{
    std::int16_t total = 0;
    RecordingView view;
    view.total = &total;
    view.year = std::string(text);
    view.month = month;
    view.date = date;
    datequery::RunDateQuery(view, total);

    if (view.notices > 1)
        Violated("at most one notice per query");
    if (view.beeps != view.notices || !view.beepBeforeEachNotice)
        Violated("exactly one beep before each notice");
    // An empty optional equals no notice, so a query without one counts as no recovery.
    const bool recovery = view.notice == datequery::Notice::NoLettersForm;
    if (recovery) {
        if (view.yearSets != 1 || !view.year.empty() || view.monthClears != 1
            || view.dateClears != 1 || view.month != -1 || view.date != -1 || view.verdicts != 0)
            Violated("the recovery clears exactly the three inputs and shows no verdict");
    } else if (view.yearSets != 0 || view.monthClears != 0 || view.dateClears != 0
               || view.year != text || view.month != month || view.date != date) {
        Violated("inputs untouched outside the recovery");
    }
    if (!deliverable)
        return;
    if (view.notices == 0) {
        // Answered: a real date, whose weekday the total names.
        std::int32_t full = 0;
        try {
            full = rtl::StrToInt(text);
        } catch (const rtl::EConvertError &) {
            Violated("answered a text that does not convert");
        }
        // The year is judged by its low 16 bits: 67437 is 65536 + 1901 and counts as 1901.
        const int year = static_cast<std::int16_t>(full);
        if (!DateExists(year, month + 1, date + 1) || year < 1901 || year > 2099)
            Violated("answered an impossible date");
        if (total < 1 || total > 37)
            Violated("total in 1 ... 37");
        // Totals run one ahead of chrono's numbering, modulo 7. For 1901-01-01 the total is 3 and
        // chrono gives 2; a Saturday gives 0 on both sides, as 7 and 14 do.
        if (total % 7 != int((ChronoWeekday(year, month + 1, date + 1) + 1) % 7))
            Violated("total names the calendar's weekday");
        // Row 7 is August, the first month that goes through OKbutt2.
        if (view.verdicts != 1 || view.okbutt2 != (month >= 7 ? 1 : 0))
            Violated("one verdict, and OKbutt2 for August to December only");
    } else if (!recovery) {
        // The total started at 0 in this call, so any other value means a refused query wrote to
        // it.
        if (total != 0 || view.verdicts != 0)
            Violated("a refused first query changes nothing");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // Three bytes are needed for the mode and rows; with exactly three, the year text is empty.
    if (size < 3)
        return 0;
    // A view into the fuzzer's buffer, valid during this call only, which may contain NULs.
    const std::string_view text(reinterpret_cast<const char *>(data + 3), size - 3);
    CheckConversion(text);
    if ((data[0] & 1) == 0) {
        // Rows as the lists deliver them: -1 for none, else a row.
        const auto month = static_cast<std::int16_t>(data[1] % 13 - 1);
        // The remainder 0 stands for no selection and 1 to 31 for rows 0 to 30, so impossible
        // dates such as 31 April occur as well.
        const auto date = static_cast<std::int16_t>(data[2] % 32 - 1);
        CheckQuery(month, date, text, true);
    } else {
        // Any 16-bit rows at all: nothing may crash or misbehave.
        const auto month = static_cast<std::int16_t>((data[0] << 8 | data[1]) - 0x8000);
        // Two bytes form 0 to 65535, and the subtraction shifts that to the signed 16-bit range:
        // 0x80 and 0x05 give row 5. Byte 1 is the low half of both rows.
        const auto date = static_cast<std::int16_t>((data[2] << 8 | data[1]) - 0x8000);
        CheckQuery(month, date, text, false);
    }
    return 0;
}
