#include "platform/beep.h"

#include "platform/wayland.h"

#include <QApplication>

#include <utility>

namespace {

std::function<void(unsigned)> &BeepHook()
{
    static std::function<void(unsigned)> hook;
    return hook;
}

} // namespace

void MessageBeep(unsigned type)
{
    if (BeepHook())
        BeepHook()(type);
#if QT_VERSION < QT_VERSION_CHECK(6, 9, 0)
    // Qt's Wayland platform rings the desktop's bell itself from 6.9 on.
    else if (wayland::RingBell())
        return;
#endif
    else
        QApplication::beep();
}

std::function<void(unsigned)> SetMessageBeepHook(std::function<void(unsigned)> hook)
{
    return std::exchange(BeepHook(), std::move(hook));
}
