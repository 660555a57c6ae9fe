// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

// The main window through its real widgets: queries, keys, clock, closing.
#include "clocktext.h"
#include "germanformats.h"
#include "headless.h"
#include "modal.h"
#include "standins.h"

#include "mainwindow/application.h"
#include "mainwindow/duravariform.h"
#include "widgets/applicationhooks.h"
#include "widgets/buttons.h"
#include "widgets/controls.h"

#include "notices/aboutbox.h"
#include "notices/framednotice.h"
#include "notices/nolettersform.h"
#include "notices/whatdoform.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QInputMethodEvent>
#include <QMessageBox>
#include <QSignalSpy>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

// Picks a row by keyboard: Home, then Down; row 0 leaves the list alone.
void PickRow(TListBox *list, int row)
{
    if (row <= 0)
        return;
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Home);
    for (int i = 1; i < row; ++i)
        QTest::keyClick(list, Qt::Key_Down);
}

QColor FormColorAt(QWidget *w, QPoint at)
{
    return w->grab().toImage().pixelColor(at);
}

// Queues a key as the window system would: delivered on a later turn of the
// event loop, possibly inside a modal loop that opens before it.
void QueueKey(QWidget *to, Qt::Key key, Qt::KeyboardModifiers modifiers = {},
              const QString &text = {})
{
    QCoreApplication::postEvent(to, new QKeyEvent(QEvent::KeyPress, key, modifiers, text));
    QCoreApplication::postEvent(to, new QKeyEvent(QEvent::KeyRelease, key, modifiers, text));
}

// The program's windows shown over the main one, modal ones first.
QStringList ShownOverMain()
{
    QStringList shown;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w != DuravariForm && w->isVisible() && qobject_cast<QDialog *>(w) != nullptr)
            shown << w->windowTitle();
    return shown;
}

// A button of the program's windows that is held down, if any: a click that
// Qt animates keeps its button down for 100 ms and only then clicks.
QString ButtonHeldDown()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        for (const QAbstractButton *b : w->findChildren<QAbstractButton *>())
            if (b->isDown())
                return b->objectName().isEmpty() ? b->text() : b->objectName();
    return {};
}

// Notes the buttons of a window that are pressed, by a click now or by the
// start of one Qt animates and ends 100 ms later.
class ButtonPresses {
public:
    explicit ButtonPresses(QWidget *window)
    {
        for (QAbstractButton *b : window->findChildren<QAbstractButton *>())
            QObject::connect(b, &QAbstractButton::pressed, &m_context,
                             [this, b] { m_pressed << b->objectName(); });
    }
    const QStringList &Pressed() const { return m_pressed; }

private:
    QStringList m_pressed;
    QObject m_context; // ends the connections before the list goes
};

// Watches the windows over the main one while queued keys are worked off:
// notes every title and the most shown at once. Once the keys have all been
// delivered it closes each modal window, as a user would who has finished
// typing.
class OverMainWatcher {
public:
    OverMainWatcher()
    {
        QObject::connect(&m_poll, &QTimer::timeout, [this] { Poll(); });
        m_poll.start(2);
    }
    // Marks the end of the keys queued so far: posted behind them, it is
    // delivered right after the last one, inside whatever window they opened.
    void MarkEndOfKeys()
    {
        QMetaObject::invokeMethod(
            &m_poll,
            [this] {
                m_keysDelivered = true;
                m_heldDownAtEnd = ButtonHeldDown();
            },
            Qt::QueuedConnection);
    }
    int MostAtOnce() const { return m_mostAtOnce; }
    const QStringList &Seen() const { return m_seen; }
    // The button still held down once the keys were delivered: a click
    // still to come.
    const QString &HeldDownAtEnd() const { return m_heldDownAtEnd; }
    // Waits until the keys are delivered and nothing is open, then works
    // off what was posted meanwhile: nothing may open from that either.
    bool WaitUntilQuiet(int timeoutMs = 5000)
    {
        const auto quiet = [this] {
            return m_keysDelivered && ShownOverMain().isEmpty()
                   && QApplication::activeModalWidget() == nullptr;
        };
        if (!QTest::qWaitFor(quiet, timeoutMs * SlowDown()))
            return false;
        QCoreApplication::processEvents();
        return quiet();
    }

private:
    void Poll()
    {
        const QStringList shown = ShownOverMain();
        m_mostAtOnce = std::max(m_mostAtOnce, int(shown.size()));
        for (const QString &title : shown)
            if (!m_previous.contains(title))
                m_seen << title;
        m_previous = shown;
        if (m_keysDelivered)
            EndModal(QApplication::activeModalWidget());
    }

    QTimer m_poll;
    bool m_keysDelivered = false;
    QString m_heldDownAtEnd;
    QStringList m_previous;
    QStringList m_seen;
    int m_mostAtOnce = 0;
};

} // namespace

class tst_MainWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void startState();
    void geometry_data();
    void geometry();
    void fixedLabelsFitTheirText_data();
    void fixedLabelsFitTheirText();
    void queryByKeyboard_data();
    void queryByKeyboard();
    void refusedQueryKeepsVerdict();
    void listSelectionByMouse_data();
    void listSelectionByMouse();
    void listKeysWithoutCurrentRow_data();
    void listKeysWithoutCurrentRow();
    void yearFieldTakesFourCharacters_data();
    void yearFieldTakesFourCharacters();
    void yearFieldKeepsWholeCharacters_data();
    void yearFieldKeepsWholeCharacters();
    void keys_data();
    void keys();
    void modifiedEnterAndEscapeDoNothing_data();
    void modifiedEnterAndEscapeDoNothing();
    void keysQueuedBehindAWindow_data();
    void keysQueuedBehindAWindow();
    void lateActivationKeepsNoticeFocus();
    void closingAnswerNo_data();
    void closingAnswerNo();
    void closingAnswerYes();
    void windowManagerCloseAsksNothing();
    void clockShown_data();
    void clockShown();
    void clockTicksDuringNotice();
    void clockPast2038();

    // NOLINTNEXTLINE(readability-redundant-access-specifiers): slots above, data here
