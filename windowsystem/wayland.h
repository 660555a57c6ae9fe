// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

#pragma once

// The window system under Qt's Wayland platform. The compositor places every
// window and draws its frame, or has Qt draw one, in whose place the program
// draws its own title bar on a fixed frame: the program can only say which
// window belongs to which, and how large each may be. Also the
// desktop's bell there, which Qt's Wayland platform rings only from 6.9 on.

#include "windowsystem/windowsystem.h"

struct wl_display;
struct xdg_system_bell_v1;

namespace wayland {

// The Wayland one, or nullptr when Qt runs on another platform.
windowsystem::WindowSystem *TheWindowSystem();

// The desktop's bell, where the compositor offers one (the xdg-system-bell
// protocol), on a connection of its own to the compositor.
class SystemBell {
public:
    // display: a Wayland display's name; nullptr for WAYLAND_DISPLAY's.
    explicit SystemBell(const char *display = nullptr);
    ~SystemBell();
    SystemBell(const SystemBell &) = delete;
    SystemBell &operator=(const SystemBell &) = delete;

    // Whether the compositor offers one.
    bool Offered() const { return m_bell != nullptr; }
    // Rings it, if offered; never waits for the compositor.
    void Ring();

private:
    wl_display *m_display = nullptr;
    xdg_system_bell_v1 *m_bell = nullptr;
};

// Whether the compositor offers to draw windows' frames (xdg-decoration),
// as Qt then has it do. display: as for SystemBell.
bool OffersFrames(const char *display = nullptr);

// Under Qt's Wayland platform, rings the program's bell (made when first
// asked) and returns true; elsewhere returns false.
bool RingBell();

} // namespace wayland
