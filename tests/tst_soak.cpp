// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

// A day of the clock in fast motion, and the real cost of sitting idle.
// Runs with a fixed German regional format.
// DURAVARI_SOAK_DAYS and DURAVARI_SOAK_SECONDS lengthen the two parts.
#include "germanformats.h"
#include "headless.h"
#include "standins.h"

#include "mainwindow/application.h"
#include "mainwindow/duravariform.h"
#include "widgets/applicationhooks.h"
#include "widgets/controls.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTest>
#include <QTimer>

#include <cstdio>

namespace {

long ResidentKiB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLong() * 4 : -1;
}

long VoluntarySwitches()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("voluntary_ctxt_switches:"))
            return line.mid(24).trimmed().toLong();
    return -1;
}

// The expected text, built without QLocale: "dd.MM.yy HH:mm:ss", or the date
// alone in the first second of a day.
QString Expected(const QDateTime &t)
{
    char text[32];
    const QDate d = t.date();
    const QTime h = t.time();
    if (h.msecsSinceStartOfDay() < 1000)
        std::snprintf(text, sizeof text, "%02d.%02d.%02d", d.day(), d.month(), d.year() % 100);
    else
        std::snprintf(text, sizeof text, "%02d.%02d.%02d %02d:%02d:%02d", d.day(), d.month(),
                      d.year() % 100, h.hour(), h.minute(), h.second());
    return QString::fromLatin1(text);
}

class TimerCounter : public QObject {
public:
    int timers = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Timer)
            ++timers;
        return false;
    }
};

} // namespace

class tst_Soak : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { InstallApplicationHooks(); }
    void simulatedDay();
    void queriesKeepMemory();
    void idleWakeups();
};

void tst_Soak::simulatedDay()
{
    const int days = qEnvironmentVariableIsSet("DURAVARI_SOAK_DAYS")
                         ? qEnvironmentVariableIntValue("DURAVARI_SOAK_DAYS")
                         : 1;
    // From noon through midnight to noon, a tick a second with 10 ms of jitter.
    FixedTime clock(QDateTime(QDate(2026, 12, 22), QTime(12, 0, 0, 4)));
    QDateTime &now = clock.now;
    TDuravariForm form;
    form.Show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    long residentAfterAnHour = 0;
    int midnights = 0;
    const int ticks = days * 86400;
    for (int i = 0; i < ticks; ++i) {
        now = now.addMSecs(1000 + (i % 3 == 0 ? 10 : -5));
        form.Timer1Timer();
        const QString want = Expected(now);
        if (form.Panel1->text() != want)
            QFAIL(qPrintable(QStringLiteral("at %1: '%2', expected '%3'")
                                 .arg(now.toString(Qt::ISODateWithMs), form.Panel1->text(), want)));
        midnights += now.time().msecsSinceStartOfDay() < 1000 ? 1 : 0;
        if (i % 50 == 0)
            QCoreApplication::processEvents(); // paint as the real loop would
        if (i == 3600)
            residentAfterAnHour = ResidentKiB();
    }
    const long growth = ResidentKiB() - residentAfterAnHour;
    qInfo("%d ticks, %d at midnight; resident memory grew %ld KiB after the first hour", ticks,
          midnights, growth);
    QCOMPARE(midnights, days); // exactly one tick lands in each first second of a day
#ifdef __SANITIZE_ADDRESS__
    // AddressSanitizer keeps freed memory in quarantine: resident size says nothing here.
    Q_UNUSED(growth)
#else
    QVERIFY2(growth < 512, "memory grows while the clock ticks");
#endif
}

// Every verdict changes the window's colour; nothing may pile up for it (the
// style caches pictures of the controls by palette).
void tst_Soak::queriesKeepMemory()
{
    TDuravariForm form;
    form.Show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.YearEdit->setText(QStringLiteral("2000"));
    form.MonthListBox->SetItemIndex(0);
    long afterTen = 0;
    rtl::TColor last = form.Color();
    for (int query = 0; query < 1000; ++query) {
        form.DateListBox->SetItemIndex(query % 28); // the next day: another weekday
        form.OKbuttClick();
        QVERIFY(form.Color() != last);
        last = form.Color();
        form.repaint(); // the controls are painted each time, as on the screen
        QCoreApplication::processEvents();
        if (query == 9)
            afterTen = ResidentKiB();
    }
    const long growth = ResidentKiB() - afterTen;
    qInfo("resident memory grew %ld KiB from the 10th to the 1000th query", growth);
#ifdef __SANITIZE_ADDRESS__
    Q_UNUSED(growth)
#else
    QVERIFY2(growth < 2048, "memory grows with the verdicts");
#endif
}

void tst_Soak::idleWakeups()
{
    const int seconds = qEnvironmentVariableIsSet("DURAVARI_SOAK_SECONDS")
                            ? qEnvironmentVariableIntValue("DURAVARI_SOAK_SECONDS")
                            : 5;
    CreateForms();
    DuravariForm->Show();
    QVERIFY(QTest::qWaitForWindowActive(DuravariForm));
    QTest::qWait(1500); // past start-up and the first tick
    TimerCounter counter;
    qApp->installEventFilter(&counter);
    const long switchesBefore = VoluntarySwitches();
    QElapsedTimer elapsed;
    elapsed.start();
    QEventLoop idle; // the real loop, not QTest's polling wait
    // Precise: a coarse timer may end the wait up to 5 % early, and a wait of
    // 4.8 s holds five ticks as often as one of 5 s does.
    QTimer::singleShot(seconds * 1000, Qt::PreciseTimer, &idle, &QEventLoop::quit);
    idle.exec();
    const double s = double(elapsed.elapsed()) / 1000.0;
    const long switches = VoluntarySwitches() - switchesBefore;
    qApp->removeEventFilter(&counter);
    qInfo("idle %.1f s: %d timer events (%.2f/s), %ld voluntary context switches (%.2f/s)", s,
          counter.timers, counter.timers / s, switches, double(switches) / s);
    // The clock's tick is the only timer, besides the one ending this wait.
    QVERIFY(counter.timers <= int(s) + 2);
    QVERIFY(counter.timers >= int(s) - 1);
    QVERIFY(double(switches) / s < 4.0);
    ReleaseForms();
}

QTEST_MAIN(tst_Soak)
#include "tst_soak.moc"
