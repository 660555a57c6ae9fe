// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

#pragma once

// What the main window's three inputs can hold: the rows of its two lists and
// the year field's limit. Plain C++, so that the terminal takes the same.

#include <array>
#include <string_view>

inline constexpr std::array<std::string_view, 12> MonthRows{
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December",
};
inline constexpr int DateRowCount = 31; // rows "1" ... "31"
inline constexpr int YearMaxLength = 4; // characters, not bytes
