// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

// The clock's text in every locale Qt has, against what that Qt writes for
// the locale (see clocktext.h); no window needed.
#include "clocktext.h"

#include "mainwindow/clockformat.h"

#include <QHash>
#include <QTest>

#include <chrono>
#include <cstdlib>
#include <ctime>

namespace {

// Compares the program's clock text with a text built from what the Qt in use writes for the same
// locale, so no table of formats has to follow Qt's locale data. The expected texts rest on a rule
// that cuts the time zone out, so that rule is tested by itself on written samples, and the two
// helpers below look for leftovers without relying on it. The remaining tests cover the source of
// the time: seconds beyond 32 bits converted under a chosen zone, and the system clock.
const QDate Day(2026, 12, 22);

// Starts at the second character, so empty and one-character texts give false. isSpace also
// accepts no-break spaces, so a plain blank beside a narrow one counts as doubled.
bool HasDoubledBlank(const QString &text)
{
    for (qsizetype i = 1; i < text.size(); ++i)
        if (text.at(i - 1).isSpace() && text.at(i).isSpace())
            return true;
    return false;
}

bool HasEmptyBrackets(const QString &text)
{
    // Opening and closing brackets pair by their index in the two strings, so both must keep the
    // same order. In "(]" the indexes are 0 and 1, which is no pair.
    static const QString opening = QStringLiteral("([{\uFF08\uFF3B");
    static const QString closing = QStringLiteral(")]}\uFF09\uFF3D");
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype bracket = opening.indexOf(text.at(i));
        if (bracket < 0)
            continue;
        // Blanks between the brackets are skipped, so "( )" counts as empty too. An opening
        // bracket at the end of the text stops at the size check.
        qsizetype next = i + 1;
        while (next < text.size() && text.at(next).isSpace())
            ++next;
        if (next < text.size() && closing.indexOf(text.at(next)) == bracket)
            return true;
    }
    return false;
}

} // namespace

class tst_ClockFormat : public QObject {
    Q_OBJECT
private slots:
    void zoneRule_data();
    void zoneRule();
    void firstSecondOfDay_data();
    void firstSecondOfDay();
    void everyLocale_data();
    void everyLocale();
    void past2038_data();
    void past2038();
    void systemNow();
};

void tst_ClockFormat::zoneRule_data()
{
    // The rule the expected texts are built with, on written texts.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("zone");
    QTest::addColumn<QString>("kept");
    QTest::newRow("after a blank") << "08:32:57 UTC"
                                   << "UTC"
                                   << "08:32:57";
    QTest::newRow("long name") << "08:32:57 Koordinierte Weltzeit"
                               << "Koordinierte Weltzeit"
                               << "08:32:57";
    QTest::newRow("in brackets") << "8:32:57 (UTC)"
                                 << "UTC"
                                 << "8:32:57";
    QTest::newRow("blanks inside brackets") << "8:32:57 [ GMT+1 ]"
                                            << "GMT+1"
                                            << "8:32:57";
    // The literals are split before the 8 because a hex escape takes in every hex digit that
    // follows it.
    QTest::newRow("full-width brackets") << QString::fromUtf8("\xe4\xb8\x8a\xe5\x8d\x88"
                                                              "8:32:57 \xef\xbc\x88UTC\xef\xbc\x89")
                                         << "UTC"
                                         << QString::fromUtf8("\xe4\xb8\x8a\xe5\x8d\x88"
                                                              "8:32:57");
    // Only the zone goes here: the blank before the bracket stays, since the bracket itself does.
    QTest::newRow("brackets that do not pair stay") << "8:32:57 (UTC]"
                                                    << "UTC"
                                                    << "8:32:57 (]";
    QTest::newRow("after a comma") << "8:32:57 e paradites, UTC"
                                   << "UTC"
                                   << "8:32:57 e paradites";
    QTest::newRow("offset in brackets after quoted text") << "Klock 8.32:57 (UTC+00.00)"
                                                          << "UTC+00.00"
                                                          << "Klock 8.32:57";
    QTest::newRow("leading") << "UTC 08:32:57"
                             << "UTC"
                             << "08:32:57";
    QTest::newRow("leading, narrow no-break space")
        << QStringLiteral("UTC\u202F8:32:57 AM") << "UTC"
        << "8:32:57 AM";
    QTest::newRow("narrow no-break space before")
        << QStringLiteral("8:32:57\u202FAM\u202FUTC") << "UTC" << QStringLiteral("8:32:57\u202FAM");
    // Removing the zone alone would leave two blanks; the one before it goes as well, so a single
    // blank still parts the time from the word.
    QTest::newRow("in the middle: the blank after stays") << "08:32 UTC Uhr"
                                                          << "UTC"
                                                          << "08:32 Uhr";
}

