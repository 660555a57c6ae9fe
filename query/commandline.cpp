// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

#include "query/commandline.h"

#include "query/queryinputs.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>

namespace commandline {

namespace {

// Written out by hand: the ranges, options and exit codes named here do not follow from the code
// below, so change both together.
constexpr std::string_view Usage =
    "Usage: duravari [QT-OPTION]...\n"
    "  or:  duravari --query MONTH DATE YEAR\n"
    "  or:  duravari --help | --version\n"
    "Tells on which day of the week a date from 1901 to 2099 falls. Without an\n"
    "option of its own it opens its window.\n"
    "\n"
    "  -h, --help       print this help and exit\n"
    "  -v, --version    print the version and exit\n"
    "      --query MONTH DATE YEAR\n"
    "                   answer in the terminal as the window's OK button does:\n"
    "                   MONTH 1 to 12 or a month's English name, DATE 1 to 31,\n"
    "                   YEAR what the year field would hold (its first four\n"
    "                   characters); \"\" leaves a list or the year field empty\n"
    "\n"
    "The weekday goes to standard output; a refused query writes the notice's\n"
    "title and text to standard error. Exit status: 0 for a weekday, 1 for a\n"
    "refused query, 2 for a wrong command line.\n"
    "\n"
    "The window also takes Qt's options, such as -display, -platform and -style.\n";

// Exit code 2 with nothing for standard output. Run returns this at the first fault, so a --help
// further along does not rescue a wrong line.
TerminalOutput UsageError(const std::string &what)
{
    return {2, {}, "duravari: " + what + "; see 'duravari --help'\n"};
}

// The option's name after its one or two dashes; empty when it has none.
std::string_view OptionName(std::string_view arg)
{
    // A plain word and a lone "-" end here; "--" passes, but loses both dashes below and so comes
    // out empty too.
    if (arg.size() < 2 || arg[0] != '-')
        return {};
    arg.remove_prefix(arg[1] == '-' ? 2 : 1);
    return arg;
}

template <std::size_t N> bool IsOneOf(std::string_view name, const std::string_view (&names)[N])
{
    return std::find(std::begin(names), std::end(names), name) != std::end(names);
}

bool IsQtOptionWithAttachedValue(std::string_view name)
{
    // Only the part before the first '=' is looked up: "style=a=b" is tested as "style".
    const std::size_t equals = name.find('=');
    return equals != std::string_view::npos
           && IsOneOf(name.substr(0, equals), QtOptionsWithAttachedValue);
}

// Digits only, as in the list rows ("07" too, as date(1) prints them);
// -1 for anything else.
int RowNumber(std::string_view text)
{
    // Nine digits at most keep the sum below within an int: 999999999 fits, while ten digits could
    // overflow.
    if (text.empty() || text.size() > 9)
        return -1;
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

bool SameLetters(std::string_view a, std::string_view b)
{
    // Folds ASCII letters only, so the result does not depend on the locale.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) {
               return lower(x) == lower(y);
           });
}

// The row of the month list, -1 for "" (no selection); nullopt for a month
// the list does not hold.
std::optional<std::int16_t> MonthRow(std::string_view text)
{
    if (text.empty())
        return -1;
    const int number = RowNumber(text);
    // Rows count from 0, so "3" gives row 2. A name, which RowNumber turns into -1, and a number
    // out of range both go on to the comparison with the names.
    if (number >= 1 && std::cmp_less_equal(number, MonthRows.size()))
        return std::int16_t(number - 1);
    for (std::size_t row = 0; row < MonthRows.size(); ++row) {
        if (SameLetters(text, MonthRows[row]))
            return std::int16_t(row);
    }
    return std::nullopt;
}

std::optional<std::int16_t> DateRow(std::string_view text)
{
    if (text.empty())
        return -1;
    // Zero, a number above DateRowCount and text that is no number (-1) all end in nullopt; unlike
    // months, dates have no names to try.
    const int number = RowNumber(text);
    if (number >= 1 && number <= DateRowCount)
        return std::int16_t(number - 1);
    return std::nullopt;
}

// The year field keeps the first characters typed into it (UTF-8 here).
std::string YearFieldText(std::string_view text)
{
    int characters = 0;
    std::size_t end = 0;
    for (; end < text.size(); ++end) {
        // A UTF-8 continuation byte has 10 as its top bits; any other byte begins a character.
        const bool starts = (static_cast<unsigned char>(text[end]) & 0xC0U) != 0x80U;
        // Stops at the first byte of the character over the limit, so no character is cut in half.
        // With a limit of 4, "19995" stops at end = 4 and gives "1999".
        if (starts && ++characters > YearMaxLength)
            break;
    }
    return std::string(text.substr(0, end));
}

// A --query already checked, kept until the rest of the line has been read. An index of -1 means
// nothing is selected in that list.
struct Query {
    std::int16_t MonthIndex;
    std::int16_t DateIndex;
    std::string YearText;
};

} // namespace

