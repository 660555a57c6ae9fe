// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

#pragma once

// Where the program asks for one of its services (the timers, the alert
// sound, the window system, the clock) and a test puts a stand-in in the real
// one's place: one holder per interface, nothing in it means the real one.

#include <utility>

namespace rtl {

template <class Interface> class Seam {
public:
    // The stand-in in place, or nullptr when the real one serves.
    static Interface *StandIn() noexcept { return s_standIn; }
    // Puts a stand-in in place (nullptr for the real one again); returns the
    // one it replaced, or nullptr if that was the real one.
    static Interface *Set(Interface *standIn) noexcept { return std::exchange(s_standIn, standIn); }

private:
    static inline Interface *s_standIn = nullptr;
};

// A stand-in that is in place for as long as it lives, and puts back the one
// it replaced when it goes.
template <class Interface> class StandIn : public Interface {
public:
    StandIn() : m_replaced(Seam<Interface>::Set(this)) {}
    ~StandIn() override { Seam<Interface>::Set(m_replaced); }
    StandIn(const StandIn &) = delete;
    StandIn &operator=(const StandIn &) = delete;
    StandIn(StandIn &&) = delete;
    StandIn &operator=(StandIn &&) = delete;

private:
    Interface *m_replaced;
};

} // namespace rtl
