// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

#include "widgets/beep.h"

#include "rtl/seam.h"
#include "windowsystem/wayland.h"

#include <QApplication>

void MessageBeep(unsigned type)
{
    if (AlertSound *standIn = rtl::Seam<AlertSound>::StandIn())
        standIn->Play(type);
#if QT_VERSION < QT_VERSION_CHECK(6, 9, 0)
    // Qt's Wayland platform rings the desktop's bell itself from 6.9 on.
    else if (wayland::RingBell())
        return;
#endif
    else
        QApplication::beep();
}
