// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

// Start-up and end: the eight windows made and released, the run's exit code,
// and a main window made on its own.
#include "headless.h"
#include "modal.h"
#include "standins.h"

#include "mainwindow/application.h"
#include "mainwindow/duravariform.h"
#include "widgets/buttons.h"
#include "widgets/controls.h"

#include "notices/aboutbox.h"
#include "notices/framednotice.h"
#include "notices/nolettersform.h"
#include "notices/whatdoform.h"

#include <QMessageBox>

#include <optional>

namespace {

// Creates and releases the windows and runs the whole program inside one test process, so a test
// may leave neither forms nor a modal window behind; the clean-up after each test checks for the
// latter and releases the former. RunApplication blocks until the program ends, so the tests that
// call it first queue a zero-delay callback that acts from within the event loop, and a
// ModalWatchdog covers the call. The window globals are read anew at each call of the helper, so
// one loop can check them both set and cleared.
QList<QWidget *> TheSeven()
{
    return {AboutBox,     WhatDoForm,  mdyDuravari,  YearDuravari,
            AJSNDuravari, FebDuravari, NoLettersForm};
}

} // namespace

class tst_Application : public QObject {
    Q_OBJECT
private slots:
    void cleanup();

    void createAndRelease();
    void loneMainWindowShowsNothing_data();
    void loneMainWindowShowsNothing();
    void timerFailureReported();
    void runEndsWithZero();

    // NOLINTNEXTLINE(readability-redundant-access-specifiers): slots above, data here
private:
    // Silences the program for as long as the test object lives. Its counts carry over from row to
    // row, so a test that compares them sets them to zero first.
    BeepCounter m_sound;
};

void tst_Application::cleanup()
{
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    // Runs even where a test has released the forms itself or made none, so ReleaseForms has to
    // accept a repeated call.
    ReleaseForms();
}

void tst_Application::createAndRelease()
{
    CreateForms();
    QVERIFY(DuravariForm != nullptr);
    // A QPointer turns null when its object is destroyed, which proves the windows deleted and not
    // merely their globals cleared.
    QList<QPointer<QWidget>> made;
    for (QWidget *w : TheSeven()) {
        QVERIFY(w != nullptr);
        made << w;
    }
    ReleaseForms();
    for (const QPointer<QWidget> &w : made) // owned by the main window: gone with it
        QVERIFY(w.isNull());
    QVERIFY(DuravariForm == nullptr);
    for (QWidget *w : TheSeven())
        QVERIFY(w == nullptr);
}

void tst_Application::loneMainWindowShowsNothing_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("beeps");
    // Nothing is entered before the click, so OK refuses with one beep although the notice cannot
    // be shown.
    QTest::newRow("refused query") << "OKbutt"
                                   << "mdyDuravari" << 1;
    QTest::newRow("help") << "HelpButt"
                          << "WhatDoForm" << 0;
    QTest::newRow("about") << "BitBtn1"
                           << "AboutBox" << 0;
}

// Made without CreateForms it has no window to show: it says so, and goes on.
void tst_Application::loneMainWindowShowsNothing()
{
    QFETCH(QString, button);
    QFETCH(QString, window);
    QFETCH(int, beeps);
    m_sound.beeps = 0;
    TDuravariForm form;
    form.Show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Has to be set before the click. Qt Test fails the test if this exact message never comes.
    QTest::ignoreMessage(QtWarningMsg,
                         qPrintable(QStringLiteral("DuravariForm holds no window %1 to show: "
                                                   "CreateForms hands them over")
                                        .arg(window)));
    form.findChild<TBitBtn *>(button)->click();
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QCOMPARE(m_sound.beeps, beeps);
    // And the window still answers.
    form.MonthListBox->SetItemIndex(1);
    // Rows count from 0: row 1 is February and row 28 the 29th, and 29 February 2000 was a
    // Tuesday.
    form.DateListBox->SetItemIndex(28);
    form.YearEdit->setText(QStringLiteral("2000"));
    form.OKbutt->click();
    QCOMPARE(form.MessageLabel->text(), QStringLiteral("Was/is/will be a Tuesday."));
}

void tst_Application::timerFailureReported()
{
    std::optional<NoTimersLeft> noTimers(std::in_place);
    QString title;
    QString text;
    // Starts as true, so the test fails if the callback never reaches the message box.
    bool anyFormVisible = true;
    QTimer::singleShot(0, [&] {
        QWidget *modal = ExpectModal();
        auto *box = qobject_cast<QMessageBox *>(modal);
        if (box == nullptr) {
            // With no modal window at all, ExpectModal has already given up; only a window of the
            // wrong kind is left to report.
            if (modal != nullptr)
                GiveUp(QStringLiteral("the error report is no message box"));
            return;
        }
        title = box->windowTitle();
        text = box->text();
        anyFormVisible = false;
        for (QWidget *w : QApplication::topLevelWidgets())
            anyFormVisible = anyFormVisible || (qobject_cast<TForm *>(w) && w->isVisible());
        box->accept();
    });
    int code = -1;
    {
        const ModalWatchdog watchdog(QStringLiteral("start-up with no timer"));
        code = RunApplication(*qApp);
    }
    noTimers.reset();
    QCOMPARE(code, 1);
    QCOMPARE(title, QStringLiteral("Application Error"));
    QCOMPARE(text, QStringLiteral("Not enough timers available"));
    QVERIFY(!anyFormVisible);
    QVERIFY(DuravariForm == nullptr);
}

void tst_Application::runEndsWithZero()
{
    QTimer::singleShot(0, [] {
        QWidget *main = nullptr;
        if (!QTest::qWaitFor([&] { return (main = QApplication::activeWindow()) != nullptr; },
                             5000 * SlowDown())) {
            GiveUp(QStringLiteral("the main window did not become active"));
            return;
        }
        auto *form = qobject_cast<TDuravariForm *>(main);
        if (form == nullptr) {
            GiveUp(QStringLiteral("the active window is not the main window"));
            return;
        }
        // The other seven exist, hidden, from the start.
        for (QWidget *w : TheSeven()) {
            if (w == nullptr || w->isVisible()) {
                GiveUp(QStringLiteral("a secondary window is missing or shown at start"));
                return;
            }
        }
        // Queued before Esc is sent, because that key press does not return until the confirmation
        // it opens is closed. The answer to the second box is queued ahead of Return for the same
        // reason.
        QTimer::singleShot(0, [] {
            QWidget *confirm = ExpectModal(QStringLiteral("Confirm"));
            if (confirm == nullptr)
                return; // given up
            QTimer::singleShot(0, [] {
                if (QWidget *info = ExpectModal(QStringLiteral("Information")))
                    QTest::keyClick(info, Qt::Key_Return);
            });
            QTest::keyClick(confirm, Qt::Key_Return);
        });
        QTest::keyClick(form->MonthListBox, Qt::Key_Escape);
    });
    int code = -1;
    {
        const ModalWatchdog watchdog(QStringLiteral("run closed by Esc, Yes, OK"), 10000);
        code = RunApplication(*qApp);
    }
    QCOMPARE(code, 0);
    QVERIFY(DuravariForm == nullptr);
}

QTEST_MAIN(tst_Application)
#include "tst_application.moc"
