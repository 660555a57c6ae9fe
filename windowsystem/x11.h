// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

#pragma once

// The window system under Qt's xcb platform: the window manager told what
// each frame offers, and the frame it draws read back (windowsystem.h).

#include "windowsystem/windowsystem.h"

namespace x11 {

// The X11 one, or nullptr when Qt runs on another platform.
windowsystem::WindowSystem *TheWindowSystem();

} // namespace x11
