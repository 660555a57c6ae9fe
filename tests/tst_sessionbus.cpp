// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

// The session bus check: the address lists as libdbus reads them, which bus
// is handed on for each way the buses answer, and the greeting itself
// against a real dbus-daemon and against sockets that answer wrong or not.
#include "startup/sessionbus.h"

#include <QElapsedTimer>
#include <QMap>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <future>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

using sessionbus::Address;
using sessionbus::Answer;

// The data tables carry this type in their "expected" columns, and QTest stores and fetches each
// cell through the metatype system.
Q_DECLARE_METATYPE(std::optional<std::string>)

namespace {

using Keys = QList<QPair<QByteArray, QByteArray>>;
using Answers = QMap<QByteArray, Answer>; // by an address's text

// What the test's own bus says: `auth` to each AUTH line (to the fd
// negotiation, agreement), then after BEGIN `messages`, in two writes so
// that the client also reads a message cut anywhere, then `endless` again
// and again until the client goes; `hold` keeps the connection after,
// silent, until then (else it is closed). Empty `auth`: nothing said.
// An `auth` without a line end goes on for ever.
struct Script {
    // The defaults make Script{} a server that reads the AUTH line and then keeps the connection
    // open without a word. Script{AuthOk, {}, {}, false} accepts the client, sends nothing after
    // BEGIN and closes.
    Script(QByteArray auth = {}, QByteArray messages = {}, QByteArray endless = {},
           bool hold = true)
        : auth(std::move(auth)), messages(std::move(messages)), endless(std::move(endless)),
          hold(hold)
    {
    }
    QByteArray auth;
    QByteArray messages;
    QByteArray endless;
    bool hold;
};

// A listening unix socket of the test's own at PATH.
class Listener {
public:
    // Only listens. Until Converse runs nobody accepts, yet the kernel completes connects into the
    // backlog, so a client sees a bus that takes its connection and stays silent.
    explicit Listener(const QByteArray &path) : m_fd(socket(AF_UNIX, SOCK_STREAM, 0))
    {
        sockaddr_un where{};
        where.sun_family = AF_UNIX;
        std::memcpy(where.sun_path, path.constData(), size_t(path.size()));
        // Counts the family and the path's own bytes, without a closing NUL: a path of 20 bytes
        // gives 2 + 20 = 22 on Linux.
        const auto length = socklen_t(offsetof(sockaddr_un, sun_path) + size_t(path.size()));
        // Each call runs only if the one before it worked, so m_ok means the socket is listening.
        // The backlog of 4 is what lets fullBacklog fill the queue with a few connections.
        m_ok = m_fd >= 0 && bind(m_fd, reinterpret_cast<const sockaddr *>(&where), length) == 0
               && listen(m_fd, 4) == 0;
    }
    // The server thread may be blocked in accept, read or send. The shutdowns make those calls
    // return, the join waits for the thread to leave, and only then is the listening descriptor
    // closed, so that the thread never uses a number that has been closed or given out again.
    // Without Converse there is no thread and only the close is left.
    ~Listener()
    {
        if (m_server.joinable()) {
            shutdown(m_fd, SHUT_RDWR);
            if (const int client = m_client.load(); client >= 0)
                shutdown(client, SHUT_RDWR); // ends a write the client no longer reads
            m_server.join();
        }
        close(m_fd);
    }
    // The object owns a descriptor and a running thread that uses `this`, so a copy would close
    // the socket twice.
    Listener(const Listener &) = delete;
    Listener &operator=(const Listener &) = delete;
    bool Ok() const { return m_ok; }

