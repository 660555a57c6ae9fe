#include "widgets/timer.h"

#include "rtl/sysutils.h"

#include <utility>

namespace {

TimerSystem *&StandIn()
{
    static TimerSystem *standIn = nullptr;
    return standIn;
}

bool Start(QTimer &timer)
{
    if (StandIn() != nullptr)
        return StandIn()->Start(timer);
    timer.start();
    return timer.isActive();
}

} // namespace

TTimer::TTimer(QObject *owner, int intervalMs, std::function<void()> onTimer) : QObject(owner)
{
    m_timer.setInterval(intervalMs);
    connect(&m_timer, &QTimer::timeout, this, std::move(onTimer));
    if (!Start(m_timer))
        throw rtl::EOutOfResources("Not enough timers available");
}

TimerSystem *SetTimerSystem(TimerSystem *standIn)
{
    return std::exchange(StandIn(), standIn);
}
