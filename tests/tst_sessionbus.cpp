// The session bus check: the address lists as libdbus reads them, which bus
// is handed on for each way the buses answer, and the greeting itself
// against a real dbus-daemon and against sockets that answer wrong or not.
#include "startup/sessionbus.h"

#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <optional>
#include <thread>

using sessionbus::Address;
using sessionbus::Answer;

Q_DECLARE_METATYPE(std::optional<std::string>)

namespace {

using Keys = QList<QPair<QByteArray, QByteArray>>;
using Answers = QMap<QByteArray, Answer>; // by an address's text

// A listening unix socket of the test's own at PATH.
class Listener {
public:
    explicit Listener(const QByteArray &path) : m_fd(socket(AF_UNIX, SOCK_STREAM, 0))
    {
        sockaddr_un where{};
        where.sun_family = AF_UNIX;
        std::memcpy(where.sun_path, path.constData(), size_t(path.size()));
        const auto length = socklen_t(offsetof(sockaddr_un, sun_path) + size_t(path.size()));
        m_ok = m_fd >= 0 && bind(m_fd, reinterpret_cast<const sockaddr *>(&where), length) == 0
               && listen(m_fd, 4) == 0;
    }
    ~Listener()
    {
        if (m_server.joinable()) {
            shutdown(m_fd, SHUT_RDWR);
            m_server.join();
        }
        close(m_fd);
    }
    Listener(const Listener &) = delete;
    Listener &operator=(const Listener &) = delete;
    bool Ok() const { return m_ok; }

    // Accepts one connection, reads what comes, writes REPLY and closes.
    void AnswerOnce(const QByteArray &reply) { Converse({reply}, false); }

    // Accepts one connection; for each of REPLIES reads what comes and
    // writes it, in two halves; then closes, or with HOLD keeps the connection, silent,
    // until the listener goes.
    void Converse(const QByteArrayList &replies, bool hold)
    {
        m_server = std::thread([this, replies, hold] {
            const int client = accept(m_fd, nullptr, nullptr);
            if (client < 0)
                return;
            for (const QByteArray &reply : replies) {
                char buffer[512];
                if (reply.isEmpty() || read(client, buffer, sizeof buffer) <= 0)
                    break;
                // In two writes, so that the client also reads a message
                // cut anywhere.
                const qsizetype half = reply.size() / 2;
                (void)!write(client, reply.constData(), size_t(half));
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                (void)!write(client, reply.constData() + half, size_t(reply.size() - half));
            }
            if (hold) {
                char buffer[512];
                while (read(client, buffer, sizeof buffer) > 0) {
                }
            }
            close(client);
        });
    }

private:
    int m_fd;
    bool m_ok = false;
    std::thread m_server;
};

sessionbus::Clock::time_point In(int milliseconds)
{
    return sessionbus::Clock::now() + std::chrono::milliseconds(milliseconds);
}

Address Unix(const std::string &key, const std::string &value)
{
    return {"unix:" + key + "=" + value, "unix", {{key, value}}};
}

// A message from the bus, written apart from the program's reading of it:
// TYPE 2 (a method return), 3 (an error) or 4 (a signal), answering
// REPLYSERIAL (0: none), with a string argument where TEXT is not null.
QByteArray BusMessage(bool bigEndian, char type, quint32 replySerial, const QByteArray &text)
{
    QByteArray m;
    const auto pad = [&m](int to) {
        while (m.size() % to != 0)
            m += '\0';
    };
    const auto u32 = [&m, bigEndian](quint32 v) {
        for (int i = 0; i < 4; ++i)
            m += char((v >> (8 * (bigEndian ? 3 - i : i))) & 0xFF);
    };
    const auto putAt = [&m, bigEndian](int at, quint32 v) {
        for (int i = 0; i < 4; ++i)
            m[at + i] = char((v >> (8 * (bigEndian ? 3 - i : i))) & 0xFF);
    };
    m += bigEndian ? 'B' : 'l';
    m += type;
    m += '\1'; // no reply expected
    m += '\1';
    u32(0); // body length, below
    u32(7); // its own serial
    u32(0); // fields' length, below
    // The sender, as a bus writes it (a string), then the reply serial.
    m += '\7';
    m += '\1';
    m += 's';
    m += '\0';
    u32(20);
    m += "org.freedesktop.DBus";
    m += '\0';
    if (replySerial != 0) {
        pad(8);
        m += '\5';
        m += '\1';
        m += 'u';
        m += '\0';
        u32(replySerial);
    }
    if (!text.isNull()) {
        pad(8);
        m += '\10'; // the signature: one string
        m += '\1';
        m += 'g';
        m += '\0';
        m += '\1';
        m += 's';
        m += '\0';
    }
    putAt(12, quint32(m.size() - 16));
    pad(8);
    if (!text.isNull()) {
        const int body = int(m.size());
        u32(quint32(text.size()));
        m += text;
        m += '\0';
        putAt(4, quint32(m.size() - body));
    }
    return m;
}

} // namespace