    // Accepts one connection and speaks SCRIPT on it.
    void Converse(const Script &script)
    {
        // The script is captured by value because the thread outlives this call. Call Converse at
        // most once for each Listener: assigning to a std::thread that is still joinable ends the
        // program.
        m_server = std::thread([this, script] {
            // A connection that goes without a word (the check's look at
            // whether the bus takes connections at all) is not the one.
            bool heard = false;
            // A connection that closes without sending leaves `heard` false and the loop accepts
            // the next one. After one that spoke the thread ends, and later connections stay in
            // the backlog.
            while (!heard) {
                const int client = accept(m_fd, nullptr, nullptr);
                if (client < 0)
                    return;
                // Published before any talking, so that the destructor can shut down a connection
                // on which the thread is blocked.
                m_client = client;
                heard = Speak(client, script);
                if (heard && script.hold) {
                    char buffer[512];
                    // Reads and drops whatever the client still sends. The loop ends when the
                    // client closes its side or the destructor shuts the connection down.
                    while (read(client, buffer, sizeof buffer) > 0) {
                    }
                }
                // Cleared before the close, so that the destructor does not take up a number the
                // system may already have reused.
                m_client = -1;
                close(client);
            }
        });
    }

private:
    static bool Send(int client, const QByteArray &bytes)
    {
        // MSG_NOSIGNAL turns a write to a client that has gone into an error; without it SIGPIPE
        // would end the whole test program. A short or failed write gives false, which is also
        // what ends the endless loops in Speak.
        return send(client, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL)
               == ssize_t(bytes.size());
    }
    // Whether the client said anything.
    static bool Speak(int client, const Script &script)
    {
        // Bytes received and not yet used up as lines; one read may bring part of a line or
        // several lines.
        QByteArray got;
        bool heard = false;
        for (;;) {
            // Lines already in the buffer are dealt with before the next read. If AUTH,
            // NEGOTIATE_UNIX_FD and BEGIN arrive together, they take three rounds of the loop and
            // no further read, which could otherwise block for ever.
            const qsizetype end = got.indexOf("\r\n");
            if (end < 0) {
                char buffer[512];
                const ssize_t n = read(client, buffer, sizeof buffer);
                // The client closed, the read failed or the destructor shut the connection down.
                // The result is false only if not one byte came before that, which sends Converse
                // back to accept.
                if (n <= 0)
                    return heard;
                heard = true;
                got.append(buffer, qsizetype(n));
                continue;
            }
            QByteArray line = got.left(end);
            got.remove(0, end + 2);
            // A D-Bus client sends a zero byte ahead of its first command. Left in place it would
            // hide the "AUTH " prefix and the line would go unanswered.
            while (line.startsWith('\0'))
                line.remove(0, 1);
            if (line.startsWith("AUTH ")) {
                // Returning true hands over to Converse, where `hold` decides between silence and
                // hanging up.
                if (script.auth.isEmpty())
                    return true;
                // A reply ending in "\r\n" is sent once, since the second condition then fails. A
                // reply without it is sent again until a write fails.
                while (Send(client, script.auth) && !script.auth.endsWith("\r\n")) {
                }
            } else if (line == "NEGOTIATE_UNIX_FD") {
                // A client that asks for descriptor passing waits for a yes or no before it sends
                // BEGIN, so this line is needed to reach the messages.
                Send(client, "AGREE_UNIX_FD\r\n");
            } else if (line == "BEGIN") {
                // After BEGIN the stream carries binary messages and no more lines, so nothing the
                // client sends from here on is parsed. For 73 bytes the writes are 36 and 37
                // bytes; for none or one, `half` is 0 and the first write is skipped.
                const qsizetype half = script.messages.size() / 2;
                if (half > 0) {
                    Send(client, script.messages.left(half));
                    // Gives the client time to read the first half by itself; without the pause
                    // both writes could arrive in one read. It comes out of the 300 ms the tests
                    // allow.
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
                }
                Send(client, script.messages.mid(half));
                // Repeats until the client closes or the destructor shuts the connection down,
                // either of which makes Send fail.
                while (!script.endless.isEmpty() && Send(client, script.endless)) {
                }
                return true;
            }
        }
    }

