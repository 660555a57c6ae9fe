// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

#pragma once

// What the program asks of the window system beyond what Qt does itself.
// The rest of the program asks in its own words, and its tests put a
// stand-in here; x11.h and wayland.h are the implementations. (The
// keyboard's part is x11keyboard.h; the start-up's is startup/displayprobe.h.)

#include <QMargins>

#include <optional>

class QByteArray;
class QWidget;

namespace windowsystem {

// What a window's frame offers, told to the window manager before each mapping.
struct WindowHints {
    bool fixedFrame = false;  // moving and closing only: no resizing, minimising or maximising
    bool skipTaskbar = false; // no entry of its own on a taskbar or pager
    // The window it belongs to (its owner), or nullptr. Where the compositor
    // places every window, one that belongs to another is kept over it.
    const QWidget *owner = nullptr;
};

class WindowSystem {
public:
    WindowSystem() = default;
    virtual ~WindowSystem() = default;
    WindowSystem(const WindowSystem &) = delete;
    WindowSystem &operator=(const WindowSystem &) = delete;

    // Just before the window is mapped, on every showing: the frame's
    // functions, the taskbar state and the icon name (the window's icon text).
    virtual void PrepareMapping(QWidget *window, const WindowHints &hints) = 0;
    // The frame the window manager has put around the window, as it last
    // reported it (all zero from one that draws none); nothing until it has.
    virtual std::optional<QMargins> FrameExtents(QWidget *window) = 0;
    // Whether a native event of the window reports a new frame.
    virtual bool IsFrameReport(QWidget *window, const QByteArray &eventType,
                               const void *message) = 0;
    // Whether a fixed-frame window draws its own title bar (windowsystem/titlebar.h)
    // in place of the frame the window system would give it: one that
    // offers more than moving and closing.
    virtual bool OwnTitleBars() = 0;
};

// The X11 one under Qt's xcb platform (x11.h), the Wayland one under Qt's
// Wayland platform (wayland.h); elsewhere (offscreen) one that asks nothing
// and knows only what Qt knows; or a test's stand-in
// (rtl::StandIn<windowsystem::WindowSystem>, rtl/seam.h).
WindowSystem &TheWindowSystem();

} // namespace windowsystem