class TestSessionBus : public QObject {
    Q_OBJECT

private slots:
    void parseAddresses_data();
    void parseAddresses();
    void malformedAddresses_data();
    void malformedAddresses();
    void busToUse_data();
    void busToUse();
    void ask_data();
    void ask();
    void askRealBus_data();
    void askRealBus();
    void askAccessibility_data();
    void askAccessibility();
    void accessibilityBusToUse_data();
    void accessibilityBusToUse();
    void chooseChangesNothing();
};

void TestSessionBus::parseAddresses_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<QByteArrayList>("transports");
    QTest::addColumn<Keys>("firstKeys");

    QTest::newRow("a path") << QByteArray("unix:path=/run/user/1000/bus") << QByteArrayList{"unix"}
                            << Keys{{"path", "/run/user/1000/bus"}};
    QTest::newRow("escapes undone") << QByteArray("unix:path=/tmp/a%20b%2Cc%3d")
                                    << QByteArrayList{"unix"} << Keys{{"path", "/tmp/a b,c="}};
    QTest::newRow("abstract and guid")
        << QByteArray("unix:abstract=/tmp/dbus-x,guid=0123abcd") << QByteArrayList{"unix"}
        << Keys{{"abstract", "/tmp/dbus-x"}, {"guid", "0123abcd"}};
    QTest::newRow("a list, in order")
        << QByteArray("unix:path=/a;tcp:host=localhost,port=1;autolaunch:")
        << QByteArrayList{"unix", "tcp", "autolaunch"} << Keys{{"path", "/a"}};
    QTest::newRow("a trailing semicolon")
        << QByteArray("unix:path=/a;") << QByteArrayList{"unix"} << Keys{{"path", "/a"}};
    QTest::newRow("no keys") << QByteArray("autolaunch:") << QByteArrayList{"autolaunch"} << Keys{};
}

void TestSessionBus::parseAddresses()
{
    QFETCH(QByteArray, list);
    QFETCH(QByteArrayList, transports);
    QFETCH(Keys, firstKeys);
    const auto parsed = sessionbus::ParseAddresses(list.toStdString());
    QVERIFY(parsed.has_value());
    QByteArrayList gotTransports;
    for (const Address &address : *parsed)
        gotTransports << QByteArray::fromStdString(address.transport);
    QCOMPARE(gotTransports, transports);
    Keys gotKeys;
    for (const auto &[key, value] : parsed->front().keys)
        gotKeys << qMakePair(QByteArray::fromStdString(key), QByteArray::fromStdString(value));
    QCOMPARE(gotKeys, firstKeys);
    // Each entry keeps its text, to be handed on as written.
    QCOMPARE(QByteArray::fromStdString(parsed->front().text), list.split(';').front());
}

void TestSessionBus::malformedAddresses_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::newRow("empty") << QByteArray("");
    QTest::newRow("no colon") << QByteArray("unix");
    QTest::newRow("an empty first entry") << QByteArray(";unix:path=/a");
    QTest::newRow("a key without =") << QByteArray("unix:path");
    QTest::newRow("an empty key") << QByteArray("unix:=/a");
    QTest::newRow("a short escape") << QByteArray("unix:path=/a%2");
    QTest::newRow("a bad escape") << QByteArray("unix:path=/a%zz");
    QTest::newRow("a bad second entry") << QByteArray("unix:path=/a;tcp");
}

