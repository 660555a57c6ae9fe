// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

#pragma once

// Each notice of a refused query: the window that shows it, by its name (the
// program-wide variable's and the window's object name), and its caption and
// text, which the terminal writes in its place. Plain C++, for the terminal.

#include "query/datequery.h"

#include "notices/ajsnduravaritext.h"
#include "notices/febduravaritext.h"
#include "notices/mdyduravaritext.h"
#include "notices/nolettersformtext.h"
#include "notices/yearduravaritext.h"

#include <string_view>

struct NoticeRow {
    datequery::Notice notice;
    std::string_view window;
    const NoticeText &text;
};

inline constexpr NoticeRow NoticeTable[] = {
    {datequery::Notice::mdyDuravari, "mdyDuravari", mdyDuravariText},
    {datequery::Notice::YearDuravari, "YearDuravari", YearDuravariText},
    {datequery::Notice::AJSNDuravari, "AJSNDuravari", AJSNDuravariText},
    {datequery::Notice::FebDuravari, "FebDuravari", FebDuravariText},
    {datequery::Notice::NoLettersForm, "NoLettersForm", NoLettersFormText},
};

constexpr const NoticeRow &RowOf(datequery::Notice notice)
{
    return NoticeTable[static_cast<int>(notice)];
}

static_assert(
    [] {
        for (const NoticeRow &row : NoticeTable)
            if (&RowOf(row.notice) != &row)
                return false;
        return true;
    }(),
    "the table's rows are in the order of the notices");
