#include "startup/sessionbus.h"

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

// Reads until `enough` says the bytes so far suffice (taking off them what
// it has read, if it likes).
Io Receive(int fd, std::string &into, const std::function<bool(std::string &)> &enough,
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

// A method call with no body, little-endian.
std::string MethodCall(std::uint32_t serial, std::string_view destination, std::string_view path,
                       std::string_view interface, std::string_view member, char flags = '\0')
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
    m = {'l', '\1', flags, '\1'}; // little-endian, method call, flags, version 1
    u32(0);                       // body length
    u32(serial);
    u32(0); // header fields' length, filled in below
    field('\1', 'o', path);
    field('\6', 's', destination);
    field('\2', 's', interface);
    field('\3', 's', member);
    const auto length = static_cast<std::uint32_t>(m.size() - 16);
    for (int i = 0; i < 4; ++i)
        m[12 + static_cast<std::size_t>(i)] =
            static_cast<char>((length >> (8U * static_cast<unsigned>(i))) & 0xFFU);
    pad(8);
    return m;
}

constexpr std::uint32_t HelloSerial = 1;
constexpr std::uint32_t GetAddressSerial = 2;
constexpr char NoAutoStart = '\2'; // a service that is not running is not started for it

// One message as far as the check reads it.
struct Message {
    char type = 0; // 2: method return, 3: error, 4: signal
    std::uint32_t replySerial = 0;
    std::string text; // a method return's first argument, where it is a string
};

// Takes the first whole message off `bytes`; std::nullopt while it is not
// all there. `broken` is set where the bytes cannot be a message.
std::optional<Message> TakeMessage(std::string &bytes, bool &broken)
{
    if (bytes.size() < 16)
        return std::nullopt;
    const bool big = bytes[0] == 'B';
    if (!big && bytes[0] != 'l') {
        broken = true;
        return std::nullopt;
    }
    const auto u32 = [&bytes, big](std::size_t at) {
        std::uint32_t v = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            const auto byte = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i]));
            v |= byte << (8U * static_cast<unsigned>(big ? 3 - i : i));
        }
        return v;
    };
    const std::uint32_t bodyLength = u32(4);
    const std::uint32_t fieldsLength = u32(12);
    constexpr std::uint32_t Largest = 1U << 16; // far more than any answer here
    if (bodyLength > Largest || fieldsLength > Largest) {
        broken = true;
        return std::nullopt;
    }
    const std::size_t fieldsEnd = 16 + fieldsLength;
    const std::size_t bodyStart = (fieldsEnd + 7) / 8 * 8;
    const std::size_t total = bodyStart + bodyLength;
    if (bytes.size() < total)
        return std::nullopt;
    Message message;
    message.type = bytes[1];
    // The header fields, for the serial a reply answers: each a code and a
    // one-type signature, then its value. Only the types a bus puts there.
    const auto align = [](std::size_t at, std::size_t to) { return (at + to - 1) / to * to; };
    std::size_t at = 16;
    while (at < fieldsEnd) {
        at = align(at, 8);
        if (at + 4 > fieldsEnd || bytes[at + 1] != '\1' || bytes[at + 3] != '\0')
            break;
        const char code = bytes[at];
        const char type = bytes[at + 2];
        at += 4;
        if (type == 'u') {
            at = align(at, 4);
            if (at + 4 > fieldsEnd)
                break;
            if (code == '\5')
                message.replySerial = u32(at);
            at += 4;
        } else if (type == 's' || type == 'o') {
            at = align(at, 4);
            if (at + 4 > fieldsEnd)
                break;
            at += 4 + std::size_t{u32(at)} + 1;
        } else if (type == 'g') {
            at += 1 + std::size_t{static_cast<unsigned char>(bytes[at])} + 1;
        } else {
            break;
        }
    }
    if (message.type == 2 && bodyLength >= 5) {
        const std::uint32_t length = u32(bodyStart);
        if (length <= bodyLength - 5)
            message.text = bytes.substr(bodyStart + 4, length);
    }
    bytes.erase(0, total);
    return message;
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

