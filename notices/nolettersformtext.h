// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

#pragma once

#include "notices/noticetext.h"

inline constexpr std::string_view NoLettersFormLines[] = {
    "You must enter a year in ", "numeric format.",        "",
    "For example, enter the ",   "year denoting the turn", "of the century as 2000,",
    "not Two thousand.",
};
// "keystrokss" is spelt as the program has always shipped it.
inline constexpr NoticeText NoLettersFormText{"Save keystrokss", NoLettersFormLines};
