// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

#pragma once

#include "notices/noticetext.h"

// Holds the caption and text of the notice for a query with no month, date or year.
inline constexpr std::string_view mdyDuravariLines[] = {
    "You must first select a month, ",
    "a date, and enter a year",
    "before you select the OK ",
    "button. ",
};
inline constexpr NoticeText mdyDuravariText{"You forgot something", mdyDuravariLines};