void tst_ClockFormat::zoneRule()
{
    QFETCH(QString, text);
    QFETCH(QString, zone);
    QFETCH(QString, kept);
    // The end passed on is one past the zone: in "08:32:57 UTC" the zone starts at 9 and ends at
    // 12.
    const qsizetype at = text.indexOf(zone);
    QVERIFY(at >= 0);
    QCOMPARE(clocktext::WithoutZone(text, at, at + zone.size()), kept);
}

void tst_ClockFormat::firstSecondOfDay_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QTime>("time");
    QTest::addColumn<bool>("dateAlone");
    for (const char *name : {"de_DE", "en_US", "zh_TW"}) {
        const QString l = QString::fromLatin1(name);
        QTest::newRow(qPrintable(l + " midnight")) << l << QTime(0, 0, 0) << true;
        // Milliseconds do not count: the date stands alone through the whole first second of the
        // day, and the time appears from 00:00:01.
        QTest::newRow(qPrintable(l + " 999 ms after midnight")) << l << QTime(0, 0, 0, 999) << true;
        QTest::newRow(qPrintable(l + " one second after")) << l << QTime(0, 0, 1) << false;
        QTest::newRow(qPrintable(l + " afternoon")) << l << QTime(13, 5, 7) << false;
        QTest::newRow(qPrintable(l + " last second of day"))
            << l << QTime(23, 59, 59, 999) << false;
    }
}

void tst_ClockFormat::firstSecondOfDay()
{
    QFETCH(QString, locale);
    QFETCH(QTime, time);
    QFETCH(bool, dateAlone);
    const QLocale l(locale);
    const QString text = TClockFormat(l).Text(QDateTime(Day, time));
    const QString date = l.toString(Day, QLocale::ShortFormat);
    if (dateAlone) {
        QCOMPARE(text, date);
        return;
    }
    // Asks for the date, one blank and at least one character more, so a date with nothing but a
    // blank after it fails.
    QVERIFY2(text.startsWith(date + QLatin1Char(' ')) && text.size() > date.size() + 1,
             qPrintable(text));
    QCOMPARE(text, clocktext::Expected(l, QDateTime(Day, time)));
}

void tst_ClockFormat::everyLocale_data()
{
    QTest::addColumn<QLocale>("locale");
    QHash<QString, int> seen; // some names stand for more than one locale
    for (const QLocale &locale : QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript,
                                                          QLocale::AnyTerritory)) {
        // A new name starts at 0, so its first row has the plain name, and the second locale of
        // that name gets " #2".
        const int n = seen[locale.name()]++;
        const QString tag =
            n == 0 ? locale.name() : locale.name() + QStringLiteral(" #%1").arg(n + 1);
        QTest::newRow(qPrintable(tag)) << locale;
    }
}

void tst_ClockFormat::everyLocale()
{
    QFETCH(QLocale, locale);
    const TClockFormat clock(locale);
    // A morning and an evening time, the latter with one-digit minutes and seconds, so 12-hour
    // forms and leading zeros both come into play.
    for (const QTime time : {QTime(8, 32, 57), QTime(20, 5, 9)}) {
        const QString expected = clocktext::Expected(locale, QDateTime(Day, time));
        // Wall time: the moment's own zone changes nothing.
        for (const QDateTime &now : {QDateTime(Day, time), QDateTime(Day, time, QTimeZone::utc()),
                                     QDateTime(Day, time, clocktext::ZoneA())}) {
            QCOMPARE(clock.Text(now), expected);
        }
        // What no reading of the format may leave, whatever Qt wrote.
        QVERIFY2(!HasEmptyBrackets(expected), qPrintable(expected));
        // Checking the expected text is enough, as the clock's text has just been found equal to
        // it.
        QVERIFY2(!HasDoubledBlank(expected), qPrintable(expected));
        QVERIFY2(!expected.back().isSpace(), qPrintable(expected));
        // Skips the date and the one blank after it: behind a date of 8 characters the time starts
        // at index 9.
        const QString timeText =
            expected.mid(locale.toString(Day, QLocale::ShortFormat).size() + 1);
        // A blank or comma in front would be the remains of a zone written before the time. The
        // test for an empty text comes first because front() needs a character.
        QVERIFY2(!timeText.isEmpty() && !timeText.front().isSpace()
                     && timeText.front() != QLatin1Char(','),
                 qPrintable(expected));
    }
    QCOMPARE(clock.Text(QDateTime(Day, QTime(0, 0, 0, 999))),
             locale.toString(Day, QLocale::ShortFormat));
}

