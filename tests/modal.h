#pragma once

// Helpers for tests that show windows modally.

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>

// Ends a modal showing that a failed step left open, so the test can report.
inline void EndModal(QWidget *modal)
{
    if (auto *dialog = qobject_cast<QDialog *>(modal); dialog != nullptr && dialog->isVisible())
        dialog->done(QDialog::Rejected);
}

// Runs `act` on the modal window once it is up and active, while `show`
// blocks in its modal loop. `act` is expected to end the showing; if it
// fails, the showing is ended for it.
inline void WhileModal(const std::function<void()> &show, const std::function<void(QWidget *)> &act)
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
        if (QTest::currentTestFailed())
            EndModal(modal);
    });
    poll.start(5);
    show();
    // A shortcut clicks its button a moment later; its showing runs in here.
    const bool ended =
        QTest::qWaitFor([&] { return done && QApplication::activeModalWidget() == nullptr; }, 3000);
    QVERIFY(done);
    QVERIFY(ended);
}

// The modal window with this title (any, if empty), once it is up and active.
inline QWidget *WaitForModal(const QString &title = {}, int timeoutMs = 5000)
{
    QWidget *modal = nullptr;
    const bool up = QTest::qWaitFor(
        [&] {
            modal = QApplication::activeModalWidget();
            return modal != nullptr && modal->isVisible() && QApplication::activeWindow() == modal
                   && (title.isEmpty() || modal->windowTitle() == title);
        },
        timeoutMs);
    return up ? modal : nullptr;
}
