// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

#pragma once

// Work done beside the main thread while it waits on something else, and
// joined before its result is used. Where no thread can be had (at a
// session's limit on tasks or memory), the work is done by Join, on the
// thread that joins: later, but done.

#include <functional>
#include <thread>

class HelperThread {
public:
    explicit HelperThread(std::function<void()> work);
    // Joins: no helper outlives the step that started it.
    ~HelperThread();
    HelperThread(const HelperThread &) = delete;
    HelperThread &operator=(const HelperThread &) = delete;

    // Returns once the work is done; again, at once.
    void Join();
    // Whether the work runs on a thread of its own.
    bool Started() const { return m_thread.joinable(); }

private:
    std::function<void()> m_work; // when no thread was had
    std::thread m_thread;
};
