// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

#pragma once

// Helpers for tests that show windows modally. A modal showing blocks the
// test in exec(); when a step inside it goes wrong, the test must fail with a
// message and get out of every loop, not wait for the test function's time-out.

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <utility>

// Where a helper was called from, for its failure message: as a default
// argument, CallSite::Here() is evaluated at the caller. (clang 14 has no
// std::source_location with this standard library.)
struct CallSite {
    static CallSite Here(const char *file = __builtin_FILE(), int line = __builtin_LINE())
    {
        return {file, line};
    }
    const char *file;
    int line;
};

// How much slower than a plain build the tests run (valgrind, sanitizers);
// every deadline below is multiplied by it.
inline int SlowDown()
{
    const int factor = qEnvironmentVariableIntValue("DURAVARI_TEST_SLOWDOWN");
    return factor > 0 ? factor : 1;
}

// Ends a modal showing: a dialog is rejected, any other modal window closed.
inline void EndModal(QWidget *modal)
{
    if (modal == nullptr || !modal->isVisible())
        return;
    if (auto *dialog = qobject_cast<QDialog *>(modal))
        dialog->done(QDialog::Rejected);
    else
        modal->close();
}

// Ends every modal showing that is up; returns how many there were.
inline int EndAllModals()
{
    int ended = 0;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && w->isModal()) {
            EndModal(w);
            ++ended;
        }
    }
    return ended;
}

namespace modal_detail {

// The running test function and data row, to keep the unwinding inside it.
inline QString CurrentTest()
{
    return QLatin1String(QTest::currentTestFunction()) + QLatin1Char(':')
           + QLatin1String(QTest::currentDataTag());
}

// Keeps ending whatever modal window the unwinding code opens next, then asks
// the application's own loop (RunApplication's) to end; quit() does nothing
// when that loop is not running. Stops once no loop and no modal window is
// left, and never reaches into the next test.
inline void Unwind()
{
    static QTimer *reaper = nullptr;
    static QString test;
    test = CurrentTest();
    if (reaper == nullptr) {
        reaper = new QTimer(qApp);
        QObject::connect(reaper, &QTimer::timeout, [] {
            if (CurrentTest() == test) {
                if (EndAllModals() > 0)
                    return;
                if (QThread::currentThread()->loopLevel() > 0) {
                    QCoreApplication::quit();
                    return;
                }
            }
            reaper->deleteLater();
            reaper = nullptr;
        });
        reaper->start(10);
    }
    EndAllModals();
}

} // namespace modal_detail

// Fails the running test with `why` and unblocks it: every modal showing is
// ended and the loop the test runs in is left, so the test ends in moments.
inline void GiveUp(const QString &why, const CallSite where = CallSite::Here())
{
    QWidget *modal = QApplication::activeModalWidget();
    const QString message =
        why
        + (modal != nullptr ? QStringLiteral(" (modal window up: \"%1\")").arg(modal->windowTitle())
                            : QStringLiteral(" (no modal window up)"));
    QTest::qFail(qPrintable(message), where.file, where.line);
    modal_detail::Unwind();
}

// While alive, gives up (see GiveUp) once `ms` (times SlowDown()) have passed:
// put it around anything that may block in a modal loop.
class ModalWatchdog {
public:
    explicit ModalWatchdog(QString what, int ms = 5000, CallSite where = CallSite::Here())
        : m_what(std::move(what)), m_where(where)
    {
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            GiveUp(QStringLiteral("%1: still running after %2 ms").arg(m_what).arg(m_ms), m_where);
        });
        m_ms = ms * SlowDown();
        m_timer.start(m_ms);
    }
    ModalWatchdog(const ModalWatchdog &) = delete;
    ModalWatchdog &operator=(const ModalWatchdog &) = delete;
    ModalWatchdog(ModalWatchdog &&) = delete;
    ModalWatchdog &operator=(ModalWatchdog &&) = delete;
    ~ModalWatchdog() = default;

private:
    QString m_what;
    CallSite m_where;
    int m_ms = 0;
    QTimer m_timer; // dies with the watchdog, so it never fires after the step
};

// Runs `act` on the modal window once it is up and active, while `show`
// blocks in its modal loop. `act` is expected to end the showing; if it
// fails, or the showing does not end within `ms`, the test fails and every
// showing is ended for it.
inline void WhileModal(const std::function<void()> &show, const std::function<void(QWidget *)> &act,
                       int ms = 5000, const CallSite where = CallSite::Here())
{
    bool done = false;
    int polls = 0;
    QTimer poll; // dies with this frame, so it never outlives what it refers to
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        const bool up = modal != nullptr && modal->isVisible()
                        && (QApplication::activeWindow() == modal || ++polls > 200);
        if (!up || done)
            return;
        done = true;
        poll.stop();
        act(modal);
        if (QTest::currentTestFailed()) {
            modal_detail::Unwind();
            return;
        }
        // `act` ends the showing at once; a moment later it must be gone.
        QTimer::singleShot(1000 * SlowDown(), &poll, [where, shown = QPointer<QWidget>(modal)] {
            if (shown != nullptr && shown->isVisible())
                GiveUp(QStringLiteral("the step left \"%1\" open").arg(shown->windowTitle()),
                       where);
        });
    });
    poll.start(5);
    {
        const ModalWatchdog watchdog(QStringLiteral("modal step"), ms, where);
        show();
        // A shortcut clicks its button a moment later; its showing runs in here.
        if (!QTest::qWaitFor([&] { return done && QApplication::activeModalWidget() == nullptr; },
                             3000 * SlowDown())) {
            GiveUp(done ? QStringLiteral("the modal showing did not end")
                        : QStringLiteral("no modal window came up"),
                   where);
        }
    }
}

// The modal window with this title (any, if empty), once it is up and active;
// gives up (see GiveUp) if none comes within `ms`.
inline QWidget *ExpectModal(const QString &title = {}, int ms = 5000,
                            const CallSite where = CallSite::Here())
{
    QWidget *modal = nullptr;
    const bool up = QTest::qWaitFor(
        [&] {
            modal = QApplication::activeModalWidget();
            return modal != nullptr && modal->isVisible() && QApplication::activeWindow() == modal
                   && (title.isEmpty() || modal->windowTitle() == title);
        },
        ms * SlowDown());
    if (up)
        return modal;
    GiveUp(title.isEmpty() ? QStringLiteral("no modal window came up")
                           : QStringLiteral("no modal window \"%1\" came up").arg(title),
           where);
    return nullptr;
}
