#include "platform/beep.h"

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
    else
        QApplication::beep();
}

AlertSound *SetAlertSound(AlertSound *standIn)
{
    return std::exchange(StandIn(), standIn);
}
