// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

#include "widgets/timer.h"

#include "rtl/seam.h"
#include "rtl/sysutils.h"

#include <utility>

namespace {

bool Start(QTimer &timer)
{
    if (TimerSystem *standIn = rtl::Seam<TimerSystem>::StandIn())
        return standIn->Start(timer);
    timer.start();
    // start() returns nothing, so a timer the system refused shows only by being inactive.
    return timer.isActive();
}

} // namespace

TTimer::TTimer(QObject *owner, int intervalMs, std::function<void()> onTimer) : QObject(owner)
{
    m_timer.setInterval(intervalMs);
    connect(&m_timer, &QTimer::timeout, this, std::move(onTimer));
    // Throwing here destroys m_timer and the QObject base, which also takes the half-built object
    // off its owner's children.
    if (!Start(m_timer))
        throw rtl::EOutOfResources("Not enough timers available");
}
