// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

#pragma once

#include "engine/weekdaytable.h"

#include <cstdint>

namespace engine {

// Finds Year in the groups of month MonthIndex and, on a match, sets
// WeekdayTotal = FirstDayOffset + DateIndex + 1 ([1, 37] for a valid date).
// Returns whether a group matched; WeekdayTotal is untouched otherwise,
// as it is for a month outside [0, 11].
constexpr bool LookupMonth(std::int16_t Year, std::int16_t MonthIndex, std::int16_t DateIndex,
                           std::int16_t &WeekdayTotal) noexcept
{
    if (MonthIndex < 0 || MonthIndex > 11)
        return false;
    for (const YearGroup &g : WeekdayTable[static_cast<std::size_t>(MonthIndex)]) {
        for (int i = 0; i < g.count; ++i) {
            if (g.years[static_cast<std::size_t>(i)] == Year) {
                WeekdayTotal = g.FirstDayOffset;
                WeekdayTotal = static_cast<std::int16_t>(WeekdayTotal + DateIndex + 1);
                return true;
            }
        }
    }
    return false;
}

// The OK handler's own part of the lookup: January ... July only.
constexpr bool LookupJanuaryToJuly(std::int16_t Year, std::int16_t MonthIndex,
                                   std::int16_t DateIndex, std::int16_t &WeekdayTotal) noexcept
{
    return MonthIndex >= 0 && MonthIndex <= 6
           && LookupMonth(Year, MonthIndex, DateIndex, WeekdayTotal);
}

// The rest of the lookup: August ... December; any other month leaves
// WeekdayTotal untouched.
constexpr void LookupAugustToDecember(std::int16_t Year, std::int16_t MonthIndex,
                                      std::int16_t DateIndex, std::int16_t &WeekdayTotal) noexcept
{
    if (MonthIndex >= 7 && MonthIndex <= 11)
        LookupMonth(Year, MonthIndex, DateIndex, WeekdayTotal);
}

static_assert([] {
    std::int16_t t = 0;
    LookupMonth(1901, 0, 0, t);
    return t == 3;
}());
static_assert([] {
    std::int16_t t = 0;
    LookupMonth(2099, 11, 30, t);
    return t == 33;
}());

} // namespace engine
