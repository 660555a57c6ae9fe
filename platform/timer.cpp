/*
 * Runs a callback on each timeout of a QTimer started in the constructor.
 */
#include "platform/timer.h"

#include "rtl/sysutils.h"

#include <utility>

namespace {
bool g_failStarts = false;
}

TTimer::TTimer(QObject *owner, int intervalMs, std::function<void()> onTimer) : QObject(owner)
{
    m_timer.setInterval(intervalMs);
    connect(&m_timer, &QTimer::timeout, this, std::move(onTimer));
    if (!g_failStarts)
        m_timer.start();
    // With g_failStarts set the start was skipped, so this throws too.
    if (!m_timer.isActive())
        throw rtl::EOutOfResources("Not enough timers available");
}

void TTimer::SetFailStartsForTesting(bool fail)
{
    g_failStarts = fail;
}