private:
    BeepCounter m_sound;
};

void tst_MainWindow::initTestCase()
{
    InstallApplicationHooks();
}

void tst_MainWindow::init()
{
    m_sound.beeps = 0;
    CreateForms();
    DuravariForm->Show();
    QVERIFY(QTest::qWaitForWindowActive(DuravariForm));
}

void tst_MainWindow::cleanup()
{
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QCOMPARE(m_sound.wrongBeeps, 0);
    ReleaseForms();
}

void tst_MainWindow::cleanupTestCase()
{
}

void tst_MainWindow::startState()
{
    TDuravariForm &f = *DuravariForm;
    QCOMPARE(f.windowTitle(), QStringLiteral("Ruvovaze's Duravari"));
    QCOMPARE(f.size(), QSize(453, 284));
    QCOMPARE(f.Color(), rtl::clSilver);
    QCOMPARE(FormColorAt(&f, QPoint(5, 5)).name(), QStringLiteral("#c0c0c0"));
    QCOMPARE(QApplication::focusWidget(), f.MonthListBox);
    QCOMPARE(f.MonthListBox->ItemIndex(), -1);
    QCOMPARE(f.DateListBox->ItemIndex(), -1);
    QCOMPARE(f.YearEdit->text(), QString());
    QCOMPARE(f.MessageLabel->text(), QString());
    // Blank until the first tick, a second after creation (checked on a new
    // form: this one may have ticked already on a slow machine).
    {
        QElapsedTimer sinceCreation;
        sinceCreation.start();
        TDuravariForm fresh;
        QCOMPARE(fresh.Panel1->text(), QString());
        QVERIFY(
            QTest::qWaitFor([&] { return !fresh.Panel1->text().isEmpty(); }, 2000 * SlowDown()));
        // A timer may fire a little early, never a tenth of its interval.
        QVERIFY2(sinceCreation.elapsed() >= 900,
                 qPrintable(QStringLiteral("ticked after %1 ms").arg(sinceCreation.elapsed())));
    }
    QCOMPARE(int(f.WeekdayTotal), 0);
    QCOMPARE(f.font().pixelSize(), 13);
    QVERIFY(!f.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!f.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QCOMPARE(f.minimumSize(), f.maximumSize());
    QVERIFY(f.OKbutt->isDefault());
    // The other seven exist and are hidden.
    for (QWidget *w :
         std::initializer_list<QWidget *>{AboutBox, WhatDoForm, mdyDuravari, YearDuravari,
                                          AJSNDuravari, FebDuravari, NoLettersForm}) {
        QVERIFY(w != nullptr);
        QVERIFY(!w->isVisible());
    }
    // Tab order as laid out.
    QList<QWidget *> order;
    QWidget *w = f.MonthListBox;
    for (int i = 0; i < 7; ++i, w = w->nextInFocusChain()) {
        while (!(w->focusPolicy() & Qt::TabFocus))
            w = w->nextInFocusChain();
        order << w;
    }
    QCOMPARE(order, (QList<QWidget *>{f.MonthListBox, f.DateListBox, f.YearEdit, f.OKbutt,
                                      f.BitBtn1, f.HelpButt, f.CloseButt}));
}

void tst_MainWindow::geometry_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QString>("text");
    QTest::newRow("MonthLabel") << "MonthLabel" << QRect(16, 40, 100, 16) << "Select a Month:";
    QTest::newRow("DateLabel") << "DateLabel" << QRect(264, 40, 90, 16) << "Select a Date:";
    QTest::newRow("YearLabel") << "YearLabel" << QRect(32, 160, 243, 16)
                               << "Enter a Year between 1901 and 2099:";
    QTest::newRow("MonthListBox") << "MonthListBox" << QRect(128, 40, 121, 97) << QString();
    QTest::newRow("DateListBox") << "DateListBox" << QRect(368, 40, 57, 97) << QString();
    QTest::newRow("YearEdit") << "YearEdit" << QRect(288, 160, 121, 24) << QString();
    QTest::newRow("OKbutt") << "OKbutt" << QRect(32, 208, 89, 33) << "OK";
    QTest::newRow("BitBtn1") << "BitBtn1" << QRect(144, 208, 89, 33) << "About...";
    QTest::newRow("HelpButt") << "HelpButt" << QRect(256, 208, 89, 33) << "&Help";
    QTest::newRow("CloseButt") << "CloseButt" << QRect(360, 208, 89, 33) << "&Close";
    QTest::newRow("Panel1") << "Panel1" << QRect(288, 256, 160, 24) << QString();
}

void tst_MainWindow::geometry()
{
    QFETCH(QString, name);
    QFETCH(QRect, rect);
    QFETCH(QString, text);
    TDuravariForm &f = *DuravariForm;
    auto *w = f.findChild<QWidget *>(name);
    QVERIFY(w != nullptr);
    QCOMPARE(w->geometry(), rect);
    if (auto *label = qobject_cast<QLabel *>(w))
        QCOMPARE(label->text(), text);
    if (auto *button = qobject_cast<QPushButton *>(w))
        QCOMPARE(button->text(), text);
    if (auto *list = qobject_cast<TListBox *>(w)) {
        QCOMPARE(list->count(), name == "MonthListBox" ? 12 : 31);
        QCOMPARE(list->visualItemRect(list->item(0)).height(), 16);
        QCOMPARE(list->item(list->count() - 1)->text(),
                 name == "MonthListBox" ? QStringLiteral("December") : QStringLiteral("31"));
    }
    if (name == "BitBtn1") {
        QVERIFY(f.BitBtn1->font().bold());
        QCOMPARE(f.BitBtn1->palette().color(QPalette::ButtonText).name(),
                 QStringLiteral("#800080"));
    }
}

