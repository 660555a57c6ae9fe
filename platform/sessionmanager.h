#pragma once

// The X session manager (XSMP, over libICE), as far as the program needs it
// beyond Qt: Qt's xcb platform connects to it while the application is
// made, and answers its log-out, cancel and restart requests itself.

namespace session {

// From now on a broken connection to the session manager (one that crashed
// or restarted) leaves the program running without session management;
// libICE's own handler would end it with exit(1). Called once the
// application exists, so that nothing replaces the handler after.
void KeepRunningWithoutManager();

} // namespace session