    int m_fd;
    bool m_ok = false;
    // The connection now being served, or -1. It is atomic because the server thread writes it
    // while the destructor reads it on the test's thread.
    std::atomic<int> m_client = -1;
    std::thread m_server;
};

// Turns a duration into the point in time Ask takes as its deadline, counted from this call. Call
// it in the argument list itself, so that set-up time is not taken off.
sessionbus::Clock::time_point In(int milliseconds)
{
    return sessionbus::Clock::now() + std::chrono::milliseconds(milliseconds);
}

// VALUE goes in unescaped, so it must not hold characters the address syntax uses, such as ',' or
// '%'. A list that does not parse makes value() throw. The entry is returned as a copy, because
// the parsed list is a temporary.
Address Unix(const std::string &key, const std::string &value)
{
    return sessionbus::ParseAddresses("unix:" + key + "=" + value).value().front();
}

// The server's acceptance: OK and a GUID of 32 hex digits. The line end matters here, as Speak
// would repeat a reply without one for ever.
const QByteArray AuthOk = "OK 0123456789abcdef0123456789abcdef\r\n";

// BYTES with the 32-bit number at AT set to VALUE, little-endian.
QByteArray With(QByteArray bytes, int at, quint32 value)
{
    // The lowest byte goes first: With(m, 4, 0xFFFFFFF0) writes F0 FF FF FF to bytes 4 to 7. It is
    // meant for messages built with bigEndian false, and AT + 4 must not pass the end.
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = char((value >> (8 * i)) & 0xFF);
    return bytes;
}

// A message from the bus, written apart from the program's reading of it:
// TYPE 2 (a method return), 3 (an error) or 4 (a signal), answering
// REPLYSERIAL (0: none), with a string argument where TEXT is not null.
QByteArray BusMessage(bool bigEndian, char type, quint32 replySerial, const QByteArray &text)
{
    // Built front to back: 16 fixed bytes, the header fields, padding to 8, then the body. The two
    // lengths are written as 0 and filled in once known. BusMessage(false, 2, 1, ":1.7") has
    // fields from 16 to 63, so their length is 47; the body starts at 64 and is 4 + 4 + 1 = 9
    // bytes, 73 in all.
    QByteArray m;
    // Alignment counts from the start of this message, which is why each message is built in an
    // array of its own and only then joined to others.
    const auto pad = [&m](int to) {
        while (m.size() % to != 0)
            m += '\0';
    };
    // For big-endian the first byte takes shift 24, for little-endian shift 0. It adds no padding,
    // so the caller must already be at a multiple of 4.
    const auto u32 = [&m, bigEndian](quint32 v) {
        for (int i = 0; i < 4; ++i)
            m += char((v >> (8 * (bigEndian ? 3 - i : i))) & 0xFF);
    };
    const auto putAt = [&m, bigEndian](int at, quint32 v) {
        for (int i = 0; i < 4; ++i)
            m[at + i] = char((v >> (8 * (bigEndian ? 3 - i : i))) & 0xFF);
    };
    // A header field: its code, a one-type signature, the value.
    const auto field = [&](char code, char fieldType, const QByteArray &value) {
        // Every header field starts at a multiple of 8. The four bytes of code and signature that
        // follow put the value at a multiple of 4, as a 32-bit number needs.
        pad(8);
        m += code;
        m += '\1';
        m += fieldType;
        m += '\0';
        // A number is passed in as decimal text, so that one parameter serves for both kinds of
        // value.
        if (fieldType == 'u') {
            u32(value.toUInt());
            return;
        }
        // The length leaves out the closing zero byte: "org.freedesktop.DBus" is written as 20 and
        // then takes 21 bytes. Object paths ('o') are laid out like strings.
        u32(quint32(value.size()));
        m += value;
        m += '\0';
    };
    m += bigEndian ? 'B' : 'l';
    m += type;
    m += '\1'; // no reply expected
    // The protocol version.
    m += '\1';
    // Stays 0 for a message without a body.
    u32(0); // body length, below
    u32(7); // its own serial
    u32(0); // fields' length, below
    // The sender first, as a bus writes it, then what the type needs.
    field('\7', 's', "org.freedesktop.DBus");
    // Ties the answer to a call by that call's serial. In these tests Hello is call 1 and the
    // question about the accessibility service call 2.
    if (replySerial != 0)
        field('\5', 'u', QByteArray::number(replySerial));
    if (type == 3)
        field('\4', 's', "org.freedesktop.DBus.Error.NameHasNoOwner");
    // The D-Bus specification requires path, interface and member in a signal.
    if (type == 4) {
        field('\1', 'o', "/org/freedesktop/DBus");
        field('\2', 's', "org.freedesktop.DBus");
        field('\3', 's', "NameAcquired");
    }
    // Null and empty differ here: QByteArray() leaves out signature and body, while "" would give
    // a body holding an empty string.
    if (!text.isNull()) {
        pad(8);
        // Octal 10, field code 8. This field is written by hand because a signature's length is a
        // single byte, not the 32-bit number that `field` writes.
        m += '\10'; // the signature: one string
        m += '\1';
        m += 'g';
        m += '\0';
        m += '\1';
        m += 's';
        m += '\0';
    }
    // Must come before the padding below, which belongs to the header but is not counted in the
    // fields' length.
    putAt(12, quint32(m.size() - 16));
    pad(8);
    if (!text.isNull()) {
        const int body = int(m.size());
        u32(quint32(text.size()));
        m += text;
        m += '\0';
        // Counted from the body's start, so neither the header nor its padding is included.
        putAt(4, quint32(m.size() - body));
    }
    return m;
}

} // namespace

// Placed after the unnamed namespace closes, because the macro specialises a Qt template and has
// to stand at global scope.
Q_DECLARE_METATYPE(Script)

class TestSessionBus : public QObject {
    Q_OBJECT

private slots:
    // QTest pairs these by name: it runs a _data slot first and then the test of the same name
    // once for each row. A slot without a _data partner runs once.
    void parseAddresses_data();
    void parseAddresses();
    void malformedAddresses_data();
    void malformedAddresses();
    void busToUse_data();
    void busToUse();
    void ask_data();
    void ask();
    void hostileReplies_data();
    void hostileReplies();
    void fullBacklog();
    void askRealBus_data();
    void askRealBus();
    void askAccessibility_data();
    void askAccessibility();
    void accessibilityBusToUse_data();
    void accessibilityBusToUse();
    void busesToUse();
};

