// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

// Random keys, clicks and pastes into the real main window, with every
// notice and message box answered at random; the program's invariants are
// checked after every event. Seeded with a fixed seed, printed;
// DURAVARI_MONKEY_SEED=N replays run N, DURAVARI_MONKEY_SEED=random makes a new
// one; DURAVARI_MONKEY_EVENTS sets its length.
#include "headless.h"
#include "modal.h"

#include "engine/verdict.h"
#include "mainwindow/application.h"
#include "mainwindow/duravariform.h"
#include "standins.h"
#include "widgets/applicationhooks.h"
#include "widgets/buttons.h"
#include "widgets/controls.h"

#include "notices/nolettersform.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QMessageBox>

#include <random>

namespace {

const Qt::Key Keys[] = {
    Qt::Key_0,      Qt::Key_1,         Qt::Key_2,       Qt::Key_9,        Qt::Key_A,
    Qt::Key_F,      Qt::Key_Z,         Qt::Key_Space,   Qt::Key_Dollar,   Qt::Key_Plus,
    Qt::Key_Minus,  Qt::Key_Tab,       Qt::Key_Backtab, Qt::Key_Up,       Qt::Key_Down,
    Qt::Key_Home,   Qt::Key_End,       Qt::Key_PageUp,  Qt::Key_PageDown, Qt::Key_Left,
    Qt::Key_Right,  Qt::Key_Backspace, Qt::Key_Delete,  Qt::Key_Return,   Qt::Key_Enter,
    Qt::Key_Escape, Qt::Key_H,         Qt::Key_C,       Qt::Key_J,        Qt::Key_D,
};

const char *const Pastes[] = {"2000",
                              "$7D0",
                              "19a5",
                              " 950",
                              "1999999999",
                              "-1",
                              "",
                              "\xef\xbc\x91\xef\xbc\x99\xef\xbc\x99\xef\xbc\x99",
                              "1\314\201999", // a combining accent after the 1
                              "\t12",
                              "+",
                              "\xd9\xa1\xd9\xa9",
                              "199\xf0\x9f\x98\x80", // an emoji: two UTF-16 units, one character
                              "1999\xf0\x9f\x98\x80",
                              "\xf0\x9f\x98\x80\xf0\x9f\x98\x80\xf0\x9f\x98\x80"};

// The seed of a plain run.
constexpr unsigned DefaultSeed = 20260122;

} // namespace

class tst_Monkey : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { InstallApplicationHooks(); }
    void run();

    // NOLINTNEXTLINE(readability-redundant-access-specifiers): slots above, helpers here
private:
    void Act(QWidget *target);
    void AnswerModal(QWidget *modal);
    void CheckInvariants(int event);

    std::mt19937 m_random;
    BeepCounter m_sound;
    int m_notices = 0;
    int m_noticesThisEvent = 0;
    bool m_beepBeforeEveryNotice = true;
    QString m_lastNotice;
    QString m_labelBefore;
    rtl::TColor m_colorBefore = 0;
    int m_ticks = 0;
    bool m_closed = false;
};

void tst_Monkey::Act(QWidget *target)
{
    const int kind = int(m_random() % 100);
    if (kind < 70) {
        const Qt::Key key = Keys[m_random() % std::size(Keys)];
        Qt::KeyboardModifiers mods = Qt::NoModifier;
        const int m = int(m_random() % 20);
        if (m == 0)
            mods = Qt::AltModifier;
        else if (m == 1)
            mods = Qt::ShiftModifier;
        else if (m == 2)
            mods = Qt::ControlModifier;
        QWidget *to = target->focusWidget() != nullptr ? target->focusWidget() : target;
        QTest::keyClick(to, key, mods);
    } else if (kind < 92) {
        const QPoint at(int(m_random() % unsigned(target->width())),
                        int(m_random() % unsigned(target->height())));
        QWidget *child = target->childAt(at);
        QWidget *to = child != nullptr ? child : target;
        QTest::mouseClick(to, Qt::LeftButton, Qt::NoModifier, to->mapFrom(target, at));
    } else {
        QApplication::clipboard()->setText(
            QString::fromUtf8(Pastes[m_random() % std::size(Pastes)]));
        QWidget *to = target->focusWidget() != nullptr ? target->focusWidget() : target;
        QTest::keyClick(to, Qt::Key_V, Qt::ControlModifier);
    }
}

