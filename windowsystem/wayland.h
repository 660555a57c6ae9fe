// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

#pragma once

// The window system under Qt's Wayland platform. The compositor places every
// window and draws its frame, or has Qt draw one, in whose place the program
// draws its own title bar on a fixed frame: the program can only say which
// window belongs to which, and how large each may be. Also the
// desktop's bell there, which Qt's Wayland platform rings only from 6.9 on.
// The bell and the question whether the compositor draws frames go through
// the program's Wayland client module (waylandclient.h).

#include "windowsystem/windowsystem.h"

namespace wayland {

// The Wayland one, or nullptr when Qt runs on another platform.
windowsystem::WindowSystem *TheWindowSystem();

// Under Qt's Wayland platform, rings the program's bell (made when first
// asked) and returns true; elsewhere returns false.
bool RingBell();

} // namespace wayland
