// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>

namespace rtl {

// A colour as the window system stores it: 0x00BBGGRR. Values with the top
// bit set name a system colour (an index into the desktop palette).
using TColor = std::int32_t;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clMaroon = 0x000080;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clOlive = 0x008080;
inline constexpr TColor clNavy = 0x800000;
inline constexpr TColor clPurple = 0x800080;
inline constexpr TColor clTeal = 0x808000;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clFuchsia = 0xFF00FF;
inline constexpr TColor clAqua = 0xFFFF00;
inline constexpr TColor clWhite = 0xFFFFFF;

// System colours.
inline constexpr TColor clSystemColor = static_cast<TColor>(0x80000000U);
inline constexpr TColor clWindowText = clSystemColor | 8;
inline constexpr TColor clBtnFace = clSystemColor | 15;

constexpr bool IsSystemColor(TColor c) noexcept
{
    return c < 0;
}
constexpr int RedOf(TColor c) noexcept
{
    return c & 0xFF;
}
constexpr int GreenOf(TColor c) noexcept
{
    return (c >> 8) & 0xFF;
}
constexpr int BlueOf(TColor c) noexcept
{
    return (c >> 16) & 0xFF;
}

} // namespace rtl