// Reads the whole line before acting, so a fault anywhere wins over a valid option. After that
// help goes before version, and version before a query, whatever their order on the line. Returns
// nullopt when none of the three was given.
std::optional<TerminalOutput> Run(int argc, const char *const argv[])
{
    bool help = false;
    bool version = false;
    std::optional<Query> query;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const std::string_view name = OptionName(arg);
        if (arg == "-h" || arg == "--help") {
            help = true;
        } else if (arg == "-v" || arg == "--version") {
            version = true;
        } else if (arg == "--query") {
            if (query)
                return UsageError("--query given twice");
            // The count includes --query itself: "duravari --query 1 2 1999" has argc 5 and i 1,
            // which leaves 4 and passes.
            if (argc - i <= 3)
                return UsageError("--query needs MONTH DATE YEAR");
            const std::string_view month = argv[i + 1];
            const std::string_view date = argv[i + 2];
            const std::optional<std::int16_t> MonthIndex = MonthRow(month);
            if (!MonthIndex)
                return UsageError("no month '" + std::string(month)
                                  + "' (1 to 12 or a month's name)");
            const std::optional<std::int16_t> DateIndex = DateRow(date);
            if (!DateIndex)
                return UsageError("no date '" + std::string(date) + "' (1 to 31)");
            query = Query{*MonthIndex, *DateIndex, YearFieldText(argv[i + 3])};
            // Steps over the three values; the loop's own increment then passes --query.
            i += 3;
        } else if (IsOneOf(name, QtOptionsWithValue)) {
            if (i + 1 == argc)
                return UsageError("option '" + std::string(arg) + "' needs a value");
            // The value is skipped unread, so one that starts with a dash is not mistaken for an
            // option.
            ++i;
        } else if (!IsOneOf(name, QtFlags) && !IsQtOptionWithAttachedValue(name)) {
            return UsageError((name.empty() ? "unexpected argument '" : "unknown option '")
                              + std::string(arg) + "'");
        }
    }
    if (help)
        return TerminalOutput{0, std::string(Usage), {}};
    if (version)
        return TerminalOutput{0, "duravari " DURAVARI_VERSION "\n", {}};
    if (query)
        return AnswerInTerminal(query->MonthIndex, query->DateIndex, std::move(query->YearText));
    return std::nullopt;
}

} // namespace commandline

// Returns the exit code when the command line has been dealt with here, or nullopt, with nothing
// written, when it asks for no terminal output.
std::optional<int> RunCommandLine(int argc, char *argv[])
{
    const std::optional<TerminalOutput> output = commandline::Run(argc, argv);
    if (!output)
        return std::nullopt;
    // The output may sit in the stream's buffer, so a failure can first show at the fflush below;
    // ferror catches one met during this write.
    std::fwrite(output->Out.data(), 1, output->Out.size(), stdout);
    std::fwrite(output->Err.data(), 1, output->Err.size(), stderr);
    // A full disk or a closed pipe must not pass for an answer.
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        std::fputs("duravari: cannot write to standard output\n", stderr);
        // Takes the place of the output's own code, so even a successful answer ends with 1 when
        // it could not be delivered.
        return 1;
    }
    return output->ExitCode;
}