void tst_MainWindow::fixedLabelsFitTheirText_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("MonthLabel") << "MonthLabel";
    QTest::newRow("DateLabel") << "DateLabel";
    QTest::newRow("YearLabel") << "YearLabel";
}

// The old system font is nowhere installed: the labels laid out in pixels
// for it must still show their whole text in the one MakeFont picks instead.
void tst_MainWindow::fixedLabelsFitTheirText()
{
    QFETCH(QString, name);
    auto *label = DuravariForm->findChild<QLabel *>(name);
    QVERIFY(label != nullptr);
    const QFontInfo shown(label->font());
    QVERIFY2(!shown.family().contains(QLatin1String("System")), qPrintable(shown.family()));
    const int needed = QFontMetrics(label->font()).horizontalAdvance(label->text());
    QVERIFY2(needed <= label->width(), qPrintable(QStringLiteral("%1 px of text in %2 px, in %3")
                                                      .arg(needed)
                                                      .arg(label->width())
                                                      .arg(shown.family())));
}

void tst_MainWindow::queryByKeyboard_data()
{
    QTest::addColumn<int>("month"); // 1 ... 12, 0 for none
    QTest::addColumn<int>("day");   // 0 for none
    QTest::addColumn<QString>("year");
    QTest::addColumn<QString>("notice"); // caption of the notice, empty for none
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("color");
    QTest::addColumn<bool>("cleared");
    const QString none;
    const QString silver = "#c0c0c0";
    QTest::newRow("29 Feb 2000 Tuesday") << 2 << 29 << "2000" << none << "Was/is/will be a Tuesday."
                                         << "#008080" << false;
    QTest::newRow("31 May 1909 Monday") << 5 << 31 << "1909" << none << "Was/is/will be a Monday."
                                        << "#0000ff" << false;
    QTest::newRow("1 Jan 1905 Sunday") << 1 << 1 << "1905" << none << "Was/is/will be a Sunday."
                                       << "#ffff00" << false;
    QTest::newRow("24 Dec 2026 Thursday")
        << 12 << 24 << "2026" << none << "Was/is/will be a Thursday."
        << "#00ffff" << false;
    QTest::newRow("13 Oct 2023 Friday") << 10 << 13 << "2023" << none << "Was/is/will be a Friday."
                                        << "#ff0000" << false;
    QTest::newRow("1 Jan 2000 Saturday") << 1 << 1 << "$7D0" << none << "Was/is/will be a Saturday."
                                         << "#ff00ff" << false;
    QTest::newRow("20 Jul 1969 Sunday") << 7 << 20 << "1969" << none << "Was/is/will be a Sunday."
                                        << "#ffff00" << false;
    QTest::newRow("16 Aug 1950 Wednesday")
        << 8 << 16 << "1950" << none << "Was/is/will be a Wednesday."
        << "#008000" << false;
    QTest::newRow("no month") << 0 << 5 << "2000"
                              << "You forgot something" << QString() << silver << false;
    QTest::newRow("no date, 19a5 kept") << 3 << 0 << "19a5"
                                        << "You forgot something" << QString() << silver << false;
    QTest::newRow("empty year") << 3 << 4 << ""
                                << "You forgot something" << QString() << silver << false;
    QTest::newRow("31 Apr 2100") << 4 << 31 << "2100"
                                 << "Year Out of Range" << QString() << silver << false;
    QTest::newRow("blank 950") << 1 << 1 << " 950"
                               << "Year Out of Range" << QString() << silver << false;
    QTest::newRow("31 Sep") << 9 << 31 << "1999"
                            << "Some months have only 30 days" << QString() << silver << false;
    QTest::newRow("30 Feb 2000") << 2 << 30 << "2000"
                                 << "February is a short month" << QString() << silver << false;
    QTest::newRow("29 Feb 2099") << 2 << 29 << "2099"
                                 << "February is a short month" << QString() << silver << false;
    QTest::newRow("19a5: recovery") << 3 << 4 << "19a5"
                                    << "Save keystrokss" << QString() << silver << true;
    QTest::newRow("full-width digits: recovery")
        << 3 << 4 << QString::fromUtf8("\xef\xbc\x91\xef\xbc\x99\xef\xbc\x99\xef\xbc\x99")
        << "Save keystrokss" << QString() << silver << true;
    QTest::newRow("combining mark: recovery") << 3 << 4
                                              << QString::fromUtf8("19\xcc\x81"
                                                                   "9")
                                              << "Save keystrokss" << QString() << silver << true;
    QTest::newRow("emoji: recovery") << 3 << 4 << QString::fromUtf8("199\xf0\x9f\x98\x80")
                                     << "Save keystrokss" << QString() << silver << true;
    QTest::newRow("200 blank: recovery") << 3 << 4 << "200 "
                                         << "Save keystrokss" << QString() << silver << true;
}

