// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

#pragma once

// The program's own talk with a Wayland compositor, beside Qt's: the
// desktop's bell, and whether the compositor draws frames. On libwayland-
// client, as a module of the program's own (duravari-wayland.so), which the
// windows load only under Qt's Wayland platform, whose plug-in has loaded the
// library already: under X11 neither it nor libffi is loaded.

struct wl_display;
struct xdg_system_bell_v1;

namespace wayland {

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

// What the module gives the windows that load it.
struct ClientFunctions {
    SystemBell *(*makeBell)(const char *display);
    void (*ring)(SystemBell *bell);
    bool (*offersFrames)(const char *display);
};

} // namespace wayland

// The module's one entry, found by this name.
extern "C" const wayland::ClientFunctions *DuravariWaylandClient();