void TestSessionBus::malformedAddresses()
{
    QFETCH(QByteArray, list);
    QVERIFY(!sessionbus::ParseAddresses(list.toStdString()).has_value());
}

void TestSessionBus::busToUse_data()
{
    QTest::addColumn<QByteArray>("variable"); // null: unset
    QTest::addColumn<QByteArray>("userBus");
    QTest::addColumn<Answers>("answers");
    QTest::addColumn<std::optional<std::string>>("expected");
    QTest::addColumn<QByteArrayList>("asked");

    const std::optional<std::string> keep;
    const std::optional<std::string> none = std::string(sessionbus::NoBus);
    const QByteArray unset;
    const QByteArray a = "unix:path=/a";
    const QByteArray b = "unix:path=/b";
    const QByteArray user = "unix:path=/run/user/7/bus";

    QTest::newRow("a bus that answers is kept")
        << a << QByteArray() << Answers{{a, Answer::Answered}} << keep << QByteArrayList{a};
    QTest::newRow("a silent bus gives way to none")
        << a << QByteArray() << Answers{{a, Answer::Silent}} << none << QByteArrayList{a};
    QTest::newRow("a refusing bus fails at once anyway")
        << a << QByteArray() << Answers{{a, Answer::Refused}} << keep << QByteArrayList{a};
    QTest::newRow("past a silent one to one that answers")
        << a + ";" + b << QByteArray() << Answers{{a, Answer::Silent}, {b, Answer::Answered}}
        << std::optional<std::string>(b.toStdString()) << QByteArrayList{a, b};
    QTest::newRow("past a refusing one, libdbus gets there itself")
        << a + ";" + b << QByteArray() << Answers{{a, Answer::Refused}, {b, Answer::Answered}}
        << keep << QByteArrayList{a, b};
    QTest::newRow("the rest of the list after a silent one")
        << a + ";tcp:host=h,port=1;" + b << QByteArray() << Answers{{a, Answer::Silent}}
        << std::optional<std::string>("tcp:host=h,port=1;" + b.toStdString())
        << QByteArrayList{a, "tcp:host=h,port=1"};
    QTest::newRow("a first one that answers ends the search")
        << a + ";" + b << QByteArray() << Answers{{a, Answer::Answered}} << keep
        << QByteArrayList{a};
    QTest::newRow("a transport it cannot try is left to libdbus")
        << QByteArray("tcp:host=h,port=1") << QByteArray() << Answers{} << keep
        << QByteArrayList{"tcp:host=h,port=1"};
    QTest::newRow("silent, then refusing")
        << a + ";" + b << QByteArray() << Answers{{a, Answer::Silent}, {b, Answer::Refused}} << none
        << QByteArrayList{a, b};
    QTest::newRow("malformed: refused at once, nothing asked")
        << QByteArray("unix") << QByteArray() << Answers{} << keep << QByteArrayList{};
    QTest::newRow("unset, no user bus: none, never a launched one")
        << unset << QByteArray() << Answers{} << none << QByteArrayList{};
    QTest::newRow("unset, the user bus answers: libdbus finds it")
        << unset << QByteArray("/run/user/7/bus") << Answers{{user, Answer::Answered}} << keep
        << QByteArrayList{user};
    QTest::newRow("unset, the user bus is silent")
        << unset << QByteArray("/run/user/7/bus") << Answers{{user, Answer::Silent}} << none
        << QByteArrayList{user};
    QTest::newRow("unset, the user bus refuses")
        << unset << QByteArray("/run/user/7/bus") << Answers{{user, Answer::Refused}} << keep
        << QByteArrayList{user};
    QTest::newRow("unset, a user bus path that needs escapes")
        << unset << QByteArray("/tmp/a b,c/bus")
        << Answers{{"unix:path=/tmp/a%20b%2cc/bus", Answer::Silent}} << none
        << QByteArrayList{"unix:path=/tmp/a%20b%2cc/bus"};
}