void tst_MainWindow::queryByKeyboard()
{
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(QString, year);
    QFETCH(QString, notice);
    QFETCH(QString, message);
    QFETCH(QString, color);
    QFETCH(bool, cleared);
    TDuravariForm &f = *DuravariForm;
    PickRow(f.MonthListBox, month);
    PickRow(f.DateListBox, day);
    f.YearEdit->setFocus();
    if (std::ranges::all_of(year, [](QChar c) { return c.unicode() < 128; })) {
        QTest::keyClicks(f.YearEdit, year);
    } else { // what the keyboard cannot type comes through the input method
        QInputMethodEvent commit;
        commit.setCommitString(year);
        QApplication::sendEvent(f.YearEdit, &commit);
    }
    QCOMPARE(f.YearEdit->text(), year);
    QCOMPARE(f.MonthListBox->ItemIndex(), month - 1);
    QCOMPARE(f.DateListBox->ItemIndex(), day - 1);

    QStringList noticesSeen;
    int beepsBeforeNotice = -1;
    QTimer watcher; // answers each notice with Enter, which its OK button takes
    connect(&watcher, &QTimer::timeout, [&] {
        if (QWidget *modal = QApplication::activeModalWidget();
            modal != nullptr && QApplication::activeWindow() == modal) {
            noticesSeen << modal->windowTitle();
            beepsBeforeNotice = m_sound.beeps;
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
    });
    watcher.start(5);
    {
        const ModalWatchdog watchdog(QStringLiteral("query"), 2000);
        // Enter in the year field: the default button, OK, which shows its
        // notice before the key press returns.
        QTest::keyClick(f.YearEdit, Qt::Key_Return);
    }
    watcher.stop();

    QCOMPARE(noticesSeen, notice.isEmpty() ? QStringList() : QStringList{notice});
    QCOMPARE(m_sound.beeps, notice.isEmpty() ? 0 : 1);
    if (!notice.isEmpty())
        QCOMPARE(beepsBeforeNotice, 1);
    QCOMPARE(f.MessageLabel->text(), message);
    QCOMPARE(f.MessageLabel->size(), f.MessageLabel->sizeHint());
    QCOMPARE(FormColorAt(&f, QPoint(5, 5)).name(), color);
    QCOMPARE(FormColorAt(&f, f.MonthLabel->geometry().center() + QPoint(0, 7)).name(), color);
    // The clock panel keeps its teal, the lists their own colour.
    QCOMPARE(FormColorAt(&f, f.Panel1->geometry().topLeft() + QPoint(5, 4)).name(),
             QStringLiteral("#008080"));
    QCOMPARE(FormColorAt(&f, f.MonthListBox->geometry().bottomRight() + QPoint(-30, -4)),
             f.MonthListBox->palette().color(QPalette::Base));
    if (cleared) {
        QCOMPARE(f.YearEdit->text(), QString());
        QCOMPARE(f.MonthListBox->ItemIndex(), -1);
        QCOMPARE(f.DateListBox->ItemIndex(), -1);
    } else {
        QCOMPARE(f.YearEdit->text(), year);
        QCOMPARE(f.MonthListBox->ItemIndex(), month - 1);
        QCOMPARE(f.DateListBox->ItemIndex(), day - 1);
    }
}

void tst_MainWindow::refusedQueryKeepsVerdict()
{
    TDuravariForm &f = *DuravariForm;
    PickRow(f.MonthListBox, 2);
    PickRow(f.DateListBox, 29);
    QTest::keyClicks(f.YearEdit, "2000");
    f.OKbutt->click();
    QCOMPARE(f.MessageLabel->text(), QStringLiteral("Was/is/will be a Tuesday."));
    f.YearEdit->clear();
    QTest::keyClicks(f.YearEdit, "2001");
    WhileModal([&] { f.OKbutt->click(); },
               [&](QWidget *modal) {
                   QCOMPARE(modal, FebDuravari);
                   FebDuravari->OKBtn->click();
               });
    QCOMPARE(f.MessageLabel->text(), QStringLiteral("Was/is/will be a Tuesday."));
    QCOMPARE(f.Color(), rtl::clTeal);
    QCOMPARE(m_sound.beeps, 1);
}

// A press picks the row under it; wherever the button then comes up, a row
// stays picked: a click that slips off the list must not undo the choice.
void tst_MainWindow::listSelectionByMouse_data()
{
    QTest::addColumn<bool>("month"); // else the date list
    QTest::addColumn<bool>("alreadyPicked");
    QTest::addColumn<QString>("releaseAt"); // same row, next row, beside, below
    QTest::addColumn<int>("picked");        // the row, or -2 for "any row"
    for (const bool month : {true, false}) {
        const char *list = month ? "month" : "date";
        for (const bool already : {false, true}) {
            const char *state = already ? "picked" : "unpicked";
            QTest::addRow("%s %s, same row", list, state) << month << already << "same" << 0;
            QTest::addRow("%s %s, next row", list, state) << month << already << "next" << 1;
            QTest::addRow("%s %s, beside", list, state) << month << already << "beside" << 0;
            QTest::addRow("%s %s, below", list, state) << month << already << "below" << -2;
        }
    }
}

void tst_MainWindow::listSelectionByMouse()
{
    QFETCH(bool, month);
    QFETCH(bool, alreadyPicked);
    QFETCH(QString, releaseAt);
    QFETCH(int, picked);
    TDuravariForm &f = *DuravariForm;
    TListBox *list = month ? f.MonthListBox : f.DateListBox;
    if (alreadyPicked)
        list->SetItemIndex(0);
    QWidget *viewport = list->viewport();
    const QRect first = list->visualItemRect(list->item(0));
    const QRect second = list->visualItemRect(list->item(1));
    QPoint release = first.center();
    if (releaseAt == "next")
        release = second.center();
    else if (releaseAt == "beside") // over the other list or the window's background
        release = QPoint(month ? list->width() + 60 : -20, first.center().y());
    else if (releaseAt == "below")
        release = QPoint(first.center().x(), list->height() + 30);
    QTest::mousePress(viewport, Qt::LeftButton, {}, first.center());
    QTest::mouseMove(viewport, release);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, release);
    if (picked == -2)
        QVERIFY2(list->ItemIndex() >= 0, "no row picked");
    else
        QCOMPARE(list->ItemIndex(), picked);
    // And the query sees it: with the other list and the year filled in,
    // OK gives a verdict, not "You forgot something".
    TListBox *other = month ? f.DateListBox : f.MonthListBox;
    other->SetItemIndex(0);
    f.YearEdit->setText(QStringLiteral("2000"));
    f.OKbuttClick();
    QVERIFY2(!f.MessageLabel->text().isEmpty(), "the query was refused");
    QCOMPARE(m_sound.beeps, 0);
}

