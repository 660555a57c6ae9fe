// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

#include "startup/threadwatch.h"

#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

namespace {

QtMessageHandler previousHandler = nullptr;

// Qt's own words when pthread_create fails, the same from 6.4 to 6.11,
// followed by the system's reason in parentheses.
constexpr char failure[] = "QThread::start: Thread creation error";

void Watch(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.startsWith(QLatin1String(failure))) {
        QString reason = message.mid(int(sizeof failure) - 1).trimmed();
        if (reason.startsWith(u'(') && reason.endsWith(u')'))
            reason = reason.mid(1, reason.size() - 2);
        std::fprintf(stderr,
                     "duravari: cannot start a thread (%s): the session's limit on processes "
                     "or memory is reached\n",
                     qPrintable(reason));
        std::fflush(stderr);
        // Not exit(): other threads and Qt's half-made objects would run
        // their clean-up against threads that never started.
        std::_Exit(1);
    }
    if (previousHandler != nullptr)
        previousHandler(type, context, message);
}

} // namespace

void EndWhenQtCannotStartThreads()
{
    previousHandler = qInstallMessageHandler(Watch);
}