void TestSessionBus::busToUse()
{
    QFETCH(QByteArray, variable);
    QFETCH(QByteArray, userBus);
    QFETCH(Answers, answers);
    QFETCH(std::optional<std::string>, expected);
    QFETCH(QByteArrayList, asked);

    QByteArrayList calls;
    QByteArrayList paths;
    const auto ask = [&](const Address &address) {
        const QByteArray text = QByteArray::fromStdString(address.text);
        calls << text;
        paths << QByteArray::fromStdString(address.Value("path"));
        return answers.value(text, Answer::Unknown);
    };
    const std::optional<std::string> got = sessionbus::SessionBusToUse(
        variable.isNull() ? nullptr : variable.constData(), userBus.toStdString(), ask);
    QCOMPARE(got.value_or("(kept)"), expected.value_or("(kept)"));
    QCOMPARE(calls, asked);
    // The user's bus is tried at its own path, whatever its escapes.
    if (!userBus.isEmpty())
        QCOMPARE(paths.front(), userBus);
}

void TestSessionBus::ask_data()
{
    QTest::addColumn<QByteArray>("reply"); // what the test's own server answers
    QTest::addColumn<bool>("serve");
    QTest::addColumn<int>("expected");

    QTest::newRow("takes the connection, never answers")
        << QByteArray() << false << int(Answer::Silent);
    QTest::newRow("rejects the authentication")
        << QByteArray("REJECTED DBUS_COOKIE_SHA1\r\n") << true << int(Answer::Refused);
    QTest::newRow("hangs up at once") << QByteArray() << true << int(Answer::Refused);
    QTest::newRow("accepts, then hangs up before Hello's answer")
        << QByteArray("OK 0123456789abcdef0123456789abcdef\r\n") << true << int(Answer::Refused);
}

void TestSessionBus::ask()
{
    QFETCH(QByteArray, reply);
    QFETCH(bool, serve);
    QFETCH(int, expected);
    QTemporaryDir dir;
    const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("bus")));
    Listener listener(path);
    QVERIFY(listener.Ok());
    if (serve)
        listener.AnswerOnce(reply);
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(int(sessionbus::Ask(Unix("path", path.toStdString()), In(300))), expected);
    // The deadline holds whatever the server does.
    QVERIFY2(timer.elapsed() < 1000, QByteArray::number(timer.elapsed()));
}

void TestSessionBus::askRealBus_data()
{
    QTest::addColumn<QString>("listen"); // dbus-daemon's --address; %1 is a folder of the test's
    QTest::addColumn<int>("expected");
    QTest::newRow("at a path") << QStringLiteral("unix:path=%1/bus") << int(Answer::Answered);
    QTest::newRow("at an abstract name")
        << QStringLiteral("unix:abstract=%1/bus") << int(Answer::Answered);
    QTest::newRow("gone: nothing at the path")
        << QStringLiteral("unix:path=%1/bus") << int(Answer::Refused);
}

void TestSessionBus::askRealBus()
{
    QFETCH(QString, listen);
    QFETCH(int, expected);
    QTemporaryDir dir;
    QProcess daemon;
    daemon.start(QStringLiteral("dbus-daemon"),
                 {QStringLiteral("--session"), QStringLiteral("--nofork"),
                  QStringLiteral("--print-address=1"),
                  QStringLiteral("--address=") + listen.arg(dir.path())});
    QVERIFY2(daemon.waitForStarted(), "dbus-daemon not found (Debian: dbus)");
    QTRY_VERIFY_WITH_TIMEOUT(daemon.canReadLine(), 10000);
    const QByteArray printed = daemon.readLine().trimmed();
    auto addresses = sessionbus::ParseAddresses(printed.toStdString());
    QVERIFY2(addresses.has_value(), printed.constData());
    if (expected == int(Answer::Refused)) {
        daemon.kill();
        daemon.waitForFinished();
        QFile::remove(dir.filePath(QStringLiteral("bus")));
    }
    sessionbus::Accessibility accessibility;
    QCOMPARE(int(sessionbus::Ask(addresses->front(), In(5000), &accessibility)), expected);
    // A bus of the test's own has no accessibility service, and starts none.
    QCOMPARE(int(accessibility.service),
             int(expected == int(Answer::Answered) ? sessionbus::Accessibility::Service::Absent
                                                   : sessionbus::Accessibility::Service::NotAsked));
    daemon.kill();
    daemon.waitForFinished();
}

