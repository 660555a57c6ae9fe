// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

// The desktop's bell on Wayland, and whether the compositor draws the
// frames, against a compositor of the test's own (libwayland-server) that
// offers the xdg-system-bell protocol, or not, and counts the rings that
// reach it, and offers the xdg-decoration protocol, or not.
#include "windowsystem/waylandclient.h"

#include "tests/xdg-decoration-unstable-v1-server-protocol.h"
#include "tests/xdg-system-bell-v1-server-protocol.h"

#include <QTemporaryDir>
#include <QTest>

#include <wayland-server.h>

#include <atomic>
#include <string>
#include <thread>

namespace {

class Compositor {
public:
    // Serving at once, or Started() false and Error() the reason.
    explicit Compositor(bool offersBell, bool offersFrames = false)
    {
        if (m_display == nullptr) {
            m_error = "wl_display_create failed";
            return;
        }
        const char *name = wl_display_add_socket_auto(m_display);
        if (name == nullptr) {
            m_error = "no socket in XDG_RUNTIME_DIR: " + qEnvironmentVariable("XDG_RUNTIME_DIR");
            return;
        }
        m_socket = name;
        if (offersBell
            && wl_global_create(m_display, &xdg_system_bell_v1_interface, 1, this,
                                &Compositor::Bind)
                   == nullptr) {
            m_error = "the bell's global not made";
            return;
        }
        // Only announced: the program never binds it, Qt does.
        if (offersFrames
            && wl_global_create(m_display, &zxdg_decoration_manager_v1_interface, 1, nullptr,
                                [](wl_client *, void *, std::uint32_t, std::uint32_t) {})
                   == nullptr) {
            m_error = "the frames' global not made";
            return;
        }
        // Serves on a thread of its own: the client's first roundtrip waits
        // for its answer.
        m_thread = std::thread([this] {
            wl_event_loop *loop = wl_display_get_event_loop(m_display);
            while (!m_stop) {
                wl_event_loop_dispatch(loop, 20);
                wl_display_flush_clients(m_display);
            }
        });
    }
    ~Compositor()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        if (m_display != nullptr) {
            wl_display_destroy_clients(m_display);
            wl_display_destroy(m_display);
        }
    }
    Compositor(const Compositor &) = delete;
    Compositor &operator=(const Compositor &) = delete;

    bool Started() const { return m_thread.joinable(); }
    const QString &Error() const { return m_error; }
    const std::string &Socket() const { return m_socket; }
    int Rings() const { return m_rings; }
    int Released() const { return m_destroyed; }

private:
    static void Bind(wl_client *client, void *data, std::uint32_t version, std::uint32_t id)
    {
        static const struct xdg_system_bell_v1_interface implementation = {
            [](wl_client *, wl_resource *resource) { wl_resource_destroy(resource); },
            [](wl_client *, wl_resource *resource, wl_resource *surface) {
                auto *self = static_cast<Compositor *>(wl_resource_get_user_data(resource));
                if (surface == nullptr)
                    self->m_rings++;
            }};
        wl_resource *resource = wl_resource_create(client, &xdg_system_bell_v1_interface,
                                                   static_cast<int>(version), id);
        // Gone when the client destroys it or leaves.
        wl_resource_set_implementation(resource, &implementation, data, [](wl_resource *gone) {
            static_cast<Compositor *>(wl_resource_get_user_data(gone))->m_destroyed++;
        });
    }

    wl_display *m_display = wl_display_create();
    QString m_error;
    std::string m_socket;
    std::thread m_thread;
    std::atomic<bool> m_stop = false;
    std::atomic<int> m_rings = 0;
    std::atomic<int> m_destroyed = 0;
};

// Ends the test where the compositor could not start: nothing after it
// would mean anything.
#define START(compositor) QVERIFY2((compositor).Started(), qPrintable((compositor).Error()))

} // namespace

class tst_Wayland : public QObject {
    Q_OBJECT
    QTemporaryDir m_runtime;

private slots:
    void initTestCase();
    void rings_data();
    void rings();
    void noCompositor();
    void frames_data();
    void frames();
};

void tst_Wayland::initTestCase()
{
    // The compositor's socket, apart from any real session's.
    QVERIFY(m_runtime.isValid());
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
}

void tst_Wayland::rings_data()
{
    QTest::addColumn<bool>("offered");
    QTest::addColumn<int>("rings");
    QTest::newRow("offered, once") << true << 1;
    QTest::newRow("offered, three times") << true << 3;
    QTest::newRow("not offered (weston, sway)") << false << 3;
}

void tst_Wayland::rings()
{
    QFETCH(bool, offered);
    QFETCH(int, rings);
    Compositor compositor(offered);
    START(compositor);
    {
        wayland::SystemBell bell(compositor.Socket().c_str());
        QCOMPARE(bell.Offered(), offered);
        for (int i = 0; i < rings; ++i)
            bell.Ring();
        QTRY_COMPARE(compositor.Rings(), offered ? rings : 0);
    }
    // Let go of with the bell.
    QTRY_COMPARE(compositor.Released(), offered ? 1 : 0);
}

void tst_Wayland::noCompositor()
{
    wayland::SystemBell bell("no-such-display");
    QVERIFY(!bell.Offered());
    bell.Ring(); // nothing, and no crash
    QVERIFY(!wayland::OffersFrames("no-such-display"));
}

void tst_Wayland::frames_data()
{
    QTest::addColumn<bool>("offersBell");
    QTest::addColumn<bool>("offersFrames");
    QTest::newRow("neither (weston)") << false << false;
    QTest::newRow("the bell alone (GNOME 48)") << true << false;
    QTest::newRow("frames alone (sway, KWin)") << false << true;
    QTest::newRow("both") << true << true;
}

void tst_Wayland::frames()
{
    QFETCH(bool, offersBell);
    QFETCH(bool, offersFrames);
    Compositor compositor(offersBell, offersFrames);
    START(compositor);
    QCOMPARE(wayland::OffersFrames(compositor.Socket().c_str()), offersFrames);
    // and the bell is found as before beside it
    const wayland::SystemBell bell(compositor.Socket().c_str());
    QCOMPARE(bell.Offered(), offersBell);
}

QTEST_GUILESS_MAIN(tst_Wayland)
#include "tst_wayland.moc"