void tst_Monkey::AnswerModal(QWidget *modal)
{
    // A few random keys and clicks inside, then close it one way or another.
    const int fiddles = int(m_random() % 4);
    for (int i = 0; i < fiddles && modal->isVisible(); ++i) {
        if (qobject_cast<QMessageBox *>(modal) != nullptr)
            break; // its keys could answer Yes; answered below instead
        if (m_random() % 2 == 0) {
            const Qt::Key key = Keys[m_random() % std::size(Keys)];
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)
                continue;
            // Keys go where a user's would: into the modal window, never past it.
            QWidget *to = modal->focusWidget() != nullptr ? modal->focusWidget() : modal;
            QTest::keyClick(to, key);
        } else {
            const QPoint at(int(m_random() % unsigned(modal->width())),
                            int(m_random() % unsigned(modal->height())));
            QWidget *child = modal->childAt(at);
            if (qobject_cast<QPushButton *>(child) == nullptr && child != nullptr)
                QTest::mouseClick(child, Qt::LeftButton, Qt::NoModifier, child->mapFrom(modal, at));
        }
    }
    if (!modal->isVisible())
        return;
    if (auto *box = qobject_cast<QMessageBox *>(modal)) {
        // "Confirm" is answered Yes once in a while: the program ends and starts again.
        if (box->windowTitle() == QLatin1String("Confirm") && m_random() % 10 == 0)
            box->defaultButton()->click();
        else if (m_random() % 2 == 0)
            QTest::keyClick(box, Qt::Key_Escape);
        else
            box->close();
        return;
    }
    switch (m_random() % 3) {
    case 0:
        modal->close(); // the system menu's Close
        break;
    case 1:
        if (auto *ok = modal->findChild<TBitBtn *>())
            ok->click();
        break;
    default:
        EndModal(modal);
        break;
    }
}

void tst_Monkey::CheckInvariants(int event)
{
    const QByteArray where = "after event " + QByteArray::number(event);
    QVERIFY2(QApplication::activeModalWidget() == nullptr, where);
    QVERIFY2(m_noticesThisEvent <= 1, where + ": more than one notice");
    QVERIFY2(m_beepBeforeEveryNotice, where + ": a notice without its one beep");
    QVERIFY2(m_sound.beeps == m_notices, where + ": beeps and notices differ");
    if (m_closed)
        return;
    TDuravariForm &f = *DuravariForm;
    // Characters, as the field counts them: a surrogate pair is one.
    QVERIFY2(f.YearEdit->text().toUcs4().size() <= 4, where);
    if (m_noticesThisEvent == 1 && m_lastNotice == QLatin1String("Save keystrokss")) {
        QVERIFY2(f.YearEdit->text().isEmpty() && f.MonthListBox->ItemIndex() == -1
                     && f.DateListBox->ItemIndex() == -1,
                 where + ": recovery left an input");
        QVERIFY2(f.MessageLabel->text() == m_labelBefore && f.Color() == m_colorBefore,
                 where + ": recovery changed the verdict");
    }
    // The verdict on screen is the last total's, colour and sentence together.
    const engine::VerdictRow *row = engine::FindVerdict(f.WeekdayTotal);
    if (row == nullptr) {
        QVERIFY2(f.MessageLabel->text().isEmpty() && f.Color() == rtl::clSilver, where);
    } else {
        QVERIFY2(f.MessageLabel->text()
                     == QLatin1String(row->message.data(), qsizetype(row->message.size())),
                 where);
        QVERIFY2(f.Color() == row->color, where);
        QVERIFY2(f.WeekdayTotal >= 1 && f.WeekdayTotal <= 37, where);
    }
}

