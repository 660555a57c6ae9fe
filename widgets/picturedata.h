// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>

// The program's pictures as pixels (premultiplied ARGB, row by row), made
// from widgets/pictures at build time.
struct PictureData {
    const char *name; // "tick", "tick@2x", ...
    int width;
    int height;
    const std::uint32_t *pixels;
};

extern const PictureData Pictures[];
extern const int PictureCount;
