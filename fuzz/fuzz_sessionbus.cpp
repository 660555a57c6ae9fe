// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

// Coverage-guided fuzzing of the session bus check against a bus that says
// anything: it must end by its deadline, whatever comes, and never crash.
//
// Input: byte 0 says whether the bus keeps the connection, silent, after
// it has spoken (odd) or hangs up (even); the rest is all the bus writes,
// once the client has greeted it: the authentication's answers, then the
// messages.
#include "startup/sessionbus.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <thread>

namespace {

constexpr auto Deadline = std::chrono::milliseconds(50);
// What a step of the check may take past it on a loaded machine.
constexpr auto Slack = std::chrono::milliseconds(250);

[[noreturn]] void Violated(const char *what)
{
    std::fprintf(stderr, "property violated: %s\n", what);
    std::abort();
}

// A listening socket in the abstract namespace, a new name for each input,
// so that nothing of one run is left for the next, nor any file.
class Bus {
public:
    Bus()
    {
        static unsigned runs = 0;
        m_name = "duravari-fuzz-bus-" + std::to_string(getpid()) + "-" + std::to_string(++runs);
        sockaddr_un where{};
        where.sun_family = AF_UNIX;
        std::memcpy(where.sun_path + 1, m_name.data(), m_name.size());
        const auto length =
            static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + m_name.size());
        m_fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (m_fd < 0 || bind(m_fd, reinterpret_cast<const sockaddr *>(&where), length) != 0
            || listen(m_fd, 4) != 0)
            Violated("no socket for the bus");
    }
    ~Bus()
    {
        if (m_server.joinable()) {
            shutdown(m_fd, SHUT_RDWR); // ends an accept that has nobody to wait for
            m_server.join();
        }
        close(m_fd);
    }
    Bus(const Bus &) = delete;
    Bus &operator=(const Bus &) = delete;

    std::string Address() const { return "unix:abstract=" + m_name; }

    // Answers the first client that says something with SAID.
    void Serve(std::string_view said, bool hold)
    {
        m_server = std::thread([this, said, hold] {
            for (;;) {
                const int client = accept(m_fd, nullptr, nullptr);
                if (client < 0)
                    return;
                char buffer[512];
                if (read(client, buffer, sizeof buffer) <= 0) { // the check's look at the backlog
                    close(client);
                    continue;
                }
                (void)!send(client, said.data(), said.size(), MSG_NOSIGNAL);
                if (!hold)
                    shutdown(client, SHUT_WR);
                while (read(client, buffer, sizeof buffer) > 0) {
                }
                close(client);
                return;
            }
        });
    }

private:
    std::string m_name;
    int m_fd = -1;
    std::thread m_server;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const bool hold = (data[0] & 1U) != 0;
    const std::string_view said(reinterpret_cast<const char *>(data + 1), size - 1);
    Bus bus;
    bus.Serve(said, hold);
    const auto address = sessionbus::ParseAddresses(bus.Address());
    if (!address)
        Violated("the bus's own address not read");
    sessionbus::Accessibility accessibility;
    const auto start = sessionbus::Clock::now();
    const sessionbus::Answer answer =
        sessionbus::Ask(address->front(), start + Deadline, &accessibility);
    if (sessionbus::Clock::now() - start > Deadline + Slack)
        Violated("the check went past its deadline");
    if (answer == sessionbus::Answer::Unknown)
        Violated("a unix socket taken for an unknown transport");
    if (answer != sessionbus::Answer::Answered
        && accessibility.service != sessionbus::Accessibility::Service::NotAsked)
        Violated("a service heard on a bus that did not answer");
    if ((accessibility.service == sessionbus::Accessibility::Service::Named)
        == accessibility.address.empty())
        Violated("an accessibility bus named without an address, or one not named");
    return 0;
}
