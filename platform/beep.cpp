#include "platform/beep.h"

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
    else
        QApplication::beep();
}

std::function<void(unsigned)> SetMessageBeepHook(std::function<void(unsigned)> hook)
{
    return std::exchange(BeepHook(), std::move(hook));
}