void TestSessionBus::parseAddresses_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<QByteArrayList>("transports");
    // Keys expected in the first entry only. An empty value means the key must read as absent
    // there.
    QTest::addColumn<Keys>("firstKeys");

    QTest::newRow("a path") << QByteArray("unix:path=/run/user/1000/bus") << QByteArrayList{"unix"}
                            << Keys{{"path", "/run/user/1000/bus"}};
    // Hex digits of either case are accepted, and an escaped ',' or '=' is part of the value
    // instead of splitting it.
    QTest::newRow("escapes undone") << QByteArray("unix:path=/tmp/a%20b%2Cc%3d")
                                    << QByteArrayList{"unix"} << Keys{{"path", "/tmp/a b,c="}};
    QTest::newRow("abstract and guid")
        << QByteArray("unix:abstract=/tmp/dbus-x,guid=0123abcd") << QByteArrayList{"unix"}
        << Keys{{"abstract", "/tmp/dbus-x"}, {"guid", "0123abcd"}};
    // The "host" key belongs to the second entry; expecting "" for it in the first shows that keys
    // do not leak between entries.
    QTest::newRow("a list, in order")
        << QByteArray("unix:path=/a;tcp:host=localhost,port=1;autolaunch:")
        << QByteArrayList{"unix", "tcp", "autolaunch"} << Keys{{"path", "/a"}, {"host", ""}};
    // The end after the last ';' must not count as an empty entry, though an empty entry at the
    // front is malformed (see malformedAddresses).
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
    // Needed before the dereferences below: a failed QVERIFY returns from the test.
    QVERIFY(parsed.has_value());
    QByteArrayList gotTransports;
    for (const Address &address : *parsed)
        gotTransports << QByteArray::fromStdString(address.transport);
    QCOMPARE(gotTransports, transports);
    for (const auto &[key, value] : firstKeys)
        QCOMPARE(QByteArray::fromStdString(parsed->front().Value(key.toStdString())), value);
    // No row gives its first entry a port, so this checks that a missing key reads as an empty
    // string.
    QCOMPARE(parsed->front().Value("port"), std::string());
    // Each entry keeps its text, to be handed on as written.
    QCOMPARE(QByteArray::fromStdString(parsed->front().text), list.split(';').front());
}

void TestSessionBus::malformedAddresses_data()
{
    QTest::addColumn<QByteArray>("list");
    // An empty list is an error, not a list of no entries.
    QTest::newRow("empty") << QByteArray("");
    QTest::newRow("no colon") << QByteArray("unix");
    QTest::newRow("an empty first entry") << QByteArray(";unix:path=/a");
    QTest::newRow("a key without =") << QByteArray("unix:path");
    QTest::newRow("an empty key") << QByteArray("unix:=/a");
    QTest::newRow("a short escape") << QByteArray("unix:path=/a%2");
    QTest::newRow("a bad escape") << QByteArray("unix:path=/a%zz");
    // One bad entry spoils the whole list, even behind a good one.
    QTest::newRow("a bad second entry") << QByteArray("unix:path=/a;tcp");
}

void TestSessionBus::malformedAddresses()
{
    QFETCH(QByteArray, list);
    QVERIFY(!sessionbus::ParseAddresses(list.toStdString()).has_value());
}

// An empty `expected` means the setting is left as it is, NoBus means no bus at all, and other
// text is a shortened list to hand on. `asked` gives the exact addresses and order in which the
// buses are tried. An address missing from `answers` answers Unknown.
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
    // libdbus would stall on the silent entry, so the list handed on must start after it.
    QTest::newRow("past a silent one to one that answers")
        << a + ";" + b << QByteArray() << Answers{{a, Answer::Silent}, {b, Answer::Answered}}
        << std::optional<std::string>(b.toStdString()) << QByteArrayList{a, b};
    // A refusal costs no waiting, so the list can stay whole although its first entry is of no
    // use.
    QTest::newRow("past a refusing one, libdbus gets there itself")
        << a + ";" + b << QByteArray() << Answers{{a, Answer::Refused}, {b, Answer::Answered}}
        << keep << QByteArrayList{a, b};
    // The tcp entry has no answer listed and so comes back Unknown, which ends the search. The
    // result starts at that entry and still carries /b, which is never asked.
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
    // After the silent entry only a refusing one is left, so there is nothing worth handing on.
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
    // The space becomes %20 and the comma %2c in the address text, and the key the fake answers
    // under must match that spelling exactly.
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
    // Stands in for sessionbus::Ask, so no socket is opened here; it records each address and
    // looks its answer up in the row.
    const auto ask = [&](const Address &address) {
        const QByteArray text = QByteArray::fromStdString(address.text);
        calls << text;
        paths << QByteArray::fromStdString(address.Value("path"));
        return answers.value(text, Answer::Unknown);
    };
    // A null QByteArray is passed on as a null pointer, the way getenv reports an unset variable.
    const std::optional<std::string> got = sessionbus::SessionBusToUse(
        variable.isNull() ? nullptr : variable.constData(), userBus.toStdString(), ask);
    // "(kept)" stands for an empty optional, so that a failure prints readable text on both sides.
    QCOMPARE(got.value_or("(kept)"), expected.value_or("(kept)"));
    // Compares order and number too, so an address asked twice or needlessly fails the row.
    QCOMPARE(calls, asked);
    // The user's bus is tried at its own path, whatever its escapes.
    if (!userBus.isEmpty())
        QCOMPARE(paths.front(), userBus);
}

