// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

#include "windowsystem/x11keyboard.h"

#include <cstring>

namespace x11 {

char LatinLetterAt(std::uint32_t keycode)
{
    // The three letter rows by their key codes (the kernel's key numbers
    // plus 8, as the X server counts them).
    constexpr struct {
        std::uint32_t first;
        const char *letters;
    } rows[] = {{24, "qwertyuiop"}, {38, "asdfghjkl"}, {52, "zxcvbnm"}};
    for (const auto &row : rows)
        if (keycode >= row.first && keycode < row.first + std::strlen(row.letters))
            return row.letters[keycode - row.first];
    return 0;
}

} // namespace x11
