// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

#pragma once

#include "query/terminalview.h"

#include <optional>
#include <string_view>

// The program's own options answer in the terminal, with no display:
// --help, --version and --query MONTH DATE YEAR. Qt's options are left for
// the window, which is what starts when no option of ours is given.

namespace commandline {

// Qt's options, each with one dash or two, as QApplication takes them on X11
// from Qt 6.4 on: followed by a value, with the value after "=", or alone.
inline constexpr std::string_view QtOptionsWithValue[] = {"platform",
                                                          "platformpluginpath",
                                                          "platformtheme",
                                                          "plugin",
                                                          "qwindowgeometry",
                                                          "qwindowicon",
                                                          "qwindowtitle",
                                                          "session",
                                                          "display",
                                                          "geometry",
                                                          "title",
                                                          "icon",
                                                          "name",
                                                          "visual",
                                                          "style",
                                                          "stylesheet",
                                                          "qmljsdebugger"};
inline constexpr std::string_view QtOptionsWithAttachedValue[] = {"style", "stylesheet",
                                                                  "qmljsdebugger"};
inline constexpr std::string_view QtFlags[] = {"reverse", "widgetcount", "nograb", "dograb",
                                               "testability"};

// What to print and the exit code, or nothing when the window is to start
// (argv then goes to QApplication as it is). Anything that is neither ours
// nor Qt's is a usage error, exit code 2.
std::optional<TerminalOutput> Run(int argc, const char *const argv[]);

} // namespace commandline

// main's first step: prints Run's outcome and returns its exit code, or
// returns nothing for the window.
std::optional<int> RunCommandLine(int argc, char *argv[]);
