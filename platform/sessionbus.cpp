#include "platform/sessionbus.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace sessionbus {

namespace {

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::optional<std::string> Unescape(std::string_view value)
{
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '%') {
            out += value[i];
            continue;
        }
        if (i + 2 >= value.size())
            return std::nullopt;
        const int high = HexDigit(value[i + 1]);
        const int low = HexDigit(value[i + 2]);
        if (high < 0 || low < 0)
            return std::nullopt;
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}

std::optional<Address> ParseEntry(std::string_view entry)
{
    const std::size_t colon = entry.find(':');
    if (colon == std::string_view::npos)
        return std::nullopt;
    Address address{std::string(entry), std::string(entry.substr(0, colon)), {}};
    std::string_view rest = entry.substr(colon + 1);
    while (!rest.empty()) {
        const std::size_t comma = rest.find(',');
        const std::string_view pair = rest.substr(0, comma);
        const std::size_t equals = pair.find('=');
        if (equals == std::string_view::npos || equals == 0 || equals + 1 == pair.size())
            return std::nullopt;
        std::optional<std::string> value = Unescape(pair.substr(equals + 1));
        if (!value)
            return std::nullopt;
        address.keys.emplace_back(std::string(pair.substr(0, equals)), std::move(*value));
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    }
    return address;
}

// libdbus's escaping of an address value: these bytes stand as they are.
std::string Escape(std::string_view value)
{
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    for (const char c : value) {
        const auto byte = static_cast<unsigned char>(c);
        if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')
            || std::strchr("-_/.\\*", c) != nullptr) {
            out += c;
        } else {
            out += '%';
            out += hex[byte >> 4U];
            out += hex[byte & 15U];
        }
    }
    return out;
}

// A socket file descriptor, closed when it goes.
class Socket {
public:
    explicit Socket(int fd) : m_fd(fd) {}
    ~Socket()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    Socket(const Socket &) = delete;
    Socket &operator=(const Socket &) = delete;
    int Fd() const { return m_fd; }

private:
    int m_fd;
};

// Whether the socket is ready for `events` before the deadline.
bool Ready(int fd, short events, Clock::time_point deadline)
{
    for (;;) {
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return false;
        pollfd entry{fd, events, 0};
        const int n = poll(&entry, 1, static_cast<int>(left));
        if (n > 0)
            return true;
        if (n < 0 && errno != EINTR)
            return false;
    }
}

enum class Io { Done, Closed, Late };

Io SendAll(int fd, std::string_view data, Clock::time_point deadline)
{
    while (!data.empty()) {
        const ssize_t n = send(fd, data.data(), data.size(), MSG_NOSIGNAL);
        if (n > 0) {
            data.remove_prefix(static_cast<std::size_t>(n));
        } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
            if (!Ready(fd, POLLOUT, deadline))
                return Io::Late;
        } else {
            return Io::Closed;
        }
    }
    return Io::Done;
}

// Reads until `enough` says the bytes so far suffice.
Io Receive(int fd, std::string &into, const std::function<bool(const std::string &)> &enough,
           Clock::time_point deadline)
{
    while (!enough(into)) {
        if (!Ready(fd, POLLIN, deadline))
            return Io::Late;
        char buffer[256];
        const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
        if (n > 0)
            into.append(buffer, static_cast<std::size_t>(n));
        else if (n == 0 || (errno != EAGAIN && errno != EINTR))
            return Io::Closed;
    }
    return Io::Done;
}

// The bus's Hello call, serial 1, little-endian, no body.
std::string HelloMessage()
{
    std::string m;
    const auto pad = [&m](std::size_t to) { m.resize((m.size() + to - 1) / to * to, '\0'); };
    const auto u32 = [&m](std::uint32_t v) {
        for (int shift = 0; shift < 32; shift += 8)
            m += static_cast<char>((v >> static_cast<unsigned>(shift)) & 0xFFU);
    };
    const auto field = [&](char code, char type, std::string_view value) {
        pad(8);
        m += code;
        m += '\1';
        m += type;
        m += '\0';
        u32(static_cast<std::uint32_t>(value.size()));
        m += value;
        m += '\0';
    };
    m = {'l', '\1', '\0', '\1'}; // little-endian, method call, no flags, version 1
    u32(0);                      // body length
    u32(1);                      // serial
    u32(0);                      // header fields' length, filled in below
    field('\1', 'o', "/org/freedesktop/DBus");
    field('\6', 's', "org.freedesktop.DBus");
    field('\2', 's', "org.freedesktop.DBus");
    field('\3', 's', "Hello");
    const auto length = static_cast<std::uint32_t>(m.size() - 16);
    for (int i = 0; i < 4; ++i)
        m[12 + static_cast<std::size_t>(i)] =
            static_cast<char>((length >> (8U * static_cast<unsigned>(i))) & 0xFFU);
    pad(8);
    return m;
}

Answer Of(Io io)
{
    return io == Io::Late ? Answer::Silent : Answer::Refused;
}

} // namespace

std::string Address::Value(std::string_view key) const
{
    for (const auto &[name, value] : keys)
        if (name == key)
            return value;
    return {};
}

std::optional<std::vector<Address>> ParseAddresses(std::string_view list)
{
    if (list.empty())
        return std::nullopt;
    std::vector<Address> addresses;
    while (!list.empty()) {
        const std::size_t semicolon = list.find(';');
        std::optional<Address> address = ParseEntry(list.substr(0, semicolon));
        if (!address)
            return std::nullopt;
        addresses.push_back(std::move(*address));
        list =
            semicolon == std::string_view::npos ? std::string_view() : list.substr(semicolon + 1);
    }
    return addresses;
}

