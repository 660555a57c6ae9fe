// The session bus check: the address lists as libdbus reads them, which bus
// is handed on for each way the buses answer, and the greeting itself
// against a real dbus-daemon and against sockets that answer wrong or not.
#include "platform/sessionbus.h"

#include <QElapsedTimer>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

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
    void AnswerOnce(const QByteArray &reply)
    {
        m_server = std::thread([this, reply] {
            const int client = accept(m_fd, nullptr, nullptr);
            if (client < 0)
                return;
            char buffer[256];
            if (!reply.isEmpty() && read(client, buffer, sizeof buffer) > 0)
                (void)!write(client, reply.constData(), size_t(reply.size()));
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
    QCOMPARE(int(sessionbus::Ask(addresses->front(), In(5000))), expected);
    daemon.kill();
    daemon.waitForFinished();
}

QTEST_GUILESS_MAIN(TestSessionBus)
#include "tst_sessionbus.moc"
