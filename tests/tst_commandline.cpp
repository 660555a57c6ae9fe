// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

// The command line: the program's own options, Qt's let through to the
// window, usage errors, and the query answered in the terminal. No display.
#include "query/commandline.h"

#include <QTest>

#include <vector>

namespace {

// A row whose out column holds this text expects Run to return no output at all; run() compares
// against it before touching the result. It must stay different from anything the program prints.
constexpr char Window[] = "(window)"; // no output: the window starts

// Runs the command line on the given arguments (without the program's name).
std::optional<TerminalOutput> RunOn(const QStringList &args)
{
    // These arrays own the bytes that argv points into, so they have to stay unchanged and alive
    // until Run returns.
    std::vector<QByteArray> texts{QByteArrayLiteral("duravari")};
    for (const QString &arg : args)
        texts.push_back(arg.toUtf8());
    std::vector<const char *> argv;
    // One slot more than there are arguments, for the closing null pointer.
    argv.reserve(texts.size() + 1);
    for (const QByteArray &text : texts)
        argv.push_back(text.constData());
    // As with the argv of main, the entry after the last argument is null and is not counted: for
    // "--version" alone Run gets a count of 2 and three entries.
    argv.push_back(nullptr);
    return commandline::Run(int(texts.size()), argv.data());
}

// Builds the whole line expected on the error side for exit code 2. "unknown option
// '--frobnicate'" becomes "duravari: unknown option '--frobnicate'; see 'duravari --help'" and a
// newline.
QString UsageError(const char *what)
{
    return QStringLiteral("duravari: %1; see 'duravari --help'\n").arg(QLatin1String(what));
}

} // namespace

// Qt Test runs the private slots and takes a slot named with _data as the source of rows for its
// namesake, so the two names of a pair must change together.
class tst_CommandLine : public QObject {
    Q_OBJECT
private slots:
    void run_data();
    void run();
    void help_data();
    void help();
};

// Exit code 0 goes with the window or an answer, 1 with a notice about the date asked for, and 2
// with a usage error. Each row must stream its values in the order and with the types of the
// columns.
void tst_CommandLine::run_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err"); // its start, for a notice's text

    const auto window = [] { return QString::fromLatin1(Window); };
    QTest::newRow("none") << QStringList() << 0 << window() << QString();
    QTest::newRow("Qt option and value")
        << QStringList{"-display", ":7"} << 0 << window() << QString();
    QTest::newRow("Qt option, two dashes")
        << QStringList{"--platform", "xcb"} << 0 << window() << QString();
    QTest::newRow("Qt option with =") << QStringList{"-style=fusion"} << 0 << window() << QString();
    QTest::newRow("Qt flag") << QStringList{"-reverse"} << 0 << window() << QString();
    // The option is the last argument, so nothing is left to serve as its value.
    QTest::newRow("Qt option without its value") << QStringList{"-display"} << 2 << QString()
                                                 << UsageError("option '-display' needs a value");
    // The message quotes the argument whole, with the part after the equals sign.
    QTest::newRow("= on an option that takes none") << QStringList{"-display=:7"} << 2 << QString()
                                                    << UsageError("unknown option '-display=:7'");
    QTest::newRow("unknown option") << QStringList{"--frobnicate"} << 2 << QString()
                                    << UsageError("unknown option '--frobnicate'");
    QTest::newRow("stray argument")
        << QStringList{"2000"} << 2 << QString() << UsageError("unexpected argument '2000'");
    // The version macro has to be a plain string literal, since it is joined to its neighbours at
    // compile time.
    QTest::newRow("version") << QStringList{"--version"} << 0
                             << QStringLiteral("duravari " DURAVARI_VERSION "\n") << QString();
    QTest::newRow("-v") << QStringList{"-v"} << 0
                        << QStringLiteral("duravari " DURAVARI_VERSION "\n") << QString();
    // Arguments count in their order: the bad option comes first, so the version is not printed.
    QTest::newRow("a usage error before --version")
        << QStringList{"--bogus", "--version"} << 2 << QString()
        << UsageError("unknown option '--bogus'");

    const QString tuesday = QStringLiteral("Was/is/will be a Tuesday.\n");
    QTest::newRow("query by name")
        << QStringList{"--query", "February", "29", "2000"} << 0 << tuesday << QString();
    QTest::newRow("query by number")
        << QStringList{"--query", "2", "29", "2000"} << 0 << tuesday << QString();
    // Month names match without regard to case, and a date may have more than two digits if its
    // value fits: "029" is 29.
    QTest::newRow("name in any case, leading zero")
        << QStringList{"--query", "fEBRUARY", "029", "2000"} << 0 << tuesday << QString();
    // The query takes the three arguments after it; Qt options before and after it are still
    // recognised, and "fusion" is read as the value of -style, not as a stray argument.
    QTest::newRow("beside Qt's options")
        << QStringList{"-style", "fusion", "--query", "2", "29", "2000", "-reverse"} << 0 << tuesday
        << QString();
    // A dollar sign starts a hexadecimal number: 7 * 256 + 13 * 16 + 0 = 2000, and 1 January 2000
    // was a Saturday.
    QTest::newRow("hexadecimal year")
        << QStringList{"--query", "1", "1", "$7D0"} << 0
        << QStringLiteral("Was/is/will be a Saturday.\n") << QString();
    // "20009" is cut to "2000" and gives the same Saturday; uncut it would lie beyond 2099.
    QTest::newRow("year field keeps four characters")
        << QStringList{"--query", "1", "1", "20009"} << 0
        << QStringLiteral("Was/is/will be a Saturday.\n") << QString();
    QTest::newRow("August on: the second lookup")
        << QStringList{"--query", "December", "31", "2099"} << 0
        << QStringLiteral("Was/is/will be a Thursday.\n") << QString();

    // An empty argument still fills its place, so this is a notice with exit code 1. Leaving the
    // argument out is the usage error of "query short of its year" below.
    QTest::newRow("empty year") << QStringList{"--query", "1", "1", ""} << 1 << QString()
                                << QStringLiteral("You forgot something\nYou must first select "
                                                  "a month, \na date, and enter a year\n");
    // A notice is compared by its start, so a row may give just the caption, as here, or stop in
    // the middle of a line, as the April row does.
    QTest::newRow("no month") << QStringList{"--query", "", "1", "2000"} << 1 << QString()
                              << QStringLiteral("You forgot something\n");
    QTest::newRow("year out of range")
        << QStringList{"--query", "1", "1", "1900"} << 1 << QString()
        << QStringLiteral("Year Out of Range\nYou must enter a year between\n"
                          "    1901 and 2099, inclusive.\n");
    QTest::newRow("31 April") << QStringList{"--query", "April", "31", "1999"} << 1 << QString()
                              << QStringLiteral("Some months have only 30 days\n"
                                                "April, June, September and \n");
    QTest::newRow("29 February 1901")
        << QStringList{"--query", "2", "29", "1901"} << 1 << QString()
        << QStringLiteral("February is a short month\nFebruary only has 28 days per\n");
    // A year that cannot be converted gives a notice and exit code 1, while an unreadable month or
    // date is a usage error with 2.
    QTest::newRow("letters") << QStringList{"--query", "1", "1", "19a5"} << 1 << QString()
                             << QStringLiteral("Save keystrokss\nYou must enter a year in \n");

    QTest::newRow("no such month") << QStringList{"--query", "13", "1", "2000"} << 2 << QString()
                                   << UsageError("no month '13' (1 to 12 or a month's name)");
    // The name must be complete; the start of one is not enough.
    QTest::newRow("no such month name")
        << QStringList{"--query", "Febr", "1", "2000"} << 2 << QString()
        << UsageError("no month 'Febr' (1 to 12 or a month's name)");
    // With "date 32" this pins both ends of the range 1 to 31.
    QTest::newRow("date 0") << QStringList{"--query", "1", "0", "2000"} << 2 << QString()
                            << UsageError("no date '0' (1 to 31)");
    QTest::newRow("date 32") << QStringList{"--query", "1", "32", "2000"} << 2 << QString()
                             << UsageError("no date '32' (1 to 31)");
    // The sign is refused although the value would be in range: the date takes digits alone.
    QTest::newRow("signed date") << QStringList{"--query", "1", "+1", "2000"} << 2 << QString()
                                 << UsageError("no date '+1' (1 to 31)");
    QTest::newRow("query short of its year") << QStringList{"--query", "1", "1"} << 2 << QString()
                                             << UsageError("--query needs MONTH DATE YEAR");
    // Both queries are complete, so the repetition itself is what gets refused.
    QTest::newRow("query twice") << QStringList{"--query", "1", "1", "2000",
                                                "--query", "1", "1", "2000"}
                                 << 2 << QString() << UsageError("--query given twice");
}

