// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

#pragma once

// The keys of the X keyboard by position, whatever layout is in use.

#include <cstdint>

namespace x11 {

// The Latin letter (lower case) a US keyboard has on the key of this X key
// code, or 0: how a mnemonic finds its key when no layout in use has Latin
// letters (a Cyrillic one alone, say).
char LatinLetterAt(std::uint32_t keycode);

} // namespace x11
