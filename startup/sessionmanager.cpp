// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

#include "startup/sessionmanager.h"

#include <X11/ICE/ICElib.h>

#include <csignal>

#include <fcntl.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace session {

namespace {

// Qt keeps watching the connection's socket and reads it whenever it is
// readable, which at its end would be at once and for ever. The socket is
// replaced by a descriptor that never becomes readable; the connection
// itself stays Qt's, to close when the program ends.
void ConnectionLost(IceConn connection)
{
    const int socket = IceConnectionNumber(connection);
    if (socket < 0)
        return;
    const int silent = eventfd(0, EFD_CLOEXEC);
    if (silent < 0)
        return;
    dup3(silent, socket, O_CLOEXEC);
    close(silent);
}

} // namespace

void KeepRunningWithoutManager()
{
    IceSetIOErrorHandler(&ConnectionLost);
    // A manager gone in the middle of a save leaves the answers to be
    // written to a closed socket: SIGPIPE would end the program there, where
    // ignored the write fails and the handler above takes over.
    std::signal(SIGPIPE, SIG_IGN);
}

} // namespace session
