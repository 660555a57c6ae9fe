// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

#include "windowsystem/windowsystem.h"

#include "rtl/seam.h"
#include "windowsystem/wayland.h"
#include "windowsystem/x11.h"

#include <QWidget>
#include <QWindow>

namespace windowsystem {

namespace {

// Only what Qt knows: offscreen, and in tests.
class QtOnly : public WindowSystem {
public:
    void PrepareMapping(QWidget * /*window*/, const WindowHints & /*hints*/) override {}
    std::optional<QMargins> FrameExtents(QWidget *window) override
    {
        // Qt's own guess; a frame of nothing is as good as none told.
        const QWindow *handle = window->windowHandle();
        if (handle == nullptr || handle->frameMargins().isNull())
            return std::nullopt;
        return handle->frameMargins();
    }
    bool IsFrameReport(QWidget * /*window*/, const QByteArray & /*eventType*/,
                       const void * /*message*/) override
    {
        return false;
    }
    bool OwnTitleBars() override { return false; }
};

} // namespace

WindowSystem &TheWindowSystem()
{
    if (WindowSystem *standIn = rtl::Seam<WindowSystem>::StandIn())
        return *standIn;
    if (WindowSystem *x = x11::TheWindowSystem())
        return *x;
    if (WindowSystem *native = wayland::TheWindowSystem())
        return *native;
    static QtOnly qtOnly;
    return qtOnly;
}

} // namespace windowsystem
