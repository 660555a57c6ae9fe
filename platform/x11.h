#pragma once

// What the program asks of the X server and its window manager beyond what
// Qt does itself. This is the only unit that talks to the server; the rest
// of the program asks in its own words, and its tests put a stand-in here.

#include <QMargins>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class QByteArray;
class QWidget;
struct xcb_connection_t;

namespace x11 {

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
};

// The X11 one under Qt's xcb platform, the Wayland one under Qt's Wayland
// platform; elsewhere (offscreen) one that asks nothing and knows only what
// Qt knows.
WindowSystem &TheWindowSystem();
// For tests: puts a stand-in in its place (nullptr for the real one again);
// returns the one it replaced, or nullptr if that was the real one.
WindowSystem *SetWindowSystem(WindowSystem *standIn);

// The Latin letter (lower case) a US keyboard has on the key of this X key
// code, or 0: how a mnemonic finds its key when no layout in use has Latin
// letters (a Cyrillic one alone, say).
char LatinLetterAt(std::uint32_t keycode);

// A visual as the server offers it.
struct Visual {
    std::uint32_t id = 0;
    int depth = 0;
    bool trueColor = false; // TrueColor or DirectColor: pixels are colours, not indices
};

// Whether Qt can paint windows of this visual.
bool Paintable(const Visual &visual);

// What to paint with: the default visual when Qt can paint it, else the
// first 24-bit and then the first 32-bit colour visual offered.
struct VisualChoice {
    bool usable = false;      // false: none of them serves
    std::uint32_t visual = 0; // the one to ask Qt for; 0 for the default
};
VisualChoice ChooseVisual(const Visual &defaultVisual, const std::vector<Visual> &offered);

// Tries the X display the program is about to use, before Qt does: without
// one Qt aborts with advice to reinstall, and on a display whose default
// visual it cannot paint it fills the terminal with warnings and crashes.
// When another visual serves, argc and argv are replaced by a list that
// asks Qt for it (and lives until the program ends).
class DisplayProbe {
public:
    DisplayProbe(int &argc, char **&argv);
    // Held until Qt has its own connection: an X server whose last client
    // leaves starts over, and would refuse Qt meanwhile.
    ~DisplayProbe();
    DisplayProbe(const DisplayProbe &) = delete;
    DisplayProbe &operator=(const DisplayProbe &) = delete;

    // Why the program cannot run on this display; empty when it can.
    const std::string &Missing() const { return m_missing; }

private:
    void CheckVisual(int screenNumber, int &argc, char **&argv);

    xcb_connection_t *m_connection = nullptr;
    std::string m_missing;
};

} // namespace x11