void TestSessionBus::ask_data()
{
    QTest::addColumn<Script>("script"); // what the test's own server says
    // False leaves the connection in the listener's backlog: it is taken by the kernel but nobody
    // reads or answers.
    QTest::addColumn<bool>("serve");
    QTest::addColumn<int>("expected");

    QTest::newRow("takes the connection, never answers")
        << Script{} << false << int(Answer::Silent);
    QTest::newRow("rejects the authentication")
        << Script{"REJECTED DBUS_COOKIE_SHA1\r\n", {}, {}, false} << true << int(Answer::Refused);
    // The server closes as soon as it has read the AUTH line, so the client did get a connection
    // and part of the exchange.
    QTest::newRow("hangs up at once") << Script{{}, {}, {}, false} << true << int(Answer::Refused);
    QTest::newRow("accepts, then hangs up before Hello's answer")
        << Script{AuthOk, {}, {}, false} << true << int(Answer::Refused);
}

void TestSessionBus::ask()
{
    QFETCH(Script, script);
    QFETCH(bool, serve);
    QFETCH(int, expected);
    QTemporaryDir dir;
    const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("bus")));
    // Declared after `dir`, so the socket is closed before the folder around it is removed.
    Listener listener(path);
    QVERIFY(listener.Ok());
    if (serve)
        listener.Converse(script);
    QElapsedTimer timer;
    timer.start();
    // `listener` stays alive through the call; a server thread still holding the connection ends
    // only with its destructor.
    QCOMPARE(int(sessionbus::Ask(Unix("path", path.toStdString()), In(300))), expected);
    // The deadline holds whatever the server does.
    QVERIFY2(timer.elapsed() < 1000, QByteArray::number(timer.elapsed()));
}

