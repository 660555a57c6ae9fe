// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

#pragma once

#include "notices/noticetext.h"

inline constexpr std::string_view YearDuravariLines[] = {
    "You must enter a year between",
    "    1901 and 2099, inclusive.",
};
inline constexpr NoticeText YearDuravariText{"Year Out of Range", YearDuravariLines};