void tst_CommandLine::run()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);
    const std::optional<TerminalOutput> output = RunOn(args);
    // These rows end here, so their exitCode and err columns are not compared.
    if (out == QLatin1String(Window)) {
        // The message may be evaluated even when the check passes, so it must not read an empty
        // optional.
        QVERIFY2(!output, output ? output->Err.c_str() : "");
        return;
    }
    // QVERIFY leaves the function when it fails, so the lines below can dereference the result.
    QVERIFY(output);
    QCOMPARE(output->ExitCode, exitCode);
    QCOMPARE(QString::fromStdString(output->Out), out);
    if (exitCode == 1) // a notice: its caption and first lines, then the rest
        QVERIFY2(QString::fromStdString(output->Err).startsWith(err), output->Err.c_str());
    else
        QCOMPARE(QString::fromStdString(output->Err), err);
}

// Help wins over a --version that follows it and over a complete query before it; in each case the
// exit code is 0 and the error text empty.
void tst_CommandLine::help_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("--help") << QStringList{"--help"};
    QTest::newRow("-h") << QStringList{"-h"};
    QTest::newRow("before --version") << QStringList{"--help", "--version"};
    QTest::newRow("after a query") << QStringList{"--query", "2", "29", "2000", "--help"};
}

void tst_CommandLine::help()
{
    QFETCH(QStringList, args);
    const std::optional<TerminalOutput> output = RunOn(args);
    QVERIFY(output);
    QCOMPARE(output->ExitCode, 0);
    QCOMPARE(QString::fromStdString(output->Err), QString());
    const QString text = QString::fromStdString(output->Out);
    // The first line and the option names are pinned; the wording around them can change without
    // touching this test.
    QVERIFY2(text.startsWith(QLatin1String("Usage: duravari [QT-OPTION]...\n")), qPrintable(text));
    for (const char *option : {"--help", "--version", "--query MONTH DATE YEAR"})
        QVERIFY2(text.contains(QLatin1String(option)), option);
}

// Creates a QCoreApplication, which needs no display. The moc file is included below because the
// Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(tst_CommandLine)
#include "tst_commandline.moc"
