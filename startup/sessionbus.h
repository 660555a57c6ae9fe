// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

#pragma once

// The session bus, tried before Qt uses it. Qt's accessibility bridge (and
// whatever else of Qt talks D-Bus) connects to it on the main thread and
// waits for its answer: a bus that takes the connection and never answers
// stalls the program for minutes, and with no address at all libdbus
// launches a bus of its own that outlives the program. libdbus, no Qt.

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sessionbus {

// One entry of a D-Bus address list, such as "unix:path=/run/user/1000/bus".
struct Address {
    std::string text;      // as written, to be handed on unchanged
    std::string transport; // "unix", "tcp", "autolaunch", ...

    // The value of that key, its %-escapes undone, as libdbus reads it;
    // empty if there is none.
    std::string Value(std::string_view key) const;
};

// The entries of a list separated by ';', in order, as libdbus reads them;
// std::nullopt where libdbus refuses the list at once (empty, an entry
// without ':', a key without '=', a broken %-escape).
std::optional<std::vector<Address>> ParseAddresses(std::string_view list);

// How a bus met a client that greets it as libdbus does.
enum class Answer {
    Answered, // authenticated and answered Hello: a bus that works
    Refused,  // failed at once: no socket, refused, authentication rejected
    Silent,   // took the connection and did not answer before the deadline
    Unknown,  // a transport this check does not speak; libdbus is left to it
};

using Clock = std::chrono::steady_clock;

// What the desktop's accessibility service (org.a11y.Bus) on a session bus
// that answered said when asked for the accessibility bus's address. Qt's
// bridge asks it on the main thread and waits, and connects there to the
// bus it names.
struct Accessibility {
    enum class Service {
        NotAsked, // the bus did not answer, or was not asked
        Absent,   // not running (it is not started for the question)
        Silent,   // running, and no answer before the deadline
        Named,    // answered with `address`
    };
    Service service = Service::NotAsked;
    std::string address;
};

// Greets the bus at a unix socket address (path= or abstract=) through a
// private libdbus connection of its own: authentication, then Hello, waiting
// until the deadline at most; with `accessibility`, asks the accessibility
// service on it too, starting nothing for the question.
Answer Ask(const Address &address, Clock::time_point deadline,
           Accessibility *accessibility = nullptr);

// An address libdbus fails on at once, without launching a bus: a path
// below a file, which can never be a socket.
inline constexpr char NoBus[] = "unix:path=/dev/null/no-session-bus";

// The DBUS_SESSION_BUS_ADDRESS to give libdbus, or std::nullopt to leave it
// as it is. `variable` is its value (nullptr when unset); `userBus` is the
// socket libdbus takes when it is unset ($XDG_RUNTIME_DIR/bus, if that is a
// socket of the user's), or empty. A bus that answers is kept; one that
// stays silent is skipped; where none answers, or none is named, NoBus
// stands in, so that nothing waits and nothing is launched.
std::optional<std::string> SessionBusToUse(const char *variable, const std::string &userBus,
                                           const std::function<Answer(const Address &)> &ask);

// The AT_SPI_BUS_ADDRESS to give Qt, or std::nullopt to leave it as it is.
// `variable` is its value (nullptr or empty when unset), which Qt takes
// before anything else; `onDisplay` the address the X display names, which
// Qt's bridge connects to at start-up; `service` what the session bus's
// accessibility service said. A silent service or a silent bus Qt would
// connect to gives NoBus, on which the bridge gives up at once.
std::optional<std::string> AccessibilityBusToUse(const char *variable, const std::string &onDisplay,
                                                 const Accessibility &service,
                                                 const std::function<Answer(const Address &)> &ask);

// The variables the start-up step would set; std::nullopt leaves one as it is.
struct Variables {
    std::optional<std::string> sessionBus;       // DBUS_SESSION_BUS_ADDRESS
    std::optional<std::string> accessibilityBus; // AT_SPI_BUS_ADDRESS
};

// The start-up step: tries the session bus, its accessibility service and
// the accessibility buses named (AccessibilityBusToUse), giving each
// address up to `each` and all of them `all`, and says how to point the
// environment away from a bus or service that does not answer. A bus at
// work answers within a millisecond or two. It reads the environment and
// changes nothing of it, nor anything else the process shares: it may run
// on a thread of its own. `onDisplay` gives the accessibility bus the X
// display names, asked once the session bus is done (the display may still
// be being probed on another thread).
Variables BusesToUse(const std::function<std::string()> &onDisplay,
                     std::chrono::milliseconds each = std::chrono::milliseconds(500),
                     std::chrono::milliseconds all = std::chrono::milliseconds(1000));

// Sets what BusesToUse found, for Qt to read when the application is made.
void SetVariables(const Variables &variables);

} // namespace sessionbus
