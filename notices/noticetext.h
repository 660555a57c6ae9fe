// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

#pragma once

// A notice's caption and the lines of its text, in plain C++, so that what
// the windows show can also be written where there is no window.

#include <span>
#include <string_view>

struct NoticeText {
    std::string_view Caption;
    std::span<const std::string_view> Lines; // one memo row each
};
