// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

#include "windowsystem/wayland.h"

#include "windowsystem/xdg-system-bell-v1-client-protocol.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <wayland-client.h>

#include <cstring>

namespace wayland {

namespace {

bool OnWayland()
{
    // "wayland", and the plugin's variants such as "wayland-egl".
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

// The frames' protocol (xdg-decoration): where the compositor offers it, Qt
// has it draw every window's frame. Only its name is asked for.
constexpr const char *FramesInterface = "zxdg_decoration_manager_v1";

// What a compositor's registry announces, as far as the program asks.
struct Globals {
    bool bindBell = false;
    xdg_system_bell_v1 *bell = nullptr;
    bool frames = false;
};

void Global(void *data, wl_registry *registry, std::uint32_t name, const char *interface,
            std::uint32_t /*version*/)
{
    auto *found = static_cast<Globals *>(data);
    if (std::strcmp(interface, FramesInterface) == 0)
        found->frames = true;
    if (found->bindBell && found->bell == nullptr
        && std::strcmp(interface, xdg_system_bell_v1_interface.name) == 0)
        found->bell = static_cast<xdg_system_bell_v1 *>(
            wl_registry_bind(registry, name, &xdg_system_bell_v1_interface, 1));
}

void GlobalRemove(void * /*data*/, wl_registry * /*registry*/, std::uint32_t /*name*/)
{
}

// Connects to a display and reads its globals; nullptr if there is none.
wl_display *ConnectAndRead(const char *display, Globals &found)
{
    wl_display *connection = wl_display_connect(display);
    if (connection == nullptr)
        return nullptr;
    wl_registry *registry = wl_display_get_registry(connection);
    static const wl_registry_listener listener = {&Global, &GlobalRemove};
    wl_registry_add_listener(registry, &listener, &found);
    // Once: the globals are announced in answer to the registry's creation.
    wl_display_roundtrip(connection);
    wl_registry_destroy(registry);
    return connection;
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
            && !OffersFrames(nullptr);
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

SystemBell::SystemBell(const char *display)
{
    Globals found{.bindBell = true};
    m_display = ConnectAndRead(display, found);
    m_bell = found.bell;
}

SystemBell::~SystemBell()
{
    if (m_bell != nullptr) {
        xdg_system_bell_v1_destroy(m_bell);
        wl_display_flush(m_display);
    }
    if (m_display != nullptr)
        wl_display_disconnect(m_display);
}

void SystemBell::Ring()
{
    if (m_bell == nullptr)
        return;
    // Not about one window: the program's bell.
    xdg_system_bell_v1_ring(m_bell, nullptr);
    wl_display_flush(m_display);
}

bool OffersFrames(const char *display)
{
    Globals found;
    wl_display *connection = ConnectAndRead(display, found);
    if (connection != nullptr)
        wl_display_disconnect(connection);
    return found.frames;
}

bool RingBell()
{
    if (!OnWayland())
        return false;
    static SystemBell bell;
    bell.Ring();
    return true;
}

} // namespace wayland
