// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

#pragma once

#include "rtl/colors.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace engine {

struct VerdictRow {
    std::array<std::uint8_t, 6> totals; // unused slots are 0, which no row owns
    std::string_view message;
    rtl::TColor color;
};

// Tested in this order, Monday first.
inline constexpr std::array<VerdictRow, 7> VerdictTable{{
    {{2, 9, 16, 23, 30, 37}, "Was/is/will be a Monday.", rtl::clBlue},
    {{3, 10, 17, 24, 31}, "Was/is/will be a Tuesday.", rtl::clTeal},
    {{4, 11, 18, 25, 32}, "Was/is/will be a Wednesday.", rtl::clGreen},
    {{5, 12, 19, 26, 33}, "Was/is/will be a Thursday.", rtl::clAqua},
    {{6, 13, 20, 27, 34}, "Was/is/will be a Friday.", rtl::clRed},
    {{7, 14, 21, 28, 35}, "Was/is/will be a Saturday.", rtl::clFuchsia},
    {{1, 8, 15, 22, 29, 36}, "Was/is/will be a Sunday.", rtl::clYellow},
}};

// The row for a total, compared on its low eight bits; nullptr when no row
// holds it (0 before the first lookup), in which case nothing changes.
constexpr const VerdictRow *FindVerdict(std::int16_t WeekdayTotal) noexcept
{
    const auto low = static_cast<std::uint8_t>(WeekdayTotal & 0xFF);
    if (low == 0)
        return nullptr;
    for (const VerdictRow &row : VerdictTable) {
        for (const std::uint8_t t : row.totals) {
            if (t == low)
                return &row;
        }
    }
    return nullptr;
}

static_assert(FindVerdict(0) == nullptr);
static_assert(FindVerdict(38) == nullptr);
static_assert(FindVerdict(37) == &VerdictTable[0]);
static_assert(FindVerdict(1) == &VerdictTable[6]);
static_assert(FindVerdict(256 + 3) == &VerdictTable[1]); // low byte only

} // namespace engine