Answer Ask(const Address &address, Clock::time_point deadline)
{
    if (address.transport != "unix")
        return Answer::Unknown;
    sockaddr_un where{};
    where.sun_family = AF_UNIX;
    const std::string path = address.Value("path");
    const std::string abstract = address.Value("abstract");
    std::size_t used = 0; // of sun_path
    if (!path.empty() && path.size() < sizeof where.sun_path) {
        std::memcpy(where.sun_path, path.data(), path.size());
        used = path.size() + 1;
    } else if (!abstract.empty() && abstract.size() < sizeof where.sun_path) {
        std::memcpy(where.sun_path + 1, abstract.data(), abstract.size()); // after a 0 byte
        used = abstract.size() + 1;
    } else {
        return path.empty() && abstract.empty() ? Answer::Unknown : Answer::Refused;
    }
    const Socket socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (socket.Fd() < 0)
        return Answer::Refused;
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + used);
    if (connect(socket.Fd(), reinterpret_cast<const sockaddr *>(&where), length) != 0)
        return errno == EAGAIN ? Answer::Silent : Answer::Refused; // EAGAIN: a full backlog

    // EXTERNAL: the user id in decimal, written in hexadecimal digits.
    std::string greeting("\0AUTH EXTERNAL ", 15);
    for (const char digit : std::to_string(getuid())) {
        static constexpr char hex[] = "0123456789abcdef";
        greeting += hex[static_cast<unsigned char>(digit) >> 4U];
        greeting += hex[static_cast<unsigned char>(digit) & 15U];
    }
    greeting += "\r\n";
    if (const Io io = SendAll(socket.Fd(), greeting, deadline); io != Io::Done)
        return Of(io);
    std::string reply;
    const auto line = [](const std::string &bytes) {
        return bytes.find("\r\n") != std::string::npos;
    };
    if (const Io io = Receive(socket.Fd(), reply, line, deadline); io != Io::Done)
        return Of(io);
    if (reply.rfind("OK ", 0) != 0)
        return Answer::Refused;
    if (const Io io = SendAll(socket.Fd(), "BEGIN\r\n" + HelloMessage(), deadline); io != Io::Done)
        return Of(io);
    // The reply's fixed header: byte order, then the type, a method return
    // (2) or an error (3); either is the bus at work.
    std::string message;
    const auto header = [](const std::string &bytes) { return bytes.size() >= 16; };
    if (const Io io = Receive(socket.Fd(), message, header, deadline); io != Io::Done)
        return Of(io);
    return (message[0] == 'l' || message[0] == 'B') && (message[1] == 2 || message[1] == 3)
               ? Answer::Answered
               : Answer::Refused;
}

std::optional<std::string> SessionBusToUse(const char *variable, const std::string &userBus,
                                           const std::function<Answer(const Address &)> &ask)
{
    if (variable == nullptr) {
        // libdbus would take the user's bus, and launch one where there is none.
        if (userBus.empty())
            return NoBus;
        const std::optional<std::vector<Address>> own =
            ParseAddresses("unix:path=" + Escape(userBus));
        if (own && ask(own->front()) == Answer::Silent)
            return NoBus;
        return std::nullopt;
    }
    const std::optional<std::vector<Address>> addresses = ParseAddresses(variable);
    if (!addresses)
        return std::nullopt; // libdbus refuses it at once
    // libdbus takes the first that connects, and waits on a silent one.
    bool skipped = false;
    for (std::size_t i = 0; i < addresses->size(); ++i) {
        const Answer answer = ask((*addresses)[i]);
        if (answer == Answer::Silent)
            skipped = true;
        if (answer != Answer::Answered && answer != Answer::Unknown)
            continue;
        if (!skipped)
            return std::nullopt;
        std::string rest = (*addresses)[i].text;
        for (std::size_t j = i + 1; j < addresses->size(); ++j)
            rest += ';' + (*addresses)[j].text;
        return rest;
    }
    return skipped ? std::optional<std::string>(NoBus) : std::nullopt;
}

namespace {

// The user's bus as libdbus finds it when no address is given.
std::string UserBus()
{
    const char *runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime == nullptr)
        return {};
    std::string path = std::string(runtime) + "/bus";
    using FileStatus = struct stat; // the type, not the function
    FileStatus status{};
    if (lstat(path.c_str(), &status) != 0 || !S_ISSOCK(status.st_mode) || status.st_uid != getuid())
        return {};
    return path;
}

} // namespace

void AvoidSilentBuses(const std::string &onDisplay, std::chrono::milliseconds each,
                      std::chrono::milliseconds all)
{
    // Each address has its own time, so that a silent one leaves time for
    // the next in a list; all of them together have a limit.
    const Clock::time_point end = Clock::now() + all;
    const auto ask = [each, end](const Address &address) {
        return Ask(address, std::min(end, Clock::now() + each));
    };
    if (const std::optional<std::string> use =
            SessionBusToUse(std::getenv("DBUS_SESSION_BUS_ADDRESS"), UserBus(), ask))
        setenv("DBUS_SESSION_BUS_ADDRESS", use->c_str(), 1);
    // Named, the accessibility bus is the one Qt's bridge takes, without the
    // session bus; the bridge gives up on NoBus at once. One the X display
    // names, Qt's bridge connects to on the main thread: where it is silent,
    // the variable, which Qt reads first, points away from it.
    const char *a11y = std::getenv("AT_SPI_BUS_ADDRESS");
    if (a11y == nullptr || *a11y == '\0')
        a11y = onDisplay.empty() ? nullptr : onDisplay.c_str();
    if (a11y != nullptr)
        if (const std::optional<std::string> use = SessionBusToUse(a11y, {}, ask))
            setenv("AT_SPI_BUS_ADDRESS", use->c_str(), 1);
}

} // namespace sessionbus
