// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

#include "startup/sessionbus.h"

#include <dbus/dbus.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>

namespace sessionbus {

namespace {

struct FreeEntries {
    void operator()(DBusAddressEntry **entries) const { dbus_address_entries_free(entries); }
};
using Entries = std::unique_ptr<DBusAddressEntry *[], FreeEntries>;

// libdbus's reading of a list: its entries and their number; none where it
// refuses the list.
std::pair<Entries, int> Parse(const std::string &list)
{
    DBusAddressEntry **entries = nullptr;
    int count = 0;
    DBusError error;
    dbus_error_init(&error);
    if (!dbus_parse_address(list.c_str(), &entries, &count, &error)) {
        dbus_error_free(&error);
        return {};
    }
    return {Entries(entries), count};
}

std::string Escaped(const std::string &value)
{
    char *escaped = dbus_address_escape_value(value.c_str());
    if (escaped == nullptr)
        return {};
    std::string out(escaped);
    dbus_free(escaped);
    return out;
}

struct CloseConnection {
    void operator()(DBusConnection *connection) const
    {
        // A private connection is closed before it goes; no flush, which
        // would wait for ever on a silent bus.
        dbus_connection_close(connection);
        dbus_connection_unref(connection);
    }
};
using Connection = std::unique_ptr<DBusConnection, CloseConnection>;

struct UnrefMessage {
    void operator()(DBusMessage *message) const { dbus_message_unref(message); }
};
using Message = std::unique_ptr<DBusMessage, UnrefMessage>;

// Whether a connect() to the socket would wait: libdbus connects blocking,
// and a listener that has stopped taking connections (its backlog full)
// holds it for ever. A bus at work takes this look's connection and sees it
// go; only one that never takes any, with exactly one place left, would
// still hold libdbus's.
bool BacklogFull(const std::string &path, const std::string &abstract)
{
    sockaddr_un where{};
    where.sun_family = AF_UNIX;
    const std::string &name = path.empty() ? abstract : path;
    if (name.size() + 1 >= sizeof where.sun_path)
        return false;                            // libdbus refuses it at once
    const std::size_t at = path.empty() ? 1 : 0; // abstract: after a 0 byte
    std::memcpy(where.sun_path + at, name.data(), name.size());
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + name.size() + 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const bool full =
        connect(fd, reinterpret_cast<const sockaddr *>(&where), length) != 0 && errno == EAGAIN;
    close(fd);
    return full;
}

bool IsReply(DBusMessage *message)
{
    const int type = dbus_message_get_type(message);
    return type == DBUS_MESSAGE_TYPE_METHOD_RETURN || type == DBUS_MESSAGE_TYPE_ERROR;
}

// A method return's first argument, where it is a string.
std::string FirstString(DBusMessage *message)
{
    DBusMessageIter arguments;
    if (dbus_message_get_type(message) != DBUS_MESSAGE_TYPE_METHOD_RETURN
        || !dbus_message_iter_init(message, &arguments)
        || dbus_message_iter_get_arg_type(&arguments) != DBUS_TYPE_STRING)
        return {};
    const char *text = nullptr;
    dbus_message_iter_get_basic(&arguments, &text);
    return text != nullptr ? text : "";
}

// Far more than any answer here; a bus that sends more is not one to use.
constexpr long LargestMessage = 64L * 1024;
constexpr long MostHeld = 1024L * 1024;

} // namespace

std::string Address::Value(std::string_view key) const
{
    const auto [entries, count] = Parse(text);
    if (count != 1)
        return {};
    const char *value = dbus_address_entry_get_value(entries[0], std::string(key).c_str());
    return value != nullptr ? value : "";
}

std::optional<std::vector<Address>> ParseAddresses(std::string_view list)
{
    const std::string whole(list);
    const auto [entries, count] = Parse(whole);
    if (!entries)
        return std::nullopt;
    // libdbus keeps no entry's text: each is the list's piece up to its ';',
    // where libdbus cuts it too.
    std::vector<Address> addresses;
    std::string_view rest = whole;
    for (int i = 0; i < count; ++i) {
        const std::size_t semicolon = rest.find(';');
        addresses.push_back(
            {std::string(rest.substr(0, semicolon)), dbus_address_entry_get_method(entries[i])});
        rest =
            semicolon == std::string_view::npos ? std::string_view() : rest.substr(semicolon + 1);
    }
    if (!rest.empty()) // a 0 byte in the list, which libdbus reads as its end
        return std::nullopt;
    return addresses;
}

Answer Ask(const Address &address, Clock::time_point deadline, Accessibility *accessibility)
{
    const std::string path = address.Value("path");
    const std::string abstract = address.Value("abstract");
    if (address.transport != "unix" || (path.empty() && abstract.empty()))
        return Answer::Unknown; // no other is opened here: autolaunch would launch a bus
    if (BacklogFull(path, abstract))
        return Answer::Silent;
    dbus_threads_init_default();
    DBusError error;
    dbus_error_init(&error);
    // Opening connects, and authenticates nothing yet.
    const Connection connection(dbus_connection_open_private(address.text.c_str(), &error));
    if (!connection) {
        dbus_error_free(&error);
        return Answer::Refused;
    }
    DBusConnection *const bus = connection.get();
    dbus_connection_set_exit_on_disconnect(bus, FALSE);
    dbus_connection_set_max_message_size(bus, LargestMessage);
    dbus_connection_set_max_received_size(bus, MostHeld);
    // Hello by hand: dbus_bus_register, dbus_connection_flush and every
    // blocking call wait without a limit while the authentication has no
    // answer. Sent here, the messages wait in libdbus's queue until it is
    // through; read_write below moves both along, each step within the time
    // left.
    dbus_uint32_t helloSerial = 0;
    dbus_uint32_t askSerial = 0;
    const Message hello(dbus_message_new_method_call(DBUS_SERVICE_DBUS, DBUS_PATH_DBUS,
                                                     DBUS_INTERFACE_DBUS, "Hello"));
    if (!hello || !dbus_connection_send(bus, hello.get(), &helloSerial))
        return Answer::Refused;
    if (accessibility != nullptr) {
        const Message ask(dbus_message_new_method_call("org.a11y.Bus", "/org/a11y/bus",
                                                       "org.a11y.Bus", "GetAddress"));
        if (!ask)
            return Answer::Refused;
        // A service that is not running is not started for the question.
        dbus_message_set_auto_start(ask.get(), FALSE);
        if (!dbus_connection_send(bus, ask.get(), &askSerial))
            return Answer::Refused;
    }
    bool answered = false;
    std::optional<Accessibility> heard;
    for (;;) {
        while (const Message message{dbus_connection_pop_message(bus)}) {
            if (!IsReply(message.get()))
                continue;
            const dbus_uint32_t serial = dbus_message_get_reply_serial(message.get());
            if (serial == helloSerial) {
                answered = true; // a method return or an error: the bus at work
            } else if (accessibility != nullptr && serial == askSerial && !heard) {
                std::string named = FirstString(message.get());
                heard = named.empty()
                            ? Accessibility{Accessibility::Service::Absent, {}}
                            : Accessibility{Accessibility::Service::Named, std::move(named)};
            }
        }
        if (answered && (accessibility == nullptr || heard))
            break;
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0 || !dbus_connection_get_is_connected(bus))
            break;
        dbus_connection_read_write(bus, static_cast<int>(std::min<long long>(left, 60000)));
    }
    const bool connected = dbus_connection_get_is_connected(bus) != 0;
    if (!answered)
        return connected ? Answer::Silent : Answer::Refused;
    if (accessibility != nullptr) {
        if (heard)
            *accessibility = std::move(*heard);
        else // hung up: nothing to go by; still there: a silent service
            accessibility->service =
                connected ? Accessibility::Service::Silent : Accessibility::Service::NotAsked;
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
            ParseAddresses("unix:path=" + Escaped(userBus));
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

Variables BusesToUse(const std::function<std::string()> &onDisplay, std::chrono::milliseconds each,
                     std::chrono::milliseconds all)
{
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
    Variables use;
    use.sessionBus =
        SessionBusToUse(std::getenv("DBUS_SESSION_BUS_ADDRESS"), UserBus(), askSession);
    // Qt reads the variable before anything else: set to NoBus, the bridge
    // gives up at once, and asks the service nothing.
    const auto ask = [each, end](const Address &address) {
        return Ask(address, std::min(end, Clock::now() + each));
    };
    use.accessibilityBus = AccessibilityBusToUse(a11y, onDisplay(), service, ask);
    return use;
}

void SetVariables(const Variables &variables)
{
    if (variables.sessionBus)
        setenv("DBUS_SESSION_BUS_ADDRESS", variables.sessionBus->c_str(), 1);
    if (variables.accessibilityBus)
        setenv("AT_SPI_BUS_ADDRESS", variables.accessibilityBus->c_str(), 1);
}

} // namespace sessionbus