// `service` stays NotAsked wherever Hello gets no good answer, because the service is asked only
// after that. Broken bytes in Hello's own answer make the bus Refused; broken bytes after a good
// answer leave it Answered.
void TestSessionBus::hostileReplies_data()
{
    using Service = sessionbus::Accessibility::Service;
    QTest::addColumn<Script>("script");
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("service");

    const int refused = int(Answer::Refused);
    const int silent = int(Answer::Silent);
    const int answered = int(Answer::Answered);
    const QByteArray hello = BusMessage(false, 2, 1, ":1.7");
    const QByteArray acquired = BusMessage(false, 4, 0, ":1.7");
    const QByteArray named = BusMessage(false, 2, 2, "unix:path=/run/user/7/at-spi/bus_0");
    // The sender's length (the first header field's string) at 0xFFFFFFF7:
    // 4 + length + 1 wraps a 32-bit size_t back to where it started.
    const QByteArray wrapping = With(acquired, 20, 0xFFFFFFF7);
    // Every length at its largest, and sums of them past 2^32.
    const QByteArray largest = With(With(hello, 4, 0xFFFFFFFF), 12, 0xFFFFFFFF);
    // 0xFFFFFFF0 + 0x7FFFFFF0 is 0x17FFFFFE0, which 32 bits would cut down to 0x7FFFFFE0.
    const QByteArray past32 = With(With(named, 4, 0xFFFFFFF0), 12, 0x7FFFFFF0);
    // A signature field (code 8) whose length byte says 255.
    QByteArray longSignature = named;
    // The match starts at the field's code; four bytes on, past code, 1, 'g' and zero, stands the
    // signature's own length, which was 1.
    longSignature[longSignature.indexOf("\10\1g\0") + 4] = char(0xFF);
    // Big-endian marked, little-endian written: every length read wrong.
    QByteArray wrongOrder = hello;
    // The body length 9 then reads as 0x09000000, about 151 million bytes.
    wrongOrder[0] = 'B';
    QByteArray noOrder = hello;
    noOrder[0] = 'X';

    QTest::newRow("never answers the authentication")
        << Script{} << silent << int(Service::NotAsked);
    QTest::newRow("answers the authentication, not Hello")
        << Script{AuthOk, {}} << silent << int(Service::NotAsked);
    QTest::newRow("answers Hello, not the service")
        << Script{AuthOk, hello + acquired} << answered << int(Service::Silent);
    // Offset 20 holds the sender's length because `field` puts the sender first: the field starts
    // at 16 and its four leading bytes end at 19. In 32 bits 20 + 4 + 0xFFFFFFF7 + 1 comes out as
    // 16, the field's own start, so a reader that trusted it would go round in circles.
    QTest::newRow("Hello's answer with a length that wraps 32 bits")
        << Script{AuthOk, With(hello, 20, 0xFFFFFFF7)} << refused << int(Service::NotAsked);
    // A good answer from the service follows the broken message. It must not count, since after a
    // wrong length there is no telling where the next message begins.
    QTest::newRow("after Hello, a length that wraps 32 bits")
        << Script{AuthOk, hello + wrapping + named} << answered << int(Service::NotAsked);
    QTest::newRow("Hello's answer with every length at its largest")
        << Script{AuthOk, largest} << refused << int(Service::NotAsked);
    QTest::newRow("the service's answer with lengths past 2^32 together")
        << Script{AuthOk, hello + past32} << answered << int(Service::NotAsked);
    QTest::newRow("the service's answer with a signature past its field")
        << Script{AuthOk, hello + longSignature} << answered << int(Service::NotAsked);
    // Twenty bytes are the 16 fixed ones and the start of the first field, so the lengths are
    // known but the message never completes. This row and the next differ only in `hold`: hanging
    // up is a refusal, waiting is silence.
    QTest::newRow("Hello's answer cut short, then hung up")
        << Script{AuthOk, hello.left(20), {}, false} << refused << int(Service::NotAsked);
    QTest::newRow("Hello's answer cut short, then silent")
        << Script{AuthOk, hello.left(20)} << silent << int(Service::NotAsked);
    // Lacking its last 3 bytes the answer is incomplete, not malformed, so the service counts as
    // silent.
    QTest::newRow("the service's answer cut short, then silent")
        << Script{AuthOk, hello + named.left(named.size() - 3)} << answered << int(Service::Silent);
    QTest::newRow("big-endian marked, little-endian written")
        << Script{AuthOk, wrongOrder} << refused << int(Service::NotAsked);
    QTest::newRow("no byte order") << Script{AuthOk, noOrder} << refused << int(Service::NotAsked);
    QTest::newRow("garbage after the authentication")
        << Script{AuthOk, QByteArray(64, '\xA5')} << refused << int(Service::NotAsked);
    // There is no line end, so Speak sends these bytes again and again. Bytes keep coming, yet no
    // verdict on the authentication ever does.
    QTest::newRow("an endless authentication line")
        << Script{QByteArray(4096, 'O')} << refused << int(Service::NotAsked);
    // Every signal is well formed and data never stops arriving, so only an overall deadline ends
    // this, not a limit on each read.
    QTest::newRow("endless signals, and no answer to Hello")
        << Script{AuthOk, {}, acquired} << silent << int(Service::NotAsked);
    QTest::newRow("Hello answered, then endless signals")
        << Script{AuthOk, hello, acquired} << answered << int(Service::Silent);
}

// Whatever a bus says, the check ends within its deadline, and what it
// makes of the bus is what libdbus in Qt would meet: a stall (Silent), a
// failure at once (Refused), or a bus that works.
void TestSessionBus::hostileReplies()
{
    QFETCH(Script, script);
    QFETCH(int, expected);
    QFETCH(int, service);
    QTemporaryDir dir;
    const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("bus")));
    Listener listener(path);
    QVERIFY(listener.Ok());
    listener.Converse(script);
    // Passing this to Ask makes it go on to the accessibility service once Hello is answered.
    sessionbus::Accessibility accessibility;
    QElapsedTimer timer;
    timer.start();
    const Answer answer =
        sessionbus::Ask(Unix("path", path.toStdString()), In(300), &accessibility);
    QVERIFY2(timer.elapsed() < 1000, QByteArray::number(timer.elapsed()));
    QCOMPARE(int(answer), expected);
    QCOMPARE(int(accessibility.service), service);
}

// A bus that has stopped taking connections, its backlog full: a blocking
// connect, as libdbus makes, would wait for a place for ever.
void TestSessionBus::fullBacklog()
{
    // The destructor of a future from std::async waits for its task. Declared first, it is
    // destroyed after the listener even when a check below returns early.
    std::future<Answer> answer; // goes last: the listener's end frees a connect that waits
    QTemporaryDir dir;
    const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("bus")));
    Listener listener(path);
    QVERIFY(listener.Ok());
    std::vector<int> held;
    // Closes the held connections on every way out of the test, before the listener goes.
    const auto release = qScopeGuard([&held] {
        for (const int fd : held)
            close(fd);
    });
    sockaddr_un where{};
    where.sun_family = AF_UNIX;
    std::memcpy(where.sun_path, path.constData(), size_t(path.size()));
    for (int i = 0; i < 64; ++i) {
        // Non-blocking, so that a full backlog shows as EAGAIN here instead of hanging the test.
        const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
        // Kept before the connect, so that the descriptor whose connect fails is closed too.
        held.push_back(fd);
        if (::connect(fd, reinterpret_cast<const sockaddr *>(&where), sizeof where) != 0)
            break;
    }
    // Reads the errno of the connect that broke the loop, so no call may come between the two. It
    // proves that the backlog is full and the check below meets the intended case.
    QCOMPARE(errno, EAGAIN);
    const Address bus = Unix("path", path.toStdString());
    // Run on another thread so that a check that blocks fails the wait below instead of stopping
    // the test. The address is captured by value.
    answer = std::async(std::launch::async, [bus] { return sessionbus::Ask(bus, In(300)); });
    QVERIFY2(answer.wait_for(std::chrono::seconds(2)) == std::future_status::ready,
             "the check waits for a place in the backlog");
    QCOMPARE(int(answer.get()), int(Answer::Silent));
}

