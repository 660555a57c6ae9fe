// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

// The weekday table, lookup and verdict against an independent calendar.
#include "engine/lookup.h"
#include "engine/verdict.h"
#include "engine/weekdaytable.h"

#include <QTest>

#include <chrono>

using namespace engine;
namespace chr = std::chrono;

namespace {

// The total the program's two lookups produce for a valid date.
std::int16_t LookUp(int year, int month, int day)
{
    // Stays 0 if neither lookup matches, and 0 is a total for which FindVerdict has no row.
    std::int16_t total = 0;
    const auto y = static_cast<std::int16_t>(year);
    // The lookups count months and days from 0, so 31 December goes in as month 11, day 30; the
    // year is passed as it is.
    const auto m = static_cast<std::int16_t>(month - 1);
    const auto d = static_cast<std::int16_t>(day - 1);
    // The first lookup reports whether it matched, and the second runs only when it did not, so at
    // most one of them sets the total.
    if (!LookupJanuaryToJuly(y, m, d, total))
        LookupAugustToDecember(y, m, d, total);
    return total;
}

// Sunday comes first to agree with c_encoding(), which numbers Sunday 0; the order must not
// change.
const char *const WeekdayNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                    "Thursday", "Friday", "Saturday"};

} // namespace

// Qt Test runs each slot once per row of the slot of the same name ending in _data.
class tst_Engine : public QObject {
    Q_OBJECT
private slots:
    void everyDateMatchesCalendar_data();
    void everyDateMatchesCalendar();
    void knownDates_data();
    void knownDates();
    void lookupSplit_data();
    void lookupSplit();
    void verdict_data();
    void verdict();
};

void tst_Engine::everyDateMatchesCalendar_data()
{
    QTest::addColumn<int>("month");
    // One row per month, so that a failure names its month and the other months are still checked.
    for (int m = 1; m <= 12; ++m)
        QTest::newRow(qPrintable(QString::number(m))) << m;
}

void tst_Engine::everyDateMatchesCalendar()
{
    QFETCH(int, month);
    for (int year = 1901; year <= 2099; ++year) {
        const chr::year_month ym{chr::year{year}, chr::month{unsigned(month)}};
        // Resolves to the real last day, so 29 February is tried in leap years and only there.
        const chr::year_month_day_last last{ym / chr::last};
        const auto days = static_cast<int>(unsigned(last.day()));
        // The total is exact, not just the right weekday: the weekday of the
        // 1st (Sunday 0) plus the day of the month.
        const auto firstWeekday =
            static_cast<int>(chr::weekday{chr::sys_days{ym / chr::day{1}}}.c_encoding());
        for (int day = 1; day <= days; ++day) {
            // Example: 1 May 1909 is a Saturday (6), so the 31st gives 6 + 31 = 37, the largest
            // total possible; (37 - 1) % 7 = 1 is Monday.
            const int expected = firstWeekday + day;
            const std::int16_t total = LookUp(year, month, day);
            const VerdictRow *row = FindVerdict(total);
            const char *weekday = WeekdayNames[(expected - 1) % 7];
            // The null test must come before the message is read. QFAIL leaves the function, so a
            // month stops at its first wrong date.
            if (total != expected || row == nullptr
                || row->message.find(weekday) == std::string_view::npos) {
                QFAIL(qPrintable(QStringLiteral("%1-%2-%3: total %4, expected %5, a %6")
                                     .arg(year)
                                     .arg(month)
                                     .arg(day)
                                     .arg(total)
                                     .arg(expected)
                                     .arg(QLatin1String(weekday))));
            }
        }
    }
}

void tst_Engine::knownDates_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("total");
    QTest::newRow("1 Jan 1901, Tuesday") << 1901 << 1 << 1 << 3;
    QTest::newRow("31 Dec 2099, Thursday") << 2099 << 12 << 31 << 33;
    QTest::newRow("29 Feb 2000, Tuesday") << 2000 << 2 << 29 << 31;
    QTest::newRow("1 Mar 1904, Tuesday group") << 1904 << 3 << 1 << 3;
    QTest::newRow("1 Jan 1904, Friday group") << 1904 << 1 << 1 << 6;
    QTest::newRow("31 May 1909, total 37") << 1909 << 5 << 31 << 37;
    // The smallest total: the month starts on a Sunday, 0 + 1.
    QTest::newRow("1 Jan 1905, total 1") << 1905 << 1 << 1 << 1;
    QTest::newRow("29 Feb 1904, Monday") << 1904 << 2 << 29 << 30;
}

