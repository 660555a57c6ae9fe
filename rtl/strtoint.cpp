// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

// The conversion alone, free of exceptions: the terminal's build has none.
#include "rtl/sysutils.h"

#include <limits>

namespace rtl {

std::optional<std::int32_t> TryStrToInt(std::string_view S) noexcept
{
    std::size_t i = 0;
    while (i < S.size() && S[i] == ' ')
        ++i;
    bool negative = false;
    if (i < S.size() && (S[i] == '+' || S[i] == '-')) {
        negative = S[i] == '-';
        ++i;
    }
    const bool hex = i < S.size() && S[i] == '$';
    if (hex)
        ++i;
    if (i == S.size())
        return std::nullopt;

    // Accumulated as a magnitude wide enough to see any 32-bit overflow.
    std::uint64_t magnitude = 0;
    const std::uint64_t limit = hex ? std::numeric_limits<std::uint32_t>::max()
                                    : (negative ? 0x80000000ULL : 0x7FFFFFFFULL);
    for (; i < S.size(); ++i) {
        const int d = hex ? HexDigit(S[i]) : (S[i] >= '0' && S[i] <= '9' ? S[i] - '0' : -1);
        if (d < 0)
            return std::nullopt;
        magnitude = magnitude * (hex ? 16U : 10U) + static_cast<unsigned>(d);
        if (magnitude > limit)
            return std::nullopt;
    }
    auto value = static_cast<std::uint32_t>(magnitude);
    if (negative)
        value = 0U - value;
    return static_cast<std::int32_t>(value);
}

} // namespace rtl