void TestSessionBus::askRealBus_data()
{
    QTest::addColumn<QString>("listen"); // dbus-daemon's --address; %1 is a folder of the test's
    QTest::addColumn<int>("expected");
    QTest::newRow("at a path") << QStringLiteral("unix:path=%1/bus") << int(Answer::Answered);
    QTest::newRow("at an abstract name")
        << QStringLiteral("unix:abstract=%1/bus") << int(Answer::Answered);
    // Starts the daemon at the same address as the first row; the test then kills it before
    // asking, so the address is real but dead.
    QTest::newRow("gone: nothing at the path")
        << QStringLiteral("unix:path=%1/bus") << int(Answer::Refused);
}

void TestSessionBus::askRealBus()
{
    QFETCH(QString, listen);
    QFETCH(int, expected);
    QTemporaryDir dir;
    QProcess daemon;
    // Without forking, the process QProcess holds is the daemon itself and kill() reaches it. The
    // address goes to descriptor 1, where readLine picks it up.
    daemon.start(QStringLiteral("dbus-daemon"),
                 {QStringLiteral("--session"), QStringLiteral("--nofork"),
                  QStringLiteral("--print-address=1"),
                  QStringLiteral("--address=") + listen.arg(dir.path())});
    if (!daemon.waitForStarted()) {
        if (QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty())
            QFAIL("dbus-daemon not found (Debian: dbus)");
        QFAIL(qPrintable(QStringLiteral("dbus-daemon did not start: ") + daemon.errorString()));
    }
    // A started process need not be listening yet, so the test goes on only once the address line
    // is there.
    QTRY_VERIFY2_WITH_TIMEOUT(daemon.canReadLine(),
                              qPrintable(QStringLiteral("dbus-daemon printed no address: ")
                                         + QString::fromLocal8Bit(daemon.readAllStandardError())),
                              10000);
    const QByteArray printed = daemon.readLine().trimmed();
    auto addresses = sessionbus::ParseAddresses(printed.toStdString());
    QVERIFY2(addresses.has_value(), printed.constData());
    // A killed daemon can leave its socket file behind. Waiting for its end and then removing the
    // file makes sure nothing is at the path.
    if (expected == int(Answer::Refused)) {
        daemon.kill();
        daemon.waitForFinished();
        QFile::remove(dir.filePath(QStringLiteral("bus")));
    }
    sessionbus::Accessibility accessibility;
    // A longer deadline than elsewhere, as a separate process has to be scheduled and answer both
    // Hello and the question about the service.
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
    QTest::addColumn<QByteArray>("replies"); // after the authentication
    QTest::addColumn<int>("service");
    QTest::addColumn<QByteArray>("address");

    const QByteArray a11y = "unix:path=/run/user/7/at-spi/bus_0,guid=0123456789abcdef";
    // Each case runs in both byte orders, as the bus chooses the order of its own messages and
    // marks it in the first byte.
    for (const bool big : {false, true}) {
        const QByteArray order = big ? " (big-endian)" : "";
        const QByteArray hello = BusMessage(big, 2, 1, ":1.7");
        const QByteArray acquired = BusMessage(big, 4, 0, ":1.7");
        // The signal between the two answers has to be skipped: it answers no call.
        QTest::newRow("names its bus" + order)
            << hello + acquired + BusMessage(big, 2, 2, a11y) << int(Service::Named) << a11y;
        // An error in reply to call 2 says the service's name has no owner. That is an answer, so
        // the result is Absent and not Silent.
        QTest::newRow("not running" + order)
            << hello + acquired + BusMessage(big, 3, 2, QByteArray()) << int(Service::Absent)
            << QByteArray();
        QTest::newRow("running and silent" + order)
            << hello + acquired << int(Service::Silent) << QByteArray();
    }
    // Serial 9 belongs to no call of the check. Its address must not be taken, and the wait runs
    // on to the deadline.
    QTest::newRow("an answer to another call is not its answer")
        << BusMessage(false, 2, 1, ":1.7") + BusMessage(false, 2, 9, "unix:path=/x")
        << int(Service::Silent) << QByteArray();
}

