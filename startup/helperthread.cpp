// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

#include "startup/helperthread.h"

#include <system_error>
#include <utility>

HelperThread::HelperThread(std::function<void()> work)
{
    try {
        // Copied, not moved: if the thread cannot start, the work is still whole for Join to run.
        m_thread = std::thread(work);
    } catch (const std::system_error &) {
        m_work = std::move(work);
    }
}

HelperThread::~HelperThread()
{
    Join();
}

void HelperThread::Join()
{
    if (m_thread.joinable()) {
        m_thread.join();
    } else if (m_work) {
        const std::function<void()> work = std::move(m_work);
        // A moved-from function may still test true; cleared, it cannot run at a second Join.
        m_work = nullptr;
        work();
    }
}
