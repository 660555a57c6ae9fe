#include "windowsystem/wayland.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <dlfcn.h>
#include <wayland-client-core.h>
#include <wayland-client-protocol.h>

#include <cstring>

namespace wayland {

namespace {

bool OnWayland()
{
    // "wayland", and the plugin's variants such as "wayland-egl".
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

// libwayland-client, opened when the bell is first made: Qt's Wayland
// plugin has it loaded already, and under X11 the program never loads it.
struct Client {
    void *library = nullptr;
    decltype(&wl_display_connect) connect = nullptr;
    decltype(&wl_display_disconnect) disconnect = nullptr;
    decltype(&wl_display_roundtrip) roundtrip = nullptr;
    decltype(&wl_display_flush) flush = nullptr;
    decltype(&wl_proxy_add_listener) addListener = nullptr;
    decltype(&wl_proxy_marshal_array_flags) marshal = nullptr;
    decltype(&wl_proxy_destroy) destroy = nullptr;
    const wl_interface *registryInterface = nullptr;
    const wl_interface *surfaceInterface = nullptr;
};

template <typename T> bool Resolve(void *library, const char *name, T &to)
{
    to = reinterpret_cast<T>(dlsym(library, name));
    return to != nullptr;
}

// xdg-system-bell-v1, from wayland-protocols 1.38 (later than Debian 12's):
// destroy, and ring with the surface the alert is about, or none.
const wl_interface *g_ringTypes[] = {nullptr}; // wl_surface, once it is loaded
const wl_message g_bellRequests[] = {{"destroy", "", g_ringTypes}, {"ring", "?o", g_ringTypes}};
const wl_interface g_bellInterface = {"xdg_system_bell_v1", 1, 2, g_bellRequests, 0, nullptr};
constexpr std::uint32_t BellDestroy = 0;
constexpr std::uint32_t BellRing = 1;
constexpr std::uint32_t DisplayGetRegistry = 1; // wl_display's requests
constexpr std::uint32_t RegistryBind = 0;

const Client *TheClient()
{
    static const Client client = [] {
        Client c;
        c.library = dlopen("libwayland-client.so.0", RTLD_NOW | RTLD_LOCAL);
        if (c.library == nullptr)
            return c;
        c.registryInterface =
            static_cast<const wl_interface *>(dlsym(c.library, "wl_registry_interface"));
        c.surfaceInterface =
            static_cast<const wl_interface *>(dlsym(c.library, "wl_surface_interface"));
        if (!Resolve(c.library, "wl_display_connect", c.connect)
            || !Resolve(c.library, "wl_display_disconnect", c.disconnect)
            || !Resolve(c.library, "wl_display_roundtrip", c.roundtrip)
            || !Resolve(c.library, "wl_display_flush", c.flush)
            || !Resolve(c.library, "wl_proxy_add_listener", c.addListener)
            || !Resolve(c.library, "wl_proxy_marshal_array_flags", c.marshal)
            || !Resolve(c.library, "wl_proxy_destroy", c.destroy) || c.registryInterface == nullptr
            || c.surfaceInterface == nullptr) {
            dlclose(c.library);
            return Client();
        }
        g_ringTypes[0] = c.surfaceInterface;
        return c;
    }();
    return client.library != nullptr ? &client : nullptr;
}

// The frames' protocol (xdg-decoration): where the compositor offers it, Qt
// has it draw every window's frame.
constexpr const char *FramesInterface = "zxdg_decoration_manager_v1";

// What a compositor's registry announces, as far as the program asks.
struct Globals {
    bool bindBell = false;
    wl_proxy *bell = nullptr;
    bool frames = false;
};

void Global(void *data, wl_registry *registry, std::uint32_t name, const char *interface,
            std::uint32_t /*version*/)
{
    auto *found = static_cast<Globals *>(data);
    if (std::strcmp(interface, FramesInterface) == 0)
        found->frames = true;
    if (!found->bindBell || found->bell != nullptr
        || std::strcmp(interface, g_bellInterface.name) != 0)
        return;
    wl_argument bind[4] = {};
    bind[0].u = name;
    bind[1].s = g_bellInterface.name;
    bind[2].u = 1;
    found->bell = TheClient()->marshal(reinterpret_cast<wl_proxy *>(registry), RegistryBind,
                                       &g_bellInterface, 1, 0, bind);
}

void GlobalRemove(void * /*data*/, wl_registry * /*registry*/, std::uint32_t /*name*/)
{
}

// Connects to a display and reads its globals; nullptr if there is none.
wl_display *ConnectAndRead(const char *display, Globals &found)
{
    const Client *wl = TheClient();
    if (wl == nullptr)
        return nullptr;
    wl_display *connection = wl->connect(display);
    if (connection == nullptr)
        return nullptr;
    auto *displayProxy = reinterpret_cast<wl_proxy *>(connection);
    wl_argument getRegistry[1] = {};
    wl_proxy *registry =
        wl->marshal(displayProxy, DisplayGetRegistry, wl->registryInterface, 1, 0, getRegistry);
    static const wl_registry_listener listener = {&Global, &GlobalRemove};
    // A table of functions, as libwayland takes every listener.
    wl->addListener(registry,
                    reinterpret_cast<void (**)()>(const_cast<wl_registry_listener *>(&listener)),
                    &found);
    // Once: the globals are announced in answer to the registry's creation.
    wl->roundtrip(connection);
    wl->destroy(registry);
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
    const Client *wl = TheClient();
    if (m_bell != nullptr) {
        wl_argument none[1] = {};
        wl->marshal(m_bell, BellDestroy, nullptr, 1, WL_MARSHAL_FLAG_DESTROY, none);
        wl->flush(m_display);
    }
    if (m_display != nullptr)
        wl->disconnect(m_display);
}

void SystemBell::Ring()
{
    if (m_bell == nullptr)
        return;
    wl_argument surface[1] = {};
    surface[0].o = nullptr;
    TheClient()->marshal(m_bell, BellRing, nullptr, 1, 0, surface);
    TheClient()->flush(m_display);
}

bool OffersFrames(const char *display)
{
    Globals found;
    wl_display *connection = ConnectAndRead(display, found);
    if (connection != nullptr)
        TheClient()->disconnect(connection);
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
