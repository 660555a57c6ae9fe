#include "widgets/beep.h"

#include "windowsystem/wayland.h"

#include <QApplication>

#include <utility>

namespace {

AlertSound *&StandIn()
{
    static AlertSound *standIn = nullptr;
    return standIn;
}

} // namespace

void MessageBeep(unsigned type)
{
    if (StandIn() != nullptr)
        StandIn()->Beep(type);
#if QT_VERSION < QT_VERSION_CHECK(6, 9, 0)
    // Qt's Wayland platform rings the desktop's bell itself from 6.9 on.
    else if (wayland::RingBell())
        return;
#endif
    else
        QApplication::beep();
}

AlertSound *SetAlertSound(AlertSound *standIn)
{
    return std::exchange(StandIn(), standIn);
}
