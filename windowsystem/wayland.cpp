// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

#include "windowsystem/wayland.h"

#include "windowsystem/waylandclient.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <dlfcn.h>

#include <cstdio>
#include <string>

namespace wayland {

namespace {

bool OnWayland()
{
    // "wayland", and the plugin's variants such as "wayland-egl".
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

constexpr char ClientModule[] = "duravari-wayland.so";

// The module with the program's own Wayland client, from beside the library
// this code is in (the windows'); loaded when first asked for, under
// Wayland alone. nullptr, after a line saying why, where it cannot be.
const ClientFunctions *Client()
{
    static const ClientFunctions *const functions = []() -> const ClientFunctions * {
        std::string file = ClientModule;
        Dl_info self{};
        if (dladdr(reinterpret_cast<void *>(&OnWayland), &self) != 0 && self.dli_fname != nullptr) {
            const std::string here = self.dli_fname;
            file = here.substr(0, here.rfind('/') + 1) + ClientModule;
        }
        void *module = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
        using Entry = const ClientFunctions *(*)();
        const auto entry = module == nullptr
                               ? nullptr
                               : reinterpret_cast<Entry>(dlsym(module, "DuravariWaylandClient"));
        if (entry == nullptr) {
            const char *why = dlerror();
            std::fprintf(stderr,
                         "duravari: cannot load %s, so no bell rings and frames are "
                         "left to the compositor: %s\n",
                         file.c_str(), why != nullptr ? why : "not found");
            return nullptr;
        }
        return entry();
    }();
    return functions;
}

class Wayland : public windowsystem::WindowSystem {
public:
    void PrepareMapping(QWidget *window, const windowsystem::WindowHints &hints) override
    {
        // A fixed size is the frame's only hint here: the compositor reads a
        // minimum equal to the maximum as "neither resized nor maximised",
        // and floats the window where it tiles others.
        QWindow *handle = window->windowHandle();
        if (handle == nullptr || hints.owner == nullptr || window->parentWidget() != nullptr)
            return;
        // A window with a taskbar entry of its own under X11 has no entry to
        // find it by here: it belongs to its owner, which keeps it over itself,
        // and the compositor floats it over it, as it does the fixed ones.
        if (QWindow *owner = hints.owner->window()->windowHandle())
            handle->setTransientParent(owner);
    }

    std::optional<QMargins> FrameExtents(QWidget *window) override
    {
        // The frame Qt draws itself where the compositor draws none: known
        // once the window exists, and nothing where the compositor draws it.
        const QWindow *handle = window->windowHandle();
        if (handle == nullptr || handle->handle() == nullptr)
            return std::nullopt;
        return handle->frameMargins();
    }

    bool IsFrameReport(QWidget * /*window*/, const QByteArray & /*eventType*/,
                       const void * /*message*/) override
    {
        return false;
    }

    bool OwnTitleBars() override
    {
        // Where the compositor draws no frames, Qt draws them, with buttons
        // to minimise and maximise whatever the window allows. Unless the
        // user has turned Qt's off, as Qt reads the setting.
        static const bool own =
            qEnvironmentVariableIntValue("QT_WAYLAND_DISABLE_WINDOWDECORATION") == 0
            && Client() != nullptr && !Client()->offersFrames(nullptr);
        return own;
    }
};

} // namespace

windowsystem::WindowSystem *TheWindowSystem()
{
    if (!OnWayland())
        return nullptr;
    static Wayland wayland;
    return &wayland;
}

bool RingBell()
{
    if (!OnWayland())
        return false;
    // Made once, and kept until the program ends.
    static SystemBell *const bell = Client() != nullptr ? Client()->makeBell(nullptr) : nullptr;
    if (bell != nullptr)
        Client()->ring(bell);
    return true;
}

} // namespace wayland
