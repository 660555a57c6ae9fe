// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

#pragma once

#include "notices/noticetext.h"

// Holds the February notice, its entries read across, two to a row; by the rule it states, 2000
// has a 29th and 1900 does not.
inline constexpr std::string_view FebDuravariLines[] = {
    "February only has 28 days per",   "month, except on leap years",
    "when it has 29. Leap years are",  "those evenly divisible by four",
    "(no remainder); however, years ", "ending in hundreds are leap",
    "years only if divisible by 400.",
};
inline constexpr NoticeText FebDuravariText{"February is a short month", FebDuravariLines};
