// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

// The OK button's query, without any window.
#include "query/datequery.h"
#include "query/noticetable.h"

#include <QTest>

#include <string>
#include <vector>

using datequery::Notice;

namespace {

// Stands in for the main window: keeps the three inputs and logs the rest.
// Its second lookup writes a total of its own (the window's real one is
// tst_mainwindow's), so that a verdict shows where its total came from.
class FakeView : public datequery::DateQueryView {
public:
    // RunDateQuery turns a total into a weekday. This one differs from the 31 that 29 February
    // 2000 leaves, so the two sources of a total can be told apart.
    static constexpr std::int16_t OKbutt2Total = 4; // a Wednesday

    std::string year;
    // Indexes count from 0, and -1 means nothing is chosen.
    std::int16_t month = -1;
    std::int16_t date = -1;
    // Not owned. It must point at the same variable that is passed to RunDateQuery, and be set
    // before any query from August on, because OKbutt2 writes through it.
    std::int16_t *total = nullptr;
    // Holds beeps, notices, second lookups and verdicts in the order they came. Clearing an input
    // leaves no entry; tests see that in the fields themselves.
    QStringList log;
    QString message;
    rtl::TColor color = rtl::clSilver;

    // What the user gives: a year's text, a month and a date counted from 1
    // (0 for none chosen).
    void Pick(std::string_view yearText, int monthNumber, int day)
    {
        year = yearText;
        // Pick("2000", 2, 29) stores month 1 and date 28; a 0 becomes -1, the value for no
        // selection.
        month = static_cast<std::int16_t>(monthNumber - 1);
        date = static_cast<std::int16_t>(day - 1);
    }

    std::string YearText() override { return year; }
    std::int16_t MonthIndex() override { return month; }
    std::int16_t DateIndex() override { return date; }
    void Beep() override { log << QStringLiteral("beep"); }
    void ShowNotice(Notice n) override
    {
        // A notice is logged under its window's name from the notice table, which is what the
        // expected logs spell out. The length is passed along, so the name needs no closing zero.
        log << QString::fromUtf8(RowOf(n).window.data(), qsizetype(RowOf(n).window.size()));
    }
    void SetYearText(std::string_view text) override { year = text; }
    void ClearMonthSelection() override { month = -1; }
    void ClearDateSelection() override { date = -1; }
    void OKbutt2(std::int16_t Year) override
    {
        // Logging the number shows which year arrives here after the conversion of the text.
        log << QStringLiteral("OKbutt2(%1)").arg(Year);
        *total = OKbutt2Total;
    }
    void ShowVerdict(std::string_view text, rtl::TColor c) override
    {
        // Text and colour are kept apart from the log, where a verdict leaves just its mark.
        message = QString::fromUtf8(text.data(), qsizetype(text.size()));
        color = c;
        log << QStringLiteral("verdict");
    }
};

} // namespace

class tst_DateQuery : public QObject {
    Q_OBJECT
private slots:
    void query_data();
    void query();
    void refusalKeepsEarlierVerdict_data();
    void refusalKeepsEarlierVerdict();
    void anyFailureEndsInRecovery();
};