void tst_Engine::knownDates()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(int, total);
    QCOMPARE(int(LookUp(year, month, day)), total);
}

void tst_Engine::lookupSplit_data()
{
    QTest::addColumn<int>("month");
    QTest::addColumn<bool>("early");
    QTest::addColumn<bool>("late");
    // Months count from 0 here: 6 and 7 are the two sides of the split, -1 and 12 lie just outside
    // the year.
    QTest::newRow("January") << 0 << true << false;
    QTest::newRow("July") << 6 << true << false;
    QTest::newRow("August") << 7 << false << true;
    QTest::newRow("December") << 11 << false << true;
    QTest::newRow("no month") << -1 << false << false;
    QTest::newRow("past December") << 12 << false << false;
}

void tst_Engine::lookupSplit()
{
    QFETCH(int, month);
    QFETCH(bool, early);
    QFETCH(bool, late);
    const auto m = static_cast<std::int16_t>(month);
    // 99 marks an untouched total, as real ones end at 37.
    std::int16_t total = 99;
    QCOMPARE(LookupJanuaryToJuly(2000, m, 0, total), early);
    QCOMPARE(total != 99, early);
    total = 99;
    // Whether this lookup matched is read from the total alone, hence the reset to 99 before it.
    LookupAugustToDecember(2000, m, 0, total);
    QCOMPARE(total != 99, late);
    // A year outside the table matches no group and changes nothing.
    total = 99;
    QVERIFY(!LookupJanuaryToJuly(2100, m, 0, total));
    LookupAugustToDecember(1900, m, 0, total);
    // The total was not reset between the two calls, so this one check covers both.
    QCOMPARE(int(total), 99);
}

void tst_Engine::verdict_data()
{
    QTest::addColumn<int>("total");
    QTest::addColumn<QString>("message");
    // -1 stands for no row expected. Other values hold blue in the high byte and red in the low
    // one: Monday's 0xFF0000 is the main window's #0000ff.
    QTest::addColumn<int>("color");
    QTest::newRow("0: nothing") << 0 << QString() << -1;
    QTest::newRow("1 Sunday") << 1 << "Was/is/will be a Sunday." << 0x00FFFF;
    QTest::newRow("2 Monday") << 2 << "Was/is/will be a Monday." << 0xFF0000;
    QTest::newRow("3 Tuesday") << 3 << "Was/is/will be a Tuesday." << 0x808000;
    QTest::newRow("4 Wednesday") << 4 << "Was/is/will be a Wednesday." << 0x008000;
    QTest::newRow("5 Thursday") << 5 << "Was/is/will be a Thursday." << 0xFFFF00;
    QTest::newRow("6 Friday") << 6 << "Was/is/will be a Friday." << 0x0000FF;
    QTest::newRow("7 Saturday") << 7 << "Was/is/will be a Saturday." << 0xFF00FF;
    QTest::newRow("36 Sunday") << 36 << "Was/is/will be a Sunday." << 0x00FFFF;
    QTest::newRow("37 Monday") << 37 << "Was/is/will be a Monday." << 0xFF0000;
    QTest::newRow("38: nothing") << 38 << QString() << -1;
    QTest::newRow("low byte of 259 is 3") << 259 << "Was/is/will be a Tuesday." << 0x808000;
    QTest::newRow("256: low byte 0") << 256 << QString() << -1;
    // As a low byte -1 is 255, far above 37.
    QTest::newRow("negative") << -1 << QString() << -1;
}

void tst_Engine::verdict()
{
    QFETCH(int, total);
    QFETCH(QString, message);
    QFETCH(int, color);
    const VerdictRow *row = FindVerdict(static_cast<std::int16_t>(total));
    if (color < 0) {
        QVERIFY(row == nullptr);
        return;
    }
    // Returns on failure, so the lines below never read through a null row.
    QVERIFY(row != nullptr);
    // The message is a string_view, which need not end in a zero byte, so its length is passed
    // along.
    QCOMPARE(QString::fromUtf8(row->message.data(), qsizetype(row->message.size())), message);
    QCOMPARE(row->color, color);
}

// Runs on a QCoreApplication, so this test needs no display.
QTEST_GUILESS_MAIN(tst_Engine)
#include "tst_engine.moc"
