#include "platform/wayland.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

namespace wayland {

namespace {

class Wayland : public x11::WindowSystem {
public:
    void PrepareMapping(QWidget *window, const x11::WindowHints &hints) override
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
};

} // namespace

x11::WindowSystem *TheWindowSystem()
{
    // "wayland", and the plugin's variants such as "wayland-egl".
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return nullptr;
    static Wayland wayland;
    return &wayland;
}

} // namespace wayland
