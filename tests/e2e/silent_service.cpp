// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

// A service that takes its name on the session bus and then never answers,
// as a hung accessibility service (at-spi-bus-launcher) does.
//   silent_service NAME      prints "owned" once the name is its own
#include <QCoreApplication>
#include <QDBusConnection>

#include <unistd.h>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: silent_service NAME\n");
        return 2;
    }
    if (!QDBusConnection::sessionBus().registerService(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "silent_service: the name is not to be had\n");
        return 1;
    }
    std::printf("owned\n");
    std::fflush(stdout);
    for (;;) // no event loop: nothing on the bus is read or answered
        pause();
}