void TestSessionBus::askAccessibility_data()
{
    using Service = sessionbus::Accessibility::Service;
    QTest::addColumn<QByteArrayList>("replies"); // after the authentication's OK
    QTest::addColumn<int>("service");
    QTest::addColumn<QByteArray>("address");

    const QByteArray a11y = "unix:path=/run/user/7/at-spi/bus_0,guid=0123456789abcdef";
    for (const bool big : {false, true}) {
        const QByteArray order = big ? " (big-endian)" : "";
        const QByteArray hello = BusMessage(big, 2, 1, ":1.7");
        const QByteArray acquired = BusMessage(big, 4, 0, ":1.7");
        QTest::newRow("names its bus" + order)
            << QByteArrayList{hello + acquired + BusMessage(big, 2, 2, a11y)} << int(Service::Named)
            << a11y;
        QTest::newRow("not running" + order)
            << QByteArrayList{hello + acquired + BusMessage(big, 3, 2, QByteArray())}
            << int(Service::Absent) << QByteArray();
        QTest::newRow("running and silent" + order)
            << QByteArrayList{hello + acquired} << int(Service::Silent) << QByteArray();
    }
    QTest::newRow("an answer to another call is not its answer")
        << QByteArrayList{BusMessage(false, 2, 1, ":1.7") + BusMessage(false, 2, 9, "unix:path=/x")}
        << int(Service::Silent) << QByteArray();
}

// The service on a bus of the test's own: the bus answers Hello in every
// row, and the service as the row says, within the deadline.
void TestSessionBus::askAccessibility()
{
    QFETCH(QByteArrayList, replies);
    QFETCH(int, service);
    QFETCH(QByteArray, address);
    QTemporaryDir dir;
    const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("bus")));
    Listener listener(path);
    QVERIFY(listener.Ok());
    listener.Converse(QByteArrayList{"OK 0123456789abcdef0123456789abcdef\r\n"} + replies, true);
    sessionbus::Accessibility accessibility;
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(int(sessionbus::Ask(Unix("path", path.toStdString()), In(300), &accessibility)),
             int(Answer::Answered));
    QVERIFY2(timer.elapsed() < 1000, QByteArray::number(timer.elapsed()));
    QCOMPARE(int(accessibility.service), service);
    QCOMPARE(QByteArray::fromStdString(accessibility.address), address);
}

