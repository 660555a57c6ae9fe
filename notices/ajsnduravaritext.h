// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

#pragma once

#include "notices/noticetext.h"

// Holds the caption and text of the notice about months of 30 days, one array entry to a memo
// line.
inline constexpr std::string_view AJSNDuravariLines[] = {
    "April, June, September and ",
    "November have only 30 days",
    "each. Enter a value between",
    "1 and 30, inclusive, for these ",
    "months.",
};
inline constexpr NoticeText AJSNDuravariText{"Some months have only 30 days", AJSNDuravariLines};