// Each row is one press of OK on a fresh view. Months and days count from 1 as in Pick, and log
// lists the calls expected, in order.
void tst_DateQuery::query_data()
{
    QTest::addColumn<QByteArray>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day"); // 0 = no date selected
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<QString>("message");
    // True for the rows that end in recovery; a plain refusal leaves the inputs as they were.
    QTest::addColumn<bool>("inputsCleared");

    const QStringList verdict{QStringLiteral("verdict")};
    // A refusal is a beep followed by one notice, and no verdict, since the total is still 0.
    auto refused = [](const char *notice) {
        return QStringList{QStringLiteral("beep"), QLatin1String(notice)};
    };
    const QStringList recovery{QStringLiteral("beep"), QStringLiteral("NoLettersForm")};

    QTest::newRow("29 Feb 2000") << QByteArray("2000") << 2 << 29 << verdict
                                 << "Was/is/will be a Tuesday." << false;
    QTest::newRow("29 Feb 1904") << QByteArray("1904") << 2 << 29 << verdict
                                 << "Was/is/will be a Monday." << false;
    // The first year in range, and no leap year. Between 1901 and 2099 the leap years are exactly
    // those divisible by 4, because 1900 and 2100 fall outside.
    QTest::newRow("29 Feb 1901") << QByteArray("1901") << 2 << 29 << refused("FebDuravari")
                                 << QString() << false;
    QTest::newRow("29 Feb 2001") << QByteArray("2001") << 2 << 29 << refused("FebDuravari")
                                 << QString() << false;
    QTest::newRow("29 Feb 2099") << QByteArray("2099") << 2 << 29 << refused("FebDuravari")
                                 << QString() << false;
    // Even a leap year has no 30 February.
    QTest::newRow("30 Feb 2000") << QByteArray("2000") << 2 << 30 << refused("FebDuravari")
                                 << QString() << false;
    QTest::newRow("31 Feb 2000") << QByteArray("2000") << 2 << 31 << refused("FebDuravari")
                                 << QString() << false;
    QTest::newRow("31 Apr") << QByteArray("1999") << 4 << 31 << refused("AJSNDuravari") << QString()
                            << false;
    QTest::newRow("31 Jun") << QByteArray("1999") << 6 << 31 << refused("AJSNDuravari") << QString()
                            << false;
    QTest::newRow("31 Sep") << QByteArray("1999") << 9 << 31 << refused("AJSNDuravari") << QString()
                            << false;
    QTest::newRow("31 Nov") << QByteArray("1999") << 11 << 31 << refused("AJSNDuravari")
                            << QString() << false;
    QTest::newRow("30 Apr accepted")
        << QByteArray("1999") << 4 << 30 << verdict << "Was/is/will be a Friday." << false;
    // Year and date are both wrong, yet one notice appears: the range is checked before the length
    // of the month.
    QTest::newRow("31 Apr 2100: range first")
        << QByteArray("2100") << 4 << 31 << refused("YearDuravari") << QString() << false;
    QTest::newRow("1900") << QByteArray("1900") << 1 << 1 << refused("YearDuravari") << QString()
                          << false;
    QTest::newRow("$7D0 is 2000") << QByteArray("$7D0") << 1 << 1 << verdict
                                  << "Was/is/will be a Saturday." << false;
    // A leading sign is part of a number, so this converts to 999 and fails the range check
    // instead of ending in recovery.
    QTest::newRow("+999") << QByteArray("+999") << 1 << 1 << refused("YearDuravari") << QString()
                          << false;
    QTest::newRow("-1") << QByteArray("-1") << 1 << 1 << refused("YearDuravari") << QString()
                        << false;
    // A leading blank is skipped, which gives 950; the trailing blank of "200 " below makes the
    // conversion fail.
    QTest::newRow("blank 950") << QByteArray(" 950") << 1 << 1 << refused("YearDuravari")
                               << QString() << false;
    QTest::newRow("19a5") << QByteArray("19a5") << 1 << 1 << recovery << QString() << true;
    QTest::newRow("200 blank") << QByteArray("200 ") << 1 << 1 << recovery << QString() << true;
    // A blank is not an empty field: it passes the check for missing input and then fails to
    // convert.
    QTest::newRow("single blank") << QByteArray(" ") << 1 << 1 << recovery << QString() << true;
    QTest::newRow("empty year") << QByteArray("") << 1 << 1 << refused("mdyDuravari") << QString()
                                << false;
    QTest::newRow("no month") << QByteArray("2000") << 0 << 1 << refused("mdyDuravari") << QString()
                              << false;
    QTest::newRow("no date") << QByteArray("2000") << 1 << 0 << refused("mdyDuravari") << QString()
                             << false;
    // Missing input is noticed before the year is converted; otherwise this text would end in
    // recovery and clear the inputs.
    QTest::newRow("19a5, no date: not converted")
        << QByteArray("19a5") << 3 << 0 << refused("mdyDuravari") << QString() << false;
    // August to December: the window's second lookup, then the verdict on
    // the total it wrote (the stand-in's Wednesday).
    QTest::newRow("1 Aug 2000 via OKbutt2")
        << QByteArray("2000") << 8 << 1 << QStringList{QStringLiteral("OKbutt2(2000)"), "verdict"}
        << "Was/is/will be a Wednesday." << false;
    // The real weekday is a Thursday. The Wednesday shows that the verdict used the total written
    // by OKbutt2.
    QTest::newRow("31 Dec 2099 via OKbutt2")
        << QByteArray("2099") << 12 << 31 << QStringList{QStringLiteral("OKbutt2(2099)"), "verdict"}
        << "Was/is/will be a Wednesday." << false;
    QTest::newRow("$7D0 in August: the converted year")
        << QByteArray("$7D0") << 8 << 1 << QStringList{QStringLiteral("OKbutt2(2000)"), "verdict"}
        << "Was/is/will be a Wednesday." << false;
    // July is the last month answered without the second lookup, so the log holds the verdict
    // alone.
    QTest::newRow("31 Jul 1969") << QByteArray("1969") << 7 << 31 << verdict
                                 << "Was/is/will be a Thursday." << false;
    // Only the low 16 bits of the conversion count: 67437 - 65536 = 1901.
    QTest::newRow("low 16 bits of 67437")
        << QByteArray("67437") << 1 << 1 << verdict << "Was/is/will be a Tuesday." << false;
}