// With no current row (at start, and after the recovery) a list box moves
// from its first row: End reaches the last row, Page Down a page on from the
// first, as if the first were current; Home and the arrows pick the first.
void tst_MainWindow::listKeysWithoutCurrentRow_data()
{
    QTest::addColumn<bool>("month"); // else the date list
    QTest::addColumn<bool>("afterRecovery");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("expected"); // "last", "page", or a row
    for (const bool month : {true, false}) {
        const char *list = month ? "month" : "date";
        for (const bool recovered : {false, true}) {
            const char *state = recovered ? "after recovery" : "at start";
            const auto row = [&](const char *key) -> QTestData & {
                return QTest::addRow("%s %s, %s", list, state, key) << month << recovered;
            };
            row("End") << int(Qt::Key_End) << "last";
            row("Page Down") << int(Qt::Key_PageDown) << "page";
            row("Home") << int(Qt::Key_Home) << "0";
            row("Down") << int(Qt::Key_Down) << "0";
            row("Up") << int(Qt::Key_Up) << "0";
        }
    }
}

void tst_MainWindow::listKeysWithoutCurrentRow()
{
    QFETCH(bool, month);
    QFETCH(bool, afterRecovery);
    QFETCH(int, key);
    QFETCH(QString, expected);
    TDuravariForm &f = *DuravariForm;
    TListBox *list = month ? f.MonthListBox : f.DateListBox;
    // Page Down from the first row picked: the page the list box moves by.
    list->setFocus();
    list->SetItemIndex(0);
    QTest::keyClick(list, Qt::Key_PageDown);
    const int pageOn = list->ItemIndex();
    QVERIFY2(pageOn > 1 && pageOn < list->count() - 1, qPrintable(QString::number(pageOn)));
    list->SetItemIndex(-1);
    if (afterRecovery) { // a year that is not a number clears all three inputs
        f.MonthListBox->SetItemIndex(2);
        f.DateListBox->SetItemIndex(3);
        f.YearEdit->setText(QStringLiteral("19a5"));
        WhileModal([&] { f.OKbuttClick(); },
                   [](QWidget *modal) { QTest::keyClick(modal, Qt::Key_Return); });
        QCOMPARE(list->ItemIndex(), -1);
    }
    QVERIFY(!list->currentIndex().isValid());
    list->setFocus();
    QTest::keyClick(list, Qt::Key(key));
    const int want = expected == "last"   ? list->count() - 1
                     : expected == "page" ? pageOn
                                          : expected.toInt();
    QCOMPARE(list->ItemIndex(), want);
    QCOMPARE(list->currentRow(), want);
}

void tst_MainWindow::yearFieldTakesFourCharacters_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("kept");
    QTest::newRow("typed") << "type"
                           << "19995"
                           << "1999";
    QTest::newRow("pasted") << "paste"
                            << "1999999999"
                            << "1999";
    QTest::newRow("input method") << "ime"
                                  << "2000123"
                                  << "2000";
    QTest::newRow("input method, full-width")
        << "ime"
        << QString::fromUtf8("\xef\xbc\x91\xef\xbc\x99\xef\xbc\x99\xef\xbc\x99\xef\xbc\x99")
        << QString::fromUtf8("\xef\xbc\x91\xef\xbc\x99\xef\xbc\x99\xef\xbc\x99");
}

void tst_MainWindow::yearFieldTakesFourCharacters()
{
    QFETCH(QString, how);
    QFETCH(QString, text);
    QFETCH(QString, kept);
    TDuravariForm &f = *DuravariForm;
    f.YearEdit->setFocus();
    if (how == "paste") {
        QApplication::clipboard()->setText(text);
        QTest::keyClick(f.YearEdit, Qt::Key_V, Qt::ControlModifier);
    } else if (how == "ime") {
        QInputMethodEvent preedit(text, {});
        QApplication::sendEvent(f.YearEdit, &preedit);
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(f.YearEdit, &commit);
    } else {
        QTest::keyClicks(f.YearEdit, text);
    }
    QCOMPARE(f.YearEdit->text(), kept);
}

void tst_MainWindow::yearFieldKeepsWholeCharacters_data()
{
    // The limit counts characters, so a character outside the BMP (two
    // UTF-16 units) is kept whole or not at all.
    QTest::addColumn<QString>("before"); // text already there, cursor at '|'
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("kept");
    const QString grin = QString::fromUtf8("\xf0\x9f\x98\x80"); // U+1F600
    const QString clef = QString::fromUtf8("\xf0\x9d\x84\x9e"); // U+1D11E
    for (const char *how : {"setText", "insert", "paste", "keys", "ime"}) {
        const QString h = QString::fromLatin1(how);
        QTest::newRow(qPrintable(h + ": 199 and an emoji"))
            << "|" << h << "199" + grin << "199" + grin;
        QTest::newRow(qPrintable(h + ": 1999 and an emoji")) << "|" << h << "1999" + grin << "1999";
        QTest::newRow(qPrintable(h + ": five emoji"))
            << "|" << h << grin.repeated(5) << grin.repeated(4);
        if (h == "setText") // replaces what was there: no cursor to type at
            continue;
        QTest::newRow(qPrintable(h + ": 19 after 19, then a clef"))
            << "19|" << h << "19" + clef << "1919";
        QTest::newRow(qPrintable(h + ": clefs in the middle"))
            << "1|9" << h << clef.repeated(3) << "1" + clef.repeated(2) + "9";
    }
}