Answer Ask(const Address &address, Clock::time_point deadline, Accessibility *accessibility)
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
    std::string calls = "BEGIN\r\n"
                        + MethodCall(HelloSerial, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                     "org.freedesktop.DBus", "Hello");
    if (accessibility != nullptr)
        calls += MethodCall(GetAddressSerial, "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus",
                            "GetAddress", NoAutoStart);
    if (const Io io = SendAll(socket.Fd(), calls, deadline); io != Io::Done)
        return Of(io);
    // The reply's fixed header: byte order, then the type, a method return
    // (2) or an error (3); either is the bus at work.
    std::string bytes;
    const auto header = [](const std::string &got) { return got.size() >= 16; };
    if (const Io io = Receive(socket.Fd(), bytes, header, deadline); io != Io::Done)
        return Of(io);
    if ((bytes[0] != 'l' && bytes[0] != 'B') || (bytes[1] != 2 && bytes[1] != 3))
        return Answer::Refused;
    if (accessibility == nullptr)
        return Answer::Answered;
    // Then the messages up to the accessibility service's answer.
    accessibility->service = Accessibility::Service::Silent;
    bool broken = false;
    std::optional<Message> answer;
    const auto answered = [&](std::string &got) {
        while (!broken) {
            std::optional<Message> m = TakeMessage(got, broken);
            if (!m)
                return false;
            if ((m->type == 2 || m->type == 3) && m->replySerial == GetAddressSerial) {
                answer = std::move(m);
                return true;
            }
        }
        return true;
    };
    if (const Io io = Receive(socket.Fd(), bytes, answered, deadline); io != Io::Done || !answer) {
        if (io != Io::Late) // hung up, or no message: nothing to go by
            accessibility->service = Accessibility::Service::NotAsked;
        return Answer::Answered; // the bus itself answered
    }
    if (answer->type == 2 && !answer->text.empty()) {
        accessibility->service = Accessibility::Service::Named;
        accessibility->address = answer->text;
    } else {
        accessibility->service = Accessibility::Service::Absent;
    }
    return Answer::Answered;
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

std::optional<std::string> AccessibilityBusToUse(const char *variable, const std::string &onDisplay,
                                                 const Accessibility &service,
                                                 const std::function<Answer(const Address &)> &ask)
{
    if (variable != nullptr && *variable != '\0')
        return SessionBusToUse(variable, {}, ask);
    if (service.service == Accessibility::Service::Silent)
        return NoBus;
    // Qt connects to the display's at start-up, and to the service's once a
    // screen reader is on: the first of them that is silent decides.
    std::optional<std::string> use;
    const std::string *const named[] = {&onDisplay, &service.address};
    for (const std::string *candidate : named) {
        if (candidate->empty() || (candidate != &onDisplay && *candidate == onDisplay))
            continue; // none, or asked already
        std::optional<std::string> instead = SessionBusToUse(candidate->c_str(), {}, ask);
        if (instead == NoBus)
            return NoBus;
        if (instead && !use)
            use = std::move(instead);
    }
    return use;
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
    SetVariables(ChooseBuses([&onDisplay] { return onDisplay; }, each, all));
}

void SetVariables(const Variables &variables)
{
    if (variables.session)
        setenv("DBUS_SESSION_BUS_ADDRESS", variables.session->c_str(), 1);
    if (variables.accessibility)
        setenv("AT_SPI_BUS_ADDRESS", variables.accessibility->c_str(), 1);
}

Variables ChooseBuses(const std::function<std::string()> &onDisplay, std::chrono::milliseconds each,
                      std::chrono::milliseconds all)
{
    Variables variables;
    // Each address has its own time, so that a silent one leaves time for
    // the next in a list; all of them together have a limit.
    const Clock::time_point end = Clock::now() + all;
    const char *a11y = std::getenv("AT_SPI_BUS_ADDRESS");
    const bool a11yNamed = a11y != nullptr && *a11y != '\0';
    // The accessibility service is asked on the bus that answers, unless the
    // variable names the accessibility bus: Qt then asks nothing of it.
    Accessibility service;
    const auto askSession = [each, end, a11yNamed, &service](const Address &address) {
        Accessibility heard;
        const Answer answer =
            Ask(address, std::min(end, Clock::now() + each), a11yNamed ? nullptr : &heard);
        if (answer == Answer::Answered)
            service = heard;
        return answer;
    };
    variables.session =
        SessionBusToUse(std::getenv("DBUS_SESSION_BUS_ADDRESS"), UserBus(), askSession);
    // Qt reads the variable before anything else: set to NoBus, the bridge
    // gives up at once, and asks the service nothing.
    const auto ask = [each, end](const Address &address) {
        return Ask(address, std::min(end, Clock::now() + each));
    };
    variables.accessibility = AccessibilityBusToUse(a11y, onDisplay(), service, ask);
    return variables;
}

} // namespace sessionbus
