// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

#pragma once

// The display the program starts on, tried before Qt is: without one Qt
// aborts with advice to reinstall, a refused X connection would come with
// Xlib's lines, and on a display whose default visual it cannot paint Qt
// fills the terminal with warnings and crashes. The probe chooses Qt's
// platform (X11, or Wayland where there is no X display or the user asked
// for it) and says in one line what the user should know.

#include <QtContainerFwd>

#include <cstdint>
#include <string>
#include <vector>

struct xcb_connection_t;
struct xcb_screen_t;

namespace display {

// A visual as the X server offers it.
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

// A command line as Qt takes it, argc and argv, alive as long as the list.
class ArgumentList {
public:
    explicit ArgumentList(std::vector<std::string> texts);
    ArgumentList(const ArgumentList &) = delete;
    ArgumentList &operator=(const ArgumentList &) = delete;

    int &Count() { return m_count; }
    char **Values() { return m_values.data(); }

private:
    std::vector<std::string> m_texts;
    std::vector<char *> m_values;
    int m_count = 0;
};

class Probe {
public:
    // Reads the environment (DISPLAY, WAYLAND_DISPLAY, QT_QPA_PLATFORM) and
    // the program's arguments (-display, -platform, -visual), and tries the
    // displays they name.
    Probe(int argc, char **argv);
    // Holds its X connection until Qt has its own: an X server whose last
    // client leaves starts over, and would refuse Qt meanwhile.
    ~Probe();
    Probe(const Probe &) = delete;
    Probe &operator=(const Probe &) = delete;

    // Why the program cannot start; empty when it can.
    const std::string &Failure() const { return m_failure; }
    // What the user should know about where it runs (a platform other than
    // the one asked for, Wayland's own placing); often empty.
    const std::string &Note() const { return m_note; }
    // Qt's platform, as QT_QPA_PLATFORM names it; empty: Qt's own choice.
    const std::string &Platform() const { return m_platform; }
    // The accessibility bus the X display names on its root window
    // (AT_SPI_BUS, as the desktop's accessibility service sets it), which
    // Qt's bridge connects to at start-up on X11 unless AT_SPI_BUS_ADDRESS
    // names one; empty where there is none.
    const std::string &AccessibilityBus() const { return m_accessibilityBus; }
    // The arguments Qt is given: the program's own, a visual it can paint
    // where the default one will not do, and the platform chosen.
    ArgumentList QtArguments() const;
    // Once Qt is connected.
    void Close();

private:
    // QT_QPA_PLATFORM unset: X11 where there is an X display, else Wayland.
    void ChooseForUser(const std::string &xName);
    // The platforms QT_QPA_PLATFORM lists, in order; X11 after them.
    void ChooseAsked(const QStringList &asked, const std::string &xName);
    // Each says why the display cannot serve, or nothing.
    std::string TryX(const std::string &name);
    std::string TryWayland() const;
    std::string CheckVisual(int screenNumber);
    // The connection's screen of that number; nullptr if it has none.
    const xcb_screen_t *Screen(int number) const;
    void ReadAccessibilityBus(int screenNumber);

    std::vector<std::string> m_arguments;
    xcb_connection_t *m_connection = nullptr;
    std::string m_visual; // for Qt's -visual; empty for the default
    std::string m_failure;
    std::string m_note;
    std::string m_platform;
    std::string m_accessibilityBus;
};

} // namespace display