void tst_MainWindow::yearFieldKeepsWholeCharacters()
{
    QFETCH(QString, before);
    QFETCH(QString, how);
    QFETCH(QString, text);
    QFETCH(QString, kept);
    TDuravariForm &f = *DuravariForm;
    f.YearEdit->setFocus();
    f.YearEdit->setText(QString(before).remove(QLatin1Char('|')));
    f.YearEdit->setCursorPosition(int(before.indexOf(QLatin1Char('|'))));
    if (how == "setText") {
        f.YearEdit->setText(text);
    } else if (how == "insert") {
        f.YearEdit->insert(text);
    } else if (how == "paste") {
        QApplication::clipboard()->setText(text);
        QTest::keyClick(f.YearEdit, Qt::Key_V, Qt::ControlModifier);
    } else if (how == "keys") { // one key press per character, its text the character
        for (qsizetype i = 0; i < text.size(); ++i) {
            const qsizetype units = text.at(i).isHighSurrogate() ? 2 : 1;
            QTest::sendKeyEvent(QTest::Click, f.YearEdit, Qt::Key_unknown, text.mid(i, units),
                                Qt::NoModifier);
            i += units - 1;
        }
    } else {
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(f.YearEdit, &commit);
    }
    const QString now = f.YearEdit->text();
    QCOMPARE(now, kept);
    for (qsizetype i = 0; i < now.size(); ++i) { // no half of a pair anywhere
        if (now.at(i).isHighSurrogate()) {
            QVERIFY(i + 1 < now.size() && now.at(i + 1).isLowSurrogate());
            ++i;
        } else {
            QVERIFY(!now.at(i).isLowSurrogate());
        }
    }
}

void tst_MainWindow::keys_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("opens");
    QTest::newRow("Enter on About...") << "BitBtn1" << int(Qt::Key_Return) << 0 << "About Duravari";
    QTest::newRow("Enter on Help") << "HelpButt" << int(Qt::Key_Return) << 0 << "What do I do?";
    QTest::newRow("Enter on Close") << "CloseButt" << int(Qt::Key_Return) << 0 << "Confirm";
    QTest::newRow("Enter in month list")
        << "MonthListBox" << int(Qt::Key_Return) << 0 << "You forgot something";
    QTest::newRow("keypad Enter in date list")
        << "DateListBox" << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << "You forgot something";
    QTest::newRow("Esc in year field") << "YearEdit" << int(Qt::Key_Escape) << 0 << "Confirm";
    QTest::newRow("Esc on About...") << "BitBtn1" << int(Qt::Key_Escape) << 0 << "Confirm";
    QTest::newRow("Alt+C in month list")
        << "MonthListBox" << int(Qt::Key_C) << int(Qt::AltModifier) << "Confirm";
    QTest::newRow("Alt+H in year field")
        << "YearEdit" << int(Qt::Key_H) << int(Qt::AltModifier) << "What do I do?";
    QTest::newRow("Space on OK") << "OKbutt" << int(Qt::Key_Space) << 0 << "You forgot something";
}

void tst_MainWindow::keys()
{
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, opens);
    TDuravariForm &f = *DuravariForm;
    auto *target = f.findChild<QWidget *>(focus);
    QVERIFY(target != nullptr);
    target->setFocus();
    QString seen;
    WhileModal([&] { QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers)); },
               [&](QWidget *modal) {
                   seen = modal->windowTitle();
                   EndModal(modal);
               });
    QCOMPARE(seen, opens);
    QVERIFY(f.isVisible());
}

void tst_MainWindow::modifiedEnterAndEscapeDoNothing_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Shift+Enter in year field")
        << "YearEdit" << int(Qt::Key_Return) << int(Qt::ShiftModifier);
    QTest::newRow("Ctrl+Enter in month list")
        << "MonthListBox" << int(Qt::Key_Return) << int(Qt::ControlModifier);
    QTest::newRow("Shift+Enter on About...")
        << "BitBtn1" << int(Qt::Key_Return) << int(Qt::ShiftModifier);
    QTest::newRow("Shift+Esc") << "YearEdit" << int(Qt::Key_Escape) << int(Qt::ShiftModifier);
    QTest::newRow("Ctrl+Esc on OK") << "OKbutt" << int(Qt::Key_Escape) << int(Qt::ControlModifier);
}

void tst_MainWindow::modifiedEnterAndEscapeDoNothing()
{
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    TDuravariForm &f = *DuravariForm;
    auto *target = f.findChild<QWidget *>(focus);
    QVERIFY(target != nullptr);
    target->setFocus();
    const ButtonPresses presses(&f);
    QSignalSpy finished(&f, &QDialog::finished);
    bool modalSeen = false;
    QTimer closer;
    connect(&closer, &QTimer::timeout, [&] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            modalSeen = true;
            EndModal(modal);
        }
    });
    closer.start(10);
    QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCoreApplication::processEvents(); // whatever the key posted
    QVERIFY(!modalSeen);
    QCOMPARE(presses.Pressed(), QStringList());
    QCOMPARE(finished.count(), 0);
    QCOMPARE(m_sound.beeps, 0);
}

