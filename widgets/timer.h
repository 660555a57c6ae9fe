// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

// A repeating timer that starts when created. Creating one when the system
// has no timer left throws rtl::EOutOfResources("Not enough timers available").
class TTimer : public QObject {
    Q_OBJECT
public:
    TTimer(QObject *owner, int intervalMs, std::function<void()> onTimer);

private:
    QTimer m_timer;
};

// What starts the timers: the system, or a test's stand-in that has none left
// (rtl::StandIn<TimerSystem>, rtl/seam.h).
class TimerSystem {
public:
    TimerSystem() = default;
    virtual ~TimerSystem() = default;
    TimerSystem(const TimerSystem &) = delete;
    TimerSystem &operator=(const TimerSystem &) = delete;

    // Whether the timer runs now.
    virtual bool Start(QTimer &timer) = 0;
};
