// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

// The start-up's choice of a platform from the environment, the program's
// arguments and the displays that answer: a Wayland display stands in as a
// socket the test listens on; X displays here are ones nobody serves.
#include "startup/displayprobe.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <optional>

namespace {

// A Unix socket that takes connections (and never answers them), as a
// Wayland compositor's does.
class ListeningSocket {
public:
    // Failure is not thrown: the descriptor stays or becomes -1, and the caller has to ask
    // Listening().
    explicit ListeningSocket(const QByteArray &path) : m_path(path)
    {
        // Zeroed, so that the path copied in below ends with a zero byte.
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // A path that exactly fills the field is refused too, as it would leave no room for the
        // closing zero.
        if (static_cast<std::size_t>(path.size()) >= sizeof address.sun_path)
            return;
        std::copy(path.begin(), path.end(), address.sun_path);
        m_socket = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // bind creates the socket's file, and after listen the kernel completes connections by
        // itself, up to the backlog, so nobody has to call accept.
        if (bind(m_socket, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0
            || listen(m_socket, 4) != 0) {
            close(m_socket);
            m_socket = -1;
        }
    }
    ~ListeningSocket()
    {
        if (m_socket >= 0) {
            close(m_socket);
            // Closing does not remove the file, and bind fails on a path that exists. choice()
            // listens on the same path for each row, so the file has to go.
            unlink(m_path.constData());
        }
    }
    // A copy would close the same descriptor and unlink the same path a second time.
    ListeningSocket(const ListeningSocket &) = delete;
    ListeningSocket &operator=(const ListeningSocket &) = delete;
    bool Listening() const { return m_socket >= 0; }

private:
    QByteArray m_path;
    int m_socket = -1;
};

using Environment = std::map<QByteArray, QByteArray>;

// The variables that the tests clear, and that cleanup() restores. One that a new row sets must be
// listed here, or it would leak into the rows after it.
const char *const Variables[] = {"DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "QT_QPA_PLATFORM",
                                 "XDG_RUNTIME_DIR"};

constexpr char OnWayland[] = "running on Wayland, where the compositor places the windows";
// "wayland-0" is the name tried when WAYLAND_DISPLAY is not set; the text in parentheses is the
// system's for a missing file.
constexpr char NoWayland0[] =
    "cannot connect to the Wayland display \"wayland-0\" (No such file or directory)";

} // namespace

class tst_DisplayProbe : public QObject {
    Q_OBJECT
    QTemporaryDir m_runtime;
    // The environment as the test program found it. No value means the variable was not set, which
    // is different from set but empty.
    std::map<QByteArray, std::optional<QByteArray>> m_saved;

private slots:
    // Qt Test calls this once before the tests, and cleanup() after each test function and each of
    // its rows.
    void initTestCase();
    void cleanup();
    void choice_data();
    void choice();
    void platformArgumentLeftToQt();
    void argumentsPassedOn();
};

void tst_DisplayProbe::initTestCase()
{
    // Without the folder there is nowhere to put the socket; a failure here keeps the tests from
    // running.
    QVERIFY(m_runtime.isValid());
    for (const char *name : Variables)
        m_saved[name] =
            qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt;
}

void tst_DisplayProbe::cleanup()
{
    for (const auto &[name, value] : m_saved) {
        // Putting back an empty string instead would leave a variable set that was not set before.
        if (value)
            qputenv(name.constData(), *value);
        else
            qunsetenv(name.constData());
    }
}

// In each row a compositor listens on "wl-test" in the runtime folder, while no X server answers,
// so rows that settle on X end in a failure. Where failure is not empty, choice() does not compare
// platform and note.
void tst_DisplayProbe::choice_data()
{
    QTest::addColumn<Environment>("environment"); // "@" stands for the runtime folder
    QTest::addColumn<QString>("platform");        // empty: left to Qt
    QTest::addColumn<QString>("note");
    QTest::addColumn<QString>("failure");
    const QByteArray x = ":7999"; // nobody's
    const QString cannotX = QStringLiteral("cannot open the X display \":7999\"");
    const QString wayland = QString::fromLatin1(OnWayland);

    QTest::newRow("nothing set")
        << Environment{{"XDG_RUNTIME_DIR", "@"}} << ""
        << ""
        << "no display (neither DISPLAY nor WAYLAND_DISPLAY is set); it needs an X11 or "
           "Wayland display";
    QTest::newRow("Wayland alone")
        << Environment{{"XDG_RUNTIME_DIR", "@"}, {"WAYLAND_DISPLAY", "wl-test"}} << "wayland"
        << "no X display (DISPLAY is not set): " + wayland << "";
    // A WAYLAND_DISPLAY that is a full path is used as it stands, so the missing runtime folder
    // does no harm.
    QTest::newRow("Wayland alone, by its full path")
        << Environment{{"XDG_RUNTIME_DIR", "/nonexistent"}, {"WAYLAND_DISPLAY", "@/wl-test"}}
        << "wayland"
        << "no X display (DISPLAY is not set): " + wayland << "";
    QTest::newRow("Wayland alone, nobody listening")
        << Environment{{"XDG_RUNTIME_DIR", "@"}, {"WAYLAND_DISPLAY", "wl-none"}} << "wayland"
        << ""
        << "cannot connect to the Wayland display \"wl-none\" (No such file or directory), and "
           "there is no X display (DISPLAY is not set)";
    // A bare name is looked up in the runtime folder, so without XDG_RUNTIME_DIR there is nothing
    // to connect to, although the socket exists.
    QTest::newRow("Wayland alone, no runtime folder")
        << Environment{{"WAYLAND_DISPLAY", "wl-test"}} << "wayland"
        << ""
        << "cannot connect to the Wayland display \"wl-test\" (XDG_RUNTIME_DIR is not set), and "
           "there is no X display (DISPLAY is not set)";
    // WAYLAND_SOCKET carries the number of a descriptor that is already connected. Nothing listens
    // on "wayland-0" here, so success shows that no display was looked up by name.
    QTest::newRow("a handed-down Wayland connection")
        << Environment{{"XDG_RUNTIME_DIR", "@"}, {"WAYLAND_SOCKET", "3"}} << "wayland"
        << "no X display (DISPLAY is not set): " + wayland << "";
    // X is preferred when both are set. Its failure is final: there is no falling back to Wayland,
    // though "wl-test" would answer.
    QTest::newRow("both, nothing asked: X, as ever")
        << Environment{{"XDG_RUNTIME_DIR", "@"}, {"WAYLAND_DISPLAY", "wl-test"}, {"DISPLAY", x}}
        << "xcb"
        << "" << cannotX;
    // The same displays as above, but Wayland is asked for by name, so it is used and no note is
    // given.
    QTest::newRow("wayland asked, both there") << Environment{{"XDG_RUNTIME_DIR", "@"},
                                                              {"WAYLAND_DISPLAY", "wl-test"},
                                                              {"DISPLAY", x},
                                                              {"QT_QPA_PLATFORM", "wayland"}}
                                               << "wayland"
                                               << ""
                                               << "";
    // The name is handed on exactly as asked, not shortened to "wayland".
    QTest::newRow("wayland-egl asked") << Environment{{"XDG_RUNTIME_DIR", "@"},
                                                      {"WAYLAND_DISPLAY", "wl-test"},
                                                      {"QT_QPA_PLATFORM", "wayland-egl"}}
                                       << "wayland-egl"
                                       << ""
                                       << "";
    // The list is tried in order: xcb drops out because DISPLAY is not set, then Wayland answers.
    // The note begins differently from the one given when nothing was asked.
    QTest::newRow("xcb;wayland asked, no X display")
        << Environment{{"XDG_RUNTIME_DIR", "@"},
                       {"WAYLAND_DISPLAY", "wl-test"},
                       {"QT_QPA_PLATFORM", "xcb;wayland"}}
        << "wayland"
        << "there is no X display (DISPLAY is not set): " + wayland << "";
    // "wl-test" is listening, but nothing names it, so the default name is tried and missed.
    QTest::newRow("wayland asked, neither there")
        << Environment{{"XDG_RUNTIME_DIR", "@"}, {"QT_QPA_PLATFORM", "wayland"}} << ""
        << ""
        << QString::fromLatin1(NoWayland0) + ", and there is no X display (DISPLAY is not set)";
    // Both were tried, and the failure gives both reasons in the order asked.
    QTest::newRow("wayland;xcb asked, an X display nobody serves")
        << Environment{{"XDG_RUNTIME_DIR", "@"}, {"QT_QPA_PLATFORM", "wayland;xcb"}, {"DISPLAY", x}}
        << ""
        << "" << QString::fromLatin1(NoWayland0) + ", and " + cannotX;
    QTest::newRow("xcb asked, an X display nobody serves")
        << Environment{{"XDG_RUNTIME_DIR", "@"}, {"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", x}} << ""
        << "" << cannotX;
    QTest::newRow("offscreen: Qt's own")
        << Environment{{"XDG_RUNTIME_DIR", "@"}, {"QT_QPA_PLATFORM", "offscreen"}} << ""
        << ""
        << "";
    // One name besides xcb and wayland leaves the whole list to Qt. No failure is reported, even
    // though no Wayland display is named here.
    QTest::newRow("a list with another platform: Qt's own")
        << Environment{{"XDG_RUNTIME_DIR", "@"}, {"QT_QPA_PLATFORM", "wayland;vnc"}} << ""
        << ""
        << "";
}

void tst_DisplayProbe::choice()
{
    // The alias matters to the macro: the comma in the map's full type would split its arguments.
    QFETCH(Environment, environment);
    QFETCH(QString, platform);
    QFETCH(QString, note);
    QFETCH(QString, failure);
    const QByteArray runtime = QFile::encodeName(m_runtime.path());
    // Must live until the probe has run; its destructor frees the path for the next row.
    const ListeningSocket compositor(runtime + "/wl-test");
    QVERIFY(compositor.Listening());
    // Starts each row from nothing, so that the displays of the session running the test cannot
    // change the outcome.
    for (const char *name : Variables)
        qunsetenv(name);
    // Taken by value, because replace() changes the bytes in place and the loop at the end needs
    // the "@" again. With a runtime folder /tmp/a, "@/wl-test" becomes "/tmp/a/wl-test".
    for (auto [name, value] : environment)
        qputenv(name.constData(), value.replace('@', runtime));

    // An array, since argv wants writable characters and a string literal is not writable.
    char name[] = "duravari";
    char *argv[] = {name, nullptr};
    const display::Probe probe(1, argv);
    QCOMPARE(QString::fromStdString(probe.Failure()), failure);
    if (failure.isEmpty()) {
        QCOMPARE(QString::fromStdString(probe.Platform()), platform);
        QCOMPARE(QString::fromStdString(probe.Note()), note);
    }
    // The platform goes to Qt as its last argument, never through the
    // environment, which helper threads read meanwhile.
    display::ArgumentList arguments = probe.QtArguments();
    QStringList given;
    for (int i = 0; i < arguments.Count(); ++i)
        given << QString::fromLocal8Bit(arguments.Values()[i]);
    if (!failure.isEmpty())
        return; // the program ends there
    // With nothing chosen Qt gets the program's name alone; with "xcb" or "wayland" chosen, the
    // option and its value follow it.
    const QStringList expected =
        platform.isEmpty()
            ? QStringList{QStringLiteral("duravari")}
            : QStringList{QStringLiteral("duravari"), QStringLiteral("-platform"), platform};
    QCOMPARE(given, expected);
    // The probe must leave the row's variables as they were set. Variables that the row does not
    // set are not checked.
    for (auto [name, value] : environment)
        QCOMPARE(qgetenv(name.constData()), value.replace('@', runtime));
}

void tst_DisplayProbe::platformArgumentLeftToQt()
{
    // With no display named, a start without arguments would fail. The -platform argument alone
    // makes the probe step back: no failure, no choice, no note.
    for (const char *name : Variables)
        qunsetenv(name);
    char name[] = "duravari";
    char option[] = "-platform";
    char value[] = "offscreen";
    char *argv[] = {name, option, value, nullptr};
    const display::Probe probe(3, argv);
    QVERIFY(probe.Failure().empty());
    QVERIFY(probe.Platform().empty());
    QVERIFY(probe.Note().empty());
}

void tst_DisplayProbe::argumentsPassedOn()
{
    for (const char *name : Variables)
        qunsetenv(name);
    // Leaves the platform to Qt, so no -platform pair is added and the count stays at 3.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    char name[] = "duravari";
    char option[] = "-style";
    char value[] = "fusion";
    char *argv[] = {name, option, value, nullptr};
    const display::Probe probe(3, argv);
    display::ArgumentList arguments = probe.QtArguments();
    QCOMPARE(arguments.Count(), 3);
    // Comparing with a QByteArray compares the characters; two plain pointers would not show that
    // the text is the same.
    QCOMPARE(arguments.Values()[1], QByteArray("-style"));
    QCOMPARE(arguments.Values()[2], QByteArray("fusion"));
    // The list ends with a null pointer that Count() leaves out, as the argv of main does.
    QCOMPARE(arguments.Values()[3], nullptr);
}

// A QCoreApplication loads no platform plugin, so the tests can change these variables and run
// where there is no display.
QTEST_GUILESS_MAIN(tst_DisplayProbe)
#include "tst_displayprobe.moc"