void tst_MainWindow::keysQueuedBehindAWindow_data()
{
    QTest::addColumn<QStringList>("keys"); // worked off in one turn of the event loop
    QTest::addColumn<QString>("opens");    // the one window they show
    QTest::newRow("Alt+H Enter") << QStringList{"alt+h", "Return"} << "What do I do?";
    QTest::newRow("Alt+C Enter") << QStringList{"alt+c", "Return"} << "Confirm";
    QTest::newRow("Alt+H Alt+C") << QStringList{"alt+h", "alt+c"} << "What do I do?";
    QTest::newRow("Alt+C Alt+H") << QStringList{"alt+c", "alt+h"} << "Confirm";
    QTest::newRow("Alt+H Esc") << QStringList{"alt+h", "Escape"} << "What do I do?";
    QTest::newRow("Esc Alt+H") << QStringList{"Escape", "alt+h"} << "Confirm";
    QTest::newRow("Enter Alt+H") << QStringList{"Return", "alt+h"} << "You forgot something";
    QTest::newRow("six Enters") << QStringList(6, "Return") << "You forgot something";
    QTest::newRow("Alt+H six times") << QStringList(6, "alt+h") << "What do I do?";
}

void tst_MainWindow::keysQueuedBehindAWindow()
{
    // Keys typed before the first window they open is up are the user's
    // keys for that window: they reach it or nothing, never the main
    // window's buttons, and never open a second window over it.
    QFETCH(QStringList, keys);
    QFETCH(QString, opens);
    QTest::failOnWarning("QDialog::exec: Recursive call detected");
    TDuravariForm &f = *DuravariForm;
    QWidget *target = f.MonthListBox;
    target->setFocus();
    OverMainWatcher watcher;
    for (const QString &key : keys) {
        if (key == "alt+h")
            QueueKey(target, Qt::Key_H, Qt::AltModifier, QStringLiteral("h"));
        else if (key == "alt+c")
            QueueKey(target, Qt::Key_C, Qt::AltModifier, QStringLiteral("c"));
        else if (key == "Return")
            QueueKey(target, Qt::Key_Return, {}, QStringLiteral("\r"));
        else
            QueueKey(target, Qt::Key_Escape, {}, QStringLiteral("\x1b"));
    }
    watcher.MarkEndOfKeys();
    QVERIFY(watcher.WaitUntilQuiet());
    // A mnemonic clicks at once: a click still to come would land in
    // whatever window is up by then.
    QCOMPARE(watcher.HeldDownAtEnd(), QString());
    QCOMPARE(watcher.Seen(), QStringList{opens});
    QCOMPARE(watcher.MostAtOnce(), 1);
    QCOMPARE(m_sound.beeps, opens == "You forgot something" ? 1 : 0);
    QVERIFY(f.isVisible());
}

void tst_MainWindow::lateActivationKeepsNoticeFocus()
{
    // Under X the focus can reach a notice after it was closed again (six
    // Enters 1 ms apart). That late activation must not move the notice's
    // focus: on its next showing Enter still closes it.
    TDuravariForm &f = *DuravariForm;
    for (int showing = 1; showing <= 3; ++showing) {
        QWidget *focusWhenUp = nullptr;
        WhileModal([&] { f.OKbutt->click(); },
                   [&](QWidget *modal) {
                       QCOMPARE(modal, mdyDuravari);
                       focusWhenUp = QApplication::focusWidget();
                       QTest::keyClick(focusWhenUp, Qt::Key_Return);
                       QVERIFY2(!modal->isVisible(), "Enter did not close the notice");
                   });
        QCOMPARE(focusWhenUp, mdyDuravari->OKBtn);
        QVERIFY(!mdyDuravari->isVisible());
        // A late focus-in: showing a window queues its activation, which
        // then reaches it hidden again. (The main window first, as the
        // notice's own activation may have come late already.)
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        mdyDuravari->Show();
        mdyDuravari->hide();
        QVERIFY(QTest::qWaitFor([] { return QApplication::activeWindow() == mdyDuravari; },
                                1000 * SlowDown()));
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QCOMPARE(m_sound.beeps, showing);
    }
}

void tst_MainWindow::closingAnswerNo_data()
{
    QTest::addColumn<QString>("answer");
    QTest::newRow("No button") << "no";
    QTest::newRow("Esc") << "esc";
    QTest::newRow("closed") << "close";
}

void tst_MainWindow::closingAnswerNo()
{
    QFETCH(QString, answer);
    TDuravariForm &f = *DuravariForm;
    QSignalSpy finished(&f, &QDialog::finished);
    QString text;
    QString defaultText;
    WhileModal(
        [&] { f.CloseButt->click(); },
        [&](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            QVERIFY(box != nullptr);
            QCOMPARE(box->windowTitle(), QStringLiteral("Confirm"));
            QCOMPARE(box->icon(), QMessageBox::Question);
            text = box->text();
            defaultText = box->defaultButton()->text();
            QCOMPARE(box->escapeButton()->property("text").toString(), QStringLiteral("&No"));
            QCOMPARE(box->buttons().size(), 2);
            if (answer == "no")
                QTest::mouseClick(static_cast<QPushButton *>(box->escapeButton()), Qt::LeftButton);
            else if (answer == "esc")
                QTest::keyClick(box, Qt::Key_Escape);
            else
                box->close();
        });
    QCOMPARE(text, QStringLiteral("Do you really want to close \"Duravari\"?"));
    QCOMPARE(defaultText, QStringLiteral("&Yes"));
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QVERIFY(f.isVisible());
    QCOMPARE(finished.count(), 0);
}

void tst_MainWindow::closingAnswerYes()
{
    TDuravariForm &f = *DuravariForm;
    QSignalSpy finished(&f, &QDialog::finished);
    QString second;
    WhileModal([&] { f.CloseButt->click(); },
               [&](QWidget *confirm) {
                   // Enter takes the default, Yes; the information box follows.
                   QTimer::singleShot(0, [&second] {
                       auto *box =
                           qobject_cast<QMessageBox *>(ExpectModal(QStringLiteral("Information")));
                       if (box == nullptr)
                           return; // given up: the test fails and every showing ends
                       second = box->windowTitle() + "|" + box->text() + "|"
                                + box->defaultButton()->text() + "|"
                                + box->escapeButton()->property("text").toString() + "|"
                                + QString::number(box->buttons().size()) + "|"
                                + QString::number(int(box->icon()));
                       QTest::keyClick(box, Qt::Key_Escape); // OK is its cancel button too
                   });
                   QTest::keyClick(confirm, Qt::Key_Return);
               });
    QCOMPARE(
        second,
        QStringLiteral("Information|So Long!|&OK|&OK|1|%1").arg(int(QMessageBox::Information)));
    QVERIFY(!f.isVisible());
    QCOMPARE(finished.count(), 1);
}

