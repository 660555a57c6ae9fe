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
    std::function<void()> poll;
    poll = [&] {
        QWidget *modal = QApplication::activeModalWidget();
        const bool up = modal != nullptr && modal->isVisible()
                        && (QApplication::activeWindow() == modal || polls > 200);
        if (!up) {
            ++polls;
            QTimer::singleShot(5, poll);
            return;
        }
        done = true;
        act(modal);
        if (QTest::currentTestFailed())
            EndModal(modal);
    };
    QTimer::singleShot(0, poll);
    show();
    QVERIFY(done);
}

// The next modal window other than `previous`, once it is up and active.
inline QWidget *WaitForModal(QWidget *previous = nullptr, int timeoutMs = 5000)
{
    QWidget *modal = nullptr;
    QTest::qWaitFor(
        [&] {
            modal = QApplication::activeModalWidget();
            return modal != nullptr && modal != previous && modal->isVisible()
                   && QApplication::activeWindow() == modal;
        },
        timeoutMs);
    return modal != previous ? modal : nullptr;
}
