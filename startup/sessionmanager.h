// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

#pragma once

// The X session manager (XSMP, over libICE), as far as the program needs it
// beyond Qt: Qt's xcb platform connects to it while the application is
// made, and answers its log-out, cancel and restart requests itself.

namespace session {

// From now on a broken connection to the session manager (one that crashed
// or restarted) leaves the program running without session management;
// libICE's own handler would end it with exit(1), and a write to it after
// its end with SIGPIPE, which the program ignores from now on. Called before the
// application is made: Qt connects then, and its first reply may already be
// the connection's end.
void KeepRunningWithoutManager();

} // namespace session