void tst_Monkey::run()
{
    // A fixed seed by default, so that a failure in CI replays from the log;
    // DURAVARI_MONKEY_SEED=N runs seed N, DURAVARI_MONKEY_SEED=random a new one.
    unsigned seed = DefaultSeed;
    if (const QByteArray chosen = qgetenv("DURAVARI_MONKEY_SEED"); chosen == "random") {
        seed = std::random_device{}();
    } else if (!chosen.isEmpty()) {
        bool ok = false;
        seed = chosen.toUInt(&ok);
        if (!ok)
            QFAIL("DURAVARI_MONKEY_SEED is neither a number nor \"random\"");
    }
    const int events = qEnvironmentVariableIsSet("DURAVARI_MONKEY_EVENTS")
                           ? qEnvironmentVariableIntValue("DURAVARI_MONKEY_EVENTS")
                           : 50000;
    qInfo("monkey seed %u, %d events (replay with DURAVARI_MONKEY_SEED=%u)", seed, events, seed);
    m_random.seed(seed);

    QTimer answerer; // answers whatever modal window is up
    connect(&answerer, &QTimer::timeout, [this] {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible())
            return;
        const bool refusal = qobject_cast<TForm *>(modal) != nullptr
                             && modal->windowTitle() != QLatin1String("What do I do?")
                             && modal->windowTitle() != QLatin1String("About Duravari");
        if (refusal && modal->property("counted").isNull()) {
            // A notice of a refused query: count it once per showing.
            modal->setProperty("counted", true);
            ++m_notices;
            ++m_noticesThisEvent;
            m_beepBeforeEveryNotice = m_beepBeforeEveryNotice && m_sound.beeps == m_notices;
            m_lastNotice = modal->windowTitle();
        }
        AnswerModal(modal);
        if (!modal->isVisible())
            modal->setProperty("counted", QVariant());
    });
    answerer.start(1);

    int restarts = 0;
    QElapsedTimer clock;
    clock.start();
    auto start = [&] {
        CreateForms();
        DuravariForm->Show();
        connect(DuravariForm, &QDialog::finished, this, [this] { m_closed = true; });
        QVERIFY(QTest::qWaitForWindowActive(DuravariForm));
        m_closed = false;
    };
    start();
    QString firstCaption;
    for (int i = 0; i < events; ++i) {
        if (m_closed) {
            ReleaseForms();
            ++restarts;
            start();
        }
        TDuravariForm &f = *DuravariForm;
        m_noticesThisEvent = 0;
        m_labelBefore = f.MessageLabel->text();
        m_colorBefore = f.Color();
        if (!f.isActiveWindow())
            f.activateWindow();
        {
            // An answer that does not end its window fails here, not at the time-out.
            const ModalWatchdog watchdog(QStringLiteral("event %1").arg(i));
            Act(&f);
        }
        CheckInvariants(i);
        if (QTest::currentTestFailed()) {
            qInfo("failed with seed %u at event %d", seed, i);
            break;
        }
        if (i % 200 == 0)
            QCoreApplication::processEvents(); // let the clock's ticks through
        if (firstCaption.isEmpty() && !m_closed)
            firstCaption = f.Panel1->text();
    }
    const qint64 elapsedMs = clock.elapsed();
    // The clock went on ticking all along: after a second its panel shows a
    // time, and a second later another.
    if (!m_closed) {
        QVERIFY(QTest::qWaitFor([] { return !DuravariForm->Panel1->text().isEmpty(); }, 2500));
        const QString now = DuravariForm->Panel1->text();
        QVERIFY(QTest::qWaitFor([&] { return DuravariForm->Panel1->text() != now; }, 2500));
    }
    answerer.stop(); // only now: a shortcut's delayed click may still open a window
    qInfo("%d events, %d notices, %d restarts after Yes, %lld ms", events, m_notices, restarts,
          elapsedMs);
    ReleaseForms();
}

QTEST_MAIN(tst_Monkey)
#include "tst_monkey.moc"
