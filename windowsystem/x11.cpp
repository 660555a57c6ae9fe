// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

#include "windowsystem/x11.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

namespace x11 {

namespace {

// The Motif window manager hints: which functions and decorations a frame offers.
constexpr std::uint32_t MwmHintsFunctions = 1U << 0;
constexpr std::uint32_t MwmHintsDecorations = 1U << 1;
constexpr std::uint32_t MwmFuncMove = 1U << 2;
constexpr std::uint32_t MwmFuncClose = 1U << 5;
constexpr std::uint32_t MwmDecorBorder = 1U << 1;
constexpr std::uint32_t MwmDecorTitle = 1U << 3;
constexpr std::uint32_t MwmDecorMenu = 1U << 4;
constexpr int MwmHintsLength = 5; // flags, functions, decorations, input mode, status

template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

template <typename T> Reply<T> MakeReply(T *reply)
{
    return {reply, &std::free};
}

using windowsystem::WindowHints;

class Xcb : public windowsystem::WindowSystem {
    // Each atom by name, and the member its number goes to.
    static const auto &Atoms()
    {
        static constexpr std::pair<const char *, xcb_atom_t Xcb::*> atoms[] = {
            {"_NET_FRAME_EXTENTS", &Xcb::m_frameExtents},
            {"_NET_WM_STATE", &Xcb::m_state},
            {"_NET_WM_STATE_SKIP_TASKBAR", &Xcb::m_skipTaskbar},
            {"_NET_WM_STATE_SKIP_PAGER", &Xcb::m_skipPager},
            {"_MOTIF_WM_HINTS", &Xcb::m_motifHints},
            {"UTF8_STRING", &Xcb::m_utf8String}};
        static_assert(std::size(atoms) == std::tuple_size_v<decltype(m_cookies)>);
        return atoms;
    }

public:
    // The atoms are asked for here and their answers read when first used,
    // when a window is first shown: no wait for the server while the
    // windows are made.
    explicit Xcb(xcb_connection_t *connection) : m_connection(connection)
    {
        for (std::size_t i = 0; i < m_cookies.size(); ++i) {
            const char *name = Atoms()[i].first;
            m_cookies[i] = xcb_intern_atom(m_connection, 0, std::strlen(name), name);
        }
        xcb_flush(m_connection);
    }

    void PrepareMapping(QWidget *window, const WindowHints &hints) override
    {
        ReadAtoms();
        const auto id = static_cast<xcb_window_t>(window->winId());
        if (hints.fixedFrame) {
            // Qt offers resizing to every framed window; a fixed-size one
            // gets its maximise button from some managers all the same.
            const std::uint32_t mwm[MwmHintsLength] = {
                MwmHintsFunctions | MwmHintsDecorations, MwmFuncMove | MwmFuncClose,
                MwmDecorBorder | MwmDecorTitle | MwmDecorMenu, 0, 0};
            xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, id, m_motifHints, m_motifHints,
                                32, MwmHintsLength, mwm);
        }
        if (hints.skipTaskbar) {
            // Set on the unmapped window, where Qt adds its own states to
            // what it finds; the manager clears them when the window goes.
            std::vector<xcb_atom_t> states = State(id);
            for (const xcb_atom_t wanted : {m_skipTaskbar, m_skipPager})
                if (std::find(states.begin(), states.end(), wanted) == states.end())
                    states.push_back(wanted);
            xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, id, m_state, XCB_ATOM_ATOM, 32,
                                static_cast<std::uint32_t>(states.size()), states.data());
        }
        // Qt sets only the EWMH icon name; older managers read the ICCCM one.
        const QString text = window->windowIconText();
        const QByteArray iconName = (text.isEmpty() ? window->windowTitle() : text).toUtf8();
        xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_ICON_NAME,
                            m_utf8String, 8, static_cast<std::uint32_t>(iconName.size()),
                            iconName.constData());
        xcb_flush(m_connection);
    }

    std::optional<QMargins> FrameExtents(QWidget *window) override
    {
        if (!window->testAttribute(Qt::WA_WState_Created))
            return std::nullopt;
        ReadAtoms();
        const auto id = static_cast<xcb_window_t>(window->winId());
        const auto reply = MakeReply(xcb_get_property_reply(
            m_connection,
            xcb_get_property(m_connection, 0, id, m_frameExtents, XCB_ATOM_CARDINAL, 0, 4),
            nullptr));
        if (reply == nullptr || reply->format != 32
            || xcb_get_property_value_length(reply.get()) != 4 * sizeof(std::uint32_t))
            return std::nullopt;
        const auto *lrtb = static_cast<const std::uint32_t *>(xcb_get_property_value(reply.get()));
        const QMargins native(static_cast<int>(lrtb[0]), static_cast<int>(lrtb[2]),
                              static_cast<int>(lrtb[1]), static_cast<int>(lrtb[3]));
        // The server counts device pixels, the widgets independent ones.
        const qreal ratio = window->devicePixelRatioF();
        return ratio == 1.0 ? native : native / ratio;
    }

    bool IsFrameReport(QWidget *window, const QByteArray &eventType, const void *message) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        ReadAtoms();
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if ((event->response_type & ~0x80) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto *notify = static_cast<const xcb_property_notify_event_t *>(message);
        return notify->atom == m_frameExtents && notify->window == window->winId();
    }

    // The window manager draws the frame the hints ask for.
    bool OwnTitleBars() override { return false; }

private:
    void ReadAtoms()
    {
        if (m_atomsRead)
            return;
        m_atomsRead = true;
        for (std::size_t i = 0; i < m_cookies.size(); ++i) {
            const auto reply =
                MakeReply(xcb_intern_atom_reply(m_connection, m_cookies[i], nullptr));
            this->*Atoms()[i].second = reply != nullptr ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        }
    }

    std::vector<xcb_atom_t> State(xcb_window_t id)
    {
        const auto reply = MakeReply(xcb_get_property_reply(
            m_connection, xcb_get_property(m_connection, 0, id, m_state, XCB_ATOM_ATOM, 0, 64),
            nullptr));
        if (reply == nullptr || reply->format != 32)
            return {};
        const auto *first = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply.get()));
        const auto count = static_cast<std::size_t>(xcb_get_property_value_length(reply.get()))
                           / sizeof(xcb_atom_t);
        return {first, first + count};
    }

    xcb_connection_t *m_connection;
    std::array<xcb_intern_atom_cookie_t, 6> m_cookies{};
    bool m_atomsRead = false;
    xcb_atom_t m_frameExtents = XCB_ATOM_NONE;
    xcb_atom_t m_state = XCB_ATOM_NONE;
    xcb_atom_t m_skipTaskbar = XCB_ATOM_NONE;
    xcb_atom_t m_skipPager = XCB_ATOM_NONE;
    xcb_atom_t m_motifHints = XCB_ATOM_NONE;
    xcb_atom_t m_utf8String = XCB_ATOM_NONE;
};

} // namespace

windowsystem::WindowSystem *TheWindowSystem()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    const auto *x = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x == nullptr || x->connection() == nullptr)
        return nullptr;
    static Xcb xcb(x->connection());
    return &xcb;
}

} // namespace x11