void tst_DateQuery::query()
{
    QFETCH(QByteArray, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(QStringList, log);
    QFETCH(QString, message);
    QFETCH(bool, inputsCleared);

    // One variable, shared by RunDateQuery through its parameter and by the view through its
    // pointer, so that what OKbutt2 writes reaches the verdict.
    std::int16_t total = 0;
    FakeView view;
    view.total = &total;
    view.Pick(year.toStdString(), month, day);
    datequery::RunDateQuery(view, total);

    // The whole list is compared, so an extra call or a changed order fails as well.
    QCOMPARE(view.log, log);
    QCOMPARE(view.message, message);
    if (inputsCleared) {
        QCOMPARE(view.year, std::string());
        QCOMPARE(int(view.month), -1);
        QCOMPARE(int(view.date), -1);
    } else {
        QCOMPARE(view.year, year.toStdString());
        QCOMPARE(int(view.month), month - 1);
        QCOMPARE(int(view.date), day - 1);
    }
    // A total other than 0 and a verdict go together: after a refusal or a recovery on a fresh
    // view the total is still 0.
    QCOMPARE(total != 0, !message.isEmpty());
}

// Each row is a second query on a view that has already answered one.
void tst_DateQuery::refusalKeepsEarlierVerdict_data()
{
    QTest::addColumn<QByteArray>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::newRow("February notice") << QByteArray("1901") << 2 << 29;
    QTest::newRow("missing date") << QByteArray("1901") << 2 << 0;
    // "x" does not convert, which leads to recovery. The test below recognises this row by that
    // very text.
    QTest::newRow("recovery") << QByteArray("x") << 2 << 1;
}

void tst_DateQuery::refusalKeepsEarlierVerdict()
{
    QFETCH(QByteArray, year);
    QFETCH(int, month);
    QFETCH(int, day);
    std::int16_t total = 0;
    FakeView view;
    view.total = &total;
    // Leaves 31 in total. That is 4 * 7 + 3, a Tuesday, one day before the Wednesday of 4.
    view.Pick("2000", 2, 29);
    datequery::RunDateQuery(view, total);
    QCOMPARE(view.message, QStringLiteral("Was/is/will be a Tuesday."));
    QCOMPARE(view.color, rtl::clTeal);

    view.Pick(year.toStdString(), month, day);
    // Wipes what the first verdict left, so that a text or colour found afterwards must come from
    // the second query.
    view.message.clear();
    view.color = rtl::clSilver;
    datequery::RunDateQuery(view, total);
    // The verdict step runs again on the old total, or not at all in the recovery.
    QCOMPARE(int(total), 31);
    if (year == "x") {
        QVERIFY(view.message.isEmpty());
    } else {
        QCOMPARE(view.message, QStringLiteral("Was/is/will be a Tuesday."));
        QCOMPARE(view.color, rtl::clTeal);
    }
}

void tst_DateQuery::anyFailureEndsInRecovery()
{
    // A failure outside the conversion is caught by the same guard.
    class ThrowingView : public FakeView {
    public:
        void ShowVerdict(std::string_view, rtl::TColor) override
        {
            // Thrown before anything is logged, so the expected log has no "verdict" in it.
            throw std::runtime_error("display failed");
        }
    };
    std::int16_t total = 0;
    ThrowingView view;
    view.total = &total;
    view.Pick("2000", 1, 1);
    // The exception must not leave this call; RunDateQuery turns it into the same beep and notice
    // as a year that does not convert.
    datequery::RunDateQuery(view, total);
    // The outer parentheses keep the comma inside the braces from splitting the macro's arguments.
    QCOMPARE(view.log, (QStringList{"beep", "NoLettersForm"}));
    // The inputs were valid, 1 January 2000, and are cleared all the same.
    QCOMPARE(view.year, std::string());
    QCOMPARE(int(view.month), -1);
    QCOMPARE(int(view.date), -1);
}

QTEST_GUILESS_MAIN(tst_DateQuery)
#include "tst_datequery.moc"
