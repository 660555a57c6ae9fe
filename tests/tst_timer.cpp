// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

// The repeating timer: it runs once made, and a system with no timer left
// makes its creation fail with the run-time library's message.
#include "standins.h"

#include "rtl/sysutils.h"
#include "widgets/timer.h"

#include <QElapsedTimer>
#include <QTest>

#include <memory>

class tst_Timer : public QObject {
    Q_OBJECT
private slots:
    void repeatsOnceMade();
    void noTimerLeftThrows();
};

void tst_Timer::repeatsOnceMade()
{
    int ticks = 0;
    QElapsedTimer elapsed;
    elapsed.start();
    const TTimer timer(nullptr, 50, [&ticks] { ++ticks; });
    QTRY_VERIFY_WITH_TIMEOUT(ticks >= 3, 2000);
    QVERIFY2(elapsed.elapsed() >= 3 * 50 - 10, qPrintable(QString::number(elapsed.elapsed())));
}

void tst_Timer::noTimerLeftThrows()
{
    QObject owner;
    {
        const NoTimersLeft none;
        try {
            (void)new TTimer(&owner, 1000, [] {});
            QFAIL("no exception");
        } catch (const rtl::EOutOfResources &e) {
            QCOMPARE(QByteArray(e.what()), QByteArray("Not enough timers available"));
        }
    }
    // The real system again once the stand-in is gone.
    int ticks = 0;
    const TTimer timer(&owner, 10, [&ticks] { ++ticks; });
    QTRY_VERIFY_WITH_TIMEOUT(ticks >= 1, 2000);
}

QTEST_GUILESS_MAIN(tst_Timer)
#include "tst_timer.moc"
