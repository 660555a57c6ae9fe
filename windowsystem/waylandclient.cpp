// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

#include "windowsystem/waylandclient.h"

#include "windowsystem/xdg-system-bell-v1-client-protocol.h"

#include <wayland-client.h>

#include <cstdint>
#include <cstring>

namespace wayland {

namespace {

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

} // namespace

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

namespace {

const ClientFunctions Functions = {
    .makeBell = [](const char *display) { return new SystemBell(display); },
    .ring = [](SystemBell *bell) { bell->Ring(); },
    .offersFrames = &OffersFrames,
};

} // namespace

} // namespace wayland

extern "C" __attribute__((visibility("default"))) const wayland::ClientFunctions *
DuravariWaylandClient()
{
    return &wayland::Functions;
}