// The service on a bus of the test's own: the bus answers Hello in every
// row, and the service as the row says, within the deadline.
void TestSessionBus::askAccessibility()
{
    QFETCH(QByteArray, replies);
    QFETCH(int, service);
    QFETCH(QByteArray, address);
    QTemporaryDir dir;
    const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("bus")));
    Listener listener(path);
    QVERIFY(listener.Ok());
    // The script holds the connection open by default, so an answer that is missing is silence and
    // not a hang-up.
    listener.Converse(Script{AuthOk, replies});
    sessionbus::Accessibility accessibility;
    QElapsedTimer timer;
    timer.start();
    // A silent or absent service does not change the verdict on the bus itself.
    QCOMPARE(int(sessionbus::Ask(Unix("path", path.toStdString()), In(300), &accessibility)),
             int(Answer::Answered));
    QVERIFY2(timer.elapsed() < 1000, QByteArray::number(timer.elapsed()));
    QCOMPARE(int(accessibility.service), service);
    QCOMPARE(QByteArray::fromStdString(accessibility.address), address);
}

// The sources come in order: the variable, then the display's address, then the one the service
// named. `service` and `serviceNames` are what an earlier Ask would have reported.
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

    // The variable settles the matter by itself: neither the display's bus nor the silent service
    // counts.
    QTest::newRow("the variable's bus answers: kept, the rest unasked")
        << a << b << int(Service::Silent) << QByteArray() << Answers{{a, Answer::Answered}} << keep
        << QByteArrayList{a};
    QTest::newRow("the variable's bus is silent")
        << a << QByteArray() << int(Service::NotAsked) << QByteArray()
        << Answers{{a, Answer::Silent}} << none << QByteArrayList{a};
    // Silence from the service is enough for NoBus, without asking a single address.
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
    // A good bus on the display does not make up for a silent one named by the service, so both
    // have to be asked.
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
    // The row stores the enum as an int; it is cast back here to build the value Ask would have
    // filled in.
    const sessionbus::Accessibility heard{sessionbus::Accessibility::Service(service),
                                          serviceNames.toStdString()};
    const std::optional<std::string> got = sessionbus::AccessibilityBusToUse(
        variable.isNull() ? nullptr : variable.constData(), onDisplay.toStdString(), heard, ask);
    QCOMPARE(got.value_or("(kept)"), expected.value_or("(kept)"));
    QCOMPARE(calls, asked);
}

// The whole step, as the program takes it: what to set comes back, and the
// environment stays as it was until SetVariables, so that the step can run
// beside threads that read it.
void TestSessionBus::busesToUse()
{
    QTemporaryDir dir;
    const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("bus")));
    Listener silent(path); // takes connections and never says a word
    QVERIFY(silent.Ok());
    const QByteArray address = "unix:path=" + path;
    // The step takes its input from the process environment, so both variables are put into a
    // known state first.
    qputenv("DBUS_SESSION_BUS_ADDRESS", address);
    qunsetenv("AT_SPI_BUS_ADDRESS");
    QElapsedTimer timer;
    timer.start();
    int displayAsked = 0; // the display's bus, asked once the session bus is done
    // The callback returns an empty string, meaning the display names no bus. Both time limits are
    // well below the 1000 ms checked next.
    const sessionbus::Variables use = sessionbus::BusesToUse(
        [&displayAsked] {
            ++displayAsked;
            return std::string();
        },
        std::chrono::milliseconds(200), std::chrono::milliseconds(400));
    QVERIFY2(timer.elapsed() < 1000, QByteArray::number(timer.elapsed()));
    QCOMPARE(displayAsked, 1);
    QCOMPARE(use.sessionBus.value_or("(kept)"), std::string(sessionbus::NoBus));
    // The silent session bus never got as far as the service, and neither variable nor display
    // names a bus, so there is no reason to change anything.
    QCOMPARE(use.accessibilityBus.value_or("(kept)"), std::string("(kept)"));
    QCOMPARE(qgetenv("DBUS_SESSION_BUS_ADDRESS"), address);
    sessionbus::SetVariables(use);
    QCOMPARE(qgetenv("DBUS_SESSION_BUS_ADDRESS"), QByteArray(sessionbus::NoBus));
    // An empty optional must leave its variable alone: null shows it is still unset, not set to an
    // empty string.
    QVERIFY(qgetenv("AT_SPI_BUS_ADDRESS").isNull());
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
}

// Runs the slots under a QCoreApplication, so no display is needed. The include below must follow
// the class, because it holds the moc output for a Q_OBJECT declared in a source file.
QTEST_GUILESS_MAIN(TestSessionBus)
#include "tst_sessionbus.moc"