void tst_MainWindow::windowManagerCloseAsksNothing()
{
    TDuravariForm &f = *DuravariForm;
    QSignalSpy finished(&f, &QDialog::finished);
    const ButtonPresses presses(&f);
    bool asked = false;
    QTimer watcher;
    connect(&watcher, &QTimer::timeout, [&] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            asked = true;
            EndModal(modal);
        }
    });
    watcher.start(5);
    f.close();                         // what the window manager's Close (or Alt+F4) does
    QCoreApplication::processEvents(); // whatever the close posted
    QVERIFY(!asked);
    QCOMPARE(presses.Pressed(), QStringList()); // the Close button's question neither
    QVERIFY(!f.isVisible());
    QCOMPARE(finished.count(), 1); // start-up quits the program on this
}

void tst_MainWindow::clockShown_data()
{
    QTest::addColumn<QDateTime>("now");
    const QDate day(2026, 12, 22);
    QTest::newRow("afternoon") << QDateTime(day, QTime(13, 5, 7));
    QTest::newRow("midnight") << QDateTime(day, QTime(0, 0, 0));
    QTest::newRow("999 ms after midnight") << QDateTime(day, QTime(0, 0, 0, 999));
    QTest::newRow("one second after") << QDateTime(day, QTime(0, 0, 1));
    QTest::newRow("last second of day") << QDateTime(day, QTime(23, 59, 59, 999));
}

void tst_MainWindow::clockShown()
{
    // The regional format is the user's (a German one here); every locale's
    // text is tst_clockformat's.
    QFETCH(QDateTime, now);
    const QString text = clocktext::Expected(QLocale::system(), now);
    const FixedTime clock(now);
    TDuravariForm f;
    QCOMPARE(f.ClockText(now), text);
    f.Timer1Timer();
    QCOMPARE(f.Panel1->text(), text);
}

void tst_MainWindow::clockTicksDuringNotice()
{
    TDuravariForm &f = *DuravariForm;
    QString first;
    QString later;
    WhileModal([&] { f.OKbutt->click(); }, // a missing-input notice
               [&](QWidget *modal) {
                   (void)QTest::qWaitFor([&] { return !f.Panel1->text().isEmpty(); }, 2500);
                   first = f.Panel1->text();
                   (void)QTest::qWaitFor([&] { return f.Panel1->text() != first; }, 2500);
                   later = f.Panel1->text();
                   EndModal(modal);
               },
               8000); // two ticks' waits inside
    QVERIFY(!first.isEmpty());
    QVERIFY(later != first); // the seconds went on while the notice was open
}

QTEST_MAIN(tst_MainWindow)
#include "tst_mainwindow.moc"

void tst_MainWindow::clockPast2038()
{
    // The real clock, with the system's moved to 2 March 2039 12:00 UTC: in
    // a copy of this test that has it so from its start.
    constexpr qint64 At = 2182680000;
    if (!qEnvironmentVariableIsSet("DURAVARI_CLOCK_AT")) {
        // posix_spawn rather than QProcess: qemu-user, which runs the tests
        // of other architectures, refuses the clone flags QProcess uses.
        const std::vector<std::string> moved = {
            "LD_PRELOAD=" DURAVARI_CLOCKMOVED, "DURAVARI_CLOCK_AT=" + std::to_string(At), "TZ=UTC0",
            // AddressSanitizer would rather be first; the clock calls nothing of it.
            "ASAN_OPTIONS=verify_asan_link_order=0"};
        const auto name = [](const std::string &entry) { return entry.substr(0, entry.find('=')); };
        std::set<std::string> names;
        for (const std::string &entry : moved)
            names.insert(name(entry));
        std::vector<std::string> env = moved;
        for (char **e = environ; *e != nullptr; ++e)
            if (names.count(name(*e)) == 0)
                env.emplace_back(*e);
        std::vector<char *> envp;
        envp.reserve(env.size() + 1);
        for (std::string &entry : env)
            envp.push_back(entry.data());
        envp.push_back(nullptr);
        QByteArray self = QFile::encodeName(QCoreApplication::applicationFilePath());
        QByteArray function = "clockPast2038";
        std::array<char *, 3> argv = {self.data(), function.data(), nullptr};
        pid_t copy = 0;
        const int error =
            posix_spawn(&copy, self.constData(), nullptr, nullptr, argv.data(), envp.data());
        QVERIFY2(error == 0, std::strerror(error));
        int status = 0;
        QCOMPARE(waitpid(copy, &status, 0), copy);
        QVERIFY2(WIFEXITED(status) && WEXITSTATUS(status) == 0,
                 "the copy with the clock moved failed: its output is above");
        return;
    }
    TDuravariForm f;
    f.Timer1Timer();
    // The moved clock runs on: any of the first seconds from the moment set.
    QStringList expected;
    for (qint64 s = 0; s < 10; ++s)
        expected << clocktext::Expected(QLocale::system(),
                                        QDateTime::fromSecsSinceEpoch(At + s, QTimeZone::utc()));
    QVERIFY2(expected.contains(f.Panel1->text()),
             qPrintable(f.Panel1->text() + QStringLiteral(" is not ") + expected.first()));
}