void TestSessionBus::accessibilityBusToUse_data()
{
    using Service = sessionbus::Accessibility::Service;
    QTest::addColumn<QByteArray>("variable"); // null: unset
    QTest::addColumn<QByteArray>("onDisplay");
    QTest::addColumn<int>("service");
    QTest::addColumn<QByteArray>("serviceNames");
    QTest::addColumn<Answers>("answers");
    QTest::addColumn<std::optional<std::string>>("expected");
    QTest::addColumn<QByteArrayList>("asked");

    const std::optional<std::string> keep;
    const std::optional<std::string> none = std::string(sessionbus::NoBus);
    const QByteArray unset;
    const QByteArray a = "unix:path=/a";
    const QByteArray b = "unix:path=/b";
    const int named = int(Service::Named);

    QTest::newRow("the variable's bus answers: kept, the rest unasked")
        << a << b << int(Service::Silent) << QByteArray() << Answers{{a, Answer::Answered}} << keep
        << QByteArrayList{a};
    QTest::newRow("the variable's bus is silent")
        << a << QByteArray() << int(Service::NotAsked) << QByteArray()
        << Answers{{a, Answer::Silent}} << none << QByteArrayList{a};
    QTest::newRow("a silent service, nothing named")
        << unset << QByteArray() << int(Service::Silent) << QByteArray() << Answers{} << none
        << QByteArrayList{};
    QTest::newRow("no service, nothing named")
        << unset << QByteArray() << int(Service::Absent) << QByteArray() << Answers{} << keep
        << QByteArrayList{};
    QTest::newRow("the service names a bus that answers")
        << unset << QByteArray() << named << a << Answers{{a, Answer::Answered}} << keep
        << QByteArrayList{a};
    QTest::newRow("the service names a silent bus")
        << unset << QByteArray() << named << a << Answers{{a, Answer::Silent}} << none
        << QByteArrayList{a};
    QTest::newRow("the display names a silent bus")
        << unset << a << int(Service::Absent) << QByteArray() << Answers{{a, Answer::Silent}}
        << none << QByteArrayList{a};
    QTest::newRow("both name the same bus, which answers: asked once")
        << unset << a << named << a << Answers{{a, Answer::Answered}} << keep << QByteArrayList{a};
    QTest::newRow("the display's answers, the service's is silent")
        << unset << a << named << b << Answers{{a, Answer::Answered}, {b, Answer::Silent}} << none
        << QByteArrayList{a, b};
    QTest::newRow("the display's list: past a silent one to one that answers")
        << unset << a + ";" + b << int(Service::Absent) << QByteArray()
        << Answers{{a, Answer::Silent}, {b, Answer::Answered}}
        << std::optional<std::string>(b.toStdString()) << QByteArrayList{a, b};
    QTest::newRow("an empty variable is unset")
        << QByteArray("") << a << int(Service::Absent) << QByteArray()
        << Answers{{a, Answer::Silent}} << none << QByteArrayList{a};
}

void TestSessionBus::accessibilityBusToUse()
{
    QFETCH(QByteArray, variable);
    QFETCH(QByteArray, onDisplay);
    QFETCH(int, service);
    QFETCH(QByteArray, serviceNames);
    QFETCH(Answers, answers);
    QFETCH(std::optional<std::string>, expected);
    QFETCH(QByteArrayList, asked);

    QByteArrayList calls;
    const auto ask = [&](const Address &address) {
        const QByteArray text = QByteArray::fromStdString(address.text);
        calls << text;
        return answers.value(text, Answer::Unknown);
    };
    const sessionbus::Accessibility heard{sessionbus::Accessibility::Service(service),
                                          serviceNames.toStdString()};
    const std::optional<std::string> got = sessionbus::AccessibilityBusToUse(
        variable.isNull() ? nullptr : variable.constData(), onDisplay.toStdString(), heard, ask);
    QCOMPARE(got.value_or("(kept)"), expected.value_or("(kept)"));
    QCOMPARE(calls, asked);
}

// The check for a helper thread: it reads the environment and leaves it as
// it was, asks the display's bus once the session bus is done, and the
// variables are set only when asked to.
void TestSessionBus::chooseChangesNothing()
{
    QTemporaryDir runtime;
    QVERIFY(runtime.isValid());
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    qunsetenv("AT_SPI_BUS_ADDRESS");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path())); // no bus there
    int asked = 0;
    const sessionbus::Variables variables = sessionbus::ChooseBuses([&asked] {
        ++asked;
        return std::string();
    });
    QCOMPARE(asked, 1);
    QCOMPARE(variables.session, std::optional<std::string>(sessionbus::NoBus));
    QVERIFY(!variables.accessibility);
    QVERIFY(!qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"));
    QVERIFY(!qEnvironmentVariableIsSet("AT_SPI_BUS_ADDRESS"));
    sessionbus::SetVariables(variables);
    QCOMPARE(qgetenv("DBUS_SESSION_BUS_ADDRESS"), QByteArray(sessionbus::NoBus));
    QVERIFY(!qEnvironmentVariableIsSet("AT_SPI_BUS_ADDRESS"));
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
}

QTEST_GUILESS_MAIN(TestSessionBus)
#include "tst_sessionbus.moc"