// Makes a QCoreApplication only, so the test runs without a display. The test bodies further down
// need no more than their declarations in the class above.
QTEST_GUILESS_MAIN(tst_ClockFormat)
#include "tst_clockformat.moc"

void tst_ClockFormat::past2038_data()
{
    // The clock's text for a second counted in 64 bits, as the wall time of
    // a zone given as a POSIX rule (no zone files needed).
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<QDateTime>("wall");
    const QByteArray utc = "UTC0";
    // POSIX counts offsets westward, so -1 is one hour ahead of UTC. Summer time runs from the
    // last Sunday in March to the last Sunday in October, ending at 3 o'clock.
    const QByteArray cet = "CET-1CEST,M3.5.0,M10.5.0/3";
    QTest::newRow("the last 32-bit second")
        << utc << qint64(2147483647) << QDateTime(QDate(2038, 1, 19), QTime(3, 14, 7));
    // 2147483648 is 2 to the power of 31, one more than a signed 32-bit number holds.
    QTest::newRow("the first second past it")
        << utc << qint64(2147483648) << QDateTime(QDate(2038, 1, 19), QTime(3, 14, 8));
    QTest::newRow("past it, in winter time")
        << cet << qint64(2147483648) << QDateTime(QDate(2038, 1, 19), QTime(4, 14, 8));
    // Noon UTC, shown two hours later in summer time.
    QTest::newRow("2040, in summer time")
        << cet << qint64(2224756800) << QDateTime(QDate(2040, 7, 1), QTime(14, 0));
    // 23:30 UTC on 29 February; the hour added carries the date into March.
    QTest::newRow("29 February 2040, the next day there")
        << cet << qint64(2214171000) << QDateTime(QDate(2040, 3, 1), QTime(0, 30));
    QTest::newRow("the last second of 2099")
        << utc << qint64(4102444799) << QDateTime(QDate(2099, 12, 31), QTime(23, 59, 59));
}

void tst_ClockFormat::past2038()
{
    QFETCH(QByteArray, zone);
    QFETCH(qint64, seconds);
    QFETCH(QDateTime, wall);
    // An unset TZ and an empty one mean different things to the C library, so whether it was set
    // is kept beside its value.
    const bool wasSet = qEnvironmentVariableIsSet("TZ");
    const QByteArray before = qgetenv("TZ");
    qputenv("TZ", zone);
    const QDateTime local = LocalDateTime(seconds, 0);
    // Put back before the first check, since a failing check returns at once and would leave the
    // zone set for the tests after it.
    if (wasSet)
        qputenv("TZ", before);
    else
        qunsetenv("TZ");
    // Makes the C library read the restored TZ again.
    tzset();
    QVERIFY(local.isValid());
    QCOMPARE(local.toSecsSinceEpoch(), seconds);
    const TClockFormat clock(QLocale(QLocale::English, QLocale::UnitedKingdom));
    // The wall time was built without the row's zone; the texts still agree because the clock
    // writes only wall time.
    QCOMPARE(clock.Text(local), clock.Text(wall));
}

void tst_ClockFormat::systemNow()
{
    // The clock the program reads, beside the C++ library's.
    const auto expected = std::chrono::duration_cast<std::chrono::milliseconds>(
                              std::chrono::system_clock::now().time_since_epoch())
                              .count();
    const QDateTime now = SystemNow();
    QVERIFY(now.isValid());
    // The two clocks are read one after the other, so up to two seconds between them is allowed
    // for a slow machine.
    QVERIFY2(std::abs(now.toMSecsSinceEpoch() - expected) < 2000,
             qPrintable(now.toString(Qt::ISODateWithMs)));
    // and its wall time is the local one
    QCOMPARE(now.offsetFromUtc(), QDateTime::currentDateTime().offsetFromUtc());
}
