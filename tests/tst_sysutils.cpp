// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

// The integer conversion of the run-time library: what it takes, what it
// refuses and the message it refuses with.
#include "rtl/sysutils.h"

#include <QTest>

#include <limits>
#include <optional>
#include <string_view>

// Qt Test runs conversion() once for each row that conversion_data() adds, pairing the two by the
// _data suffix. Each row goes through both TryStrToInt and StrToInt, so the optional and the
// throwing form are held to the same table: equal values for a valid text, an empty optional and
// an EConvertError for a refused one.
class tst_SysUtils : public QObject {
    Q_OBJECT
private slots:
    void conversion_data();
    void conversion();
};

void tst_SysUtils::conversion_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("valid");
    // Refused rows carry 0 here only to fill the column; it is not compared.
    QTest::addColumn<int>("value");
    QTest::newRow("$7D0") << QByteArray("$7D0") << true << 2000;
    QTest::newRow("$7d0 lower case") << QByteArray("$7d0") << true << 2000;
    QTest::newRow("+999") << QByteArray("+999") << true << 999;
    QTest::newRow("-1") << QByteArray("-1") << true << -1;
    QTest::newRow("leading blank") << QByteArray(" 950") << true << 950;
    QTest::newRow("many leading blanks") << QByteArray("   7") << true << 7;
    // The sign stands before the $: hex 10 is 16, negated to -16.
    QTest::newRow("-$10") << QByteArray("-$10") << true << -16;
    QTest::newRow("leading zeros") << QByteArray("0001") << true << 1;
    QTest::newRow("int32 max") << QByteArray("2147483647") << true << 2147483647;
    // Written as a literal, 2147483648 would not fit an int before the minus applies, and the
    // column's type must match exactly.
    QTest::newRow("int32 min") << QByteArray("-2147483648") << true
                               << std::numeric_limits<int>::min();
    // Hex may fill all 32 bits and is read as two's complement: 4294967295 - 4294967296 = -1.
    // Decimal stops at 2147483647.
    QTest::newRow("$FFFFFFFF wraps") << QByteArray("$FFFFFFFF") << true << -1;
    QTest::newRow("19a5") << QByteArray("19a5") << false << 0;
    QTest::newRow("trailing blank") << QByteArray("200 ") << false << 0;
    QTest::newRow("blank only") << QByteArray(" ") << false << 0;
    QTest::newRow("empty") << QByteArray("") << false << 0;
    QTest::newRow("$ alone") << QByteArray("$") << false << 0;
    QTest::newRow("+ alone") << QByteArray("+") << false << 0;
    QTest::newRow("- alone") << QByteArray("-") << false << 0;
    QTest::newRow("two signs") << QByteArray("+-1") << false << 0;
    QTest::newRow("sign after $") << QByteArray("$-1") << false << 0;
    QTest::newRow("blank after sign") << QByteArray("- 1") << false << 0;
    QTest::newRow("tab before digits") << QByteArray("\t12") << false << 0;
    QTest::newRow("hex digit without $") << QByteArray("7D0") << false << 0;
    QTest::newRow("$ with non-hex") << QByteArray("$7G") << false << 0;
    QTest::newRow("decimal overflow") << QByteArray("2147483648") << false << 0;
    QTest::newRow("hex overflow") << QByteArray("$100000000") << false << 0;
    QTest::newRow("full-width digits") << QByteArray("\xef\xbc\x91\xef\xbc\x99") << false << 0;
    QTest::newRow("Arabic-Indic digit") << QByteArray("\xd9\xa1") << false << 0;
    // The literal is split because \05 would be read as one octal escape. The explicit length 4
    // keeps the bytes after the NUL; without it the text would be a valid 19.
    QTest::newRow("embedded NUL") << QByteArray("19\0"
                                                "5",
                                                4)
                                  << false << 0;
}

void tst_SysUtils::conversion()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, valid);
    QFETCH(int, value);
    // Built from pointer and size, so an embedded NUL reaches the conversion.
    const std::string_view s(text.constData(), std::size_t(text.size()));
    // The terminal's conversion, without exceptions, agrees on every row.
    const std::optional<std::int32_t> tried = rtl::TryStrToInt(s);
    // A mismatch returns here, so the dereference below never meets an empty optional.
    QCOMPARE(tried.has_value(), valid);
    if (valid)
        QCOMPARE(*tried, value);
    if (valid) {
        QCOMPARE(rtl::StrToInt(s), value);
        return;
    }
    try {
        rtl::StrToInt(s);
        QFAIL("no exception");
    } catch (const rtl::EConvertError &e) {
        // For the embedded NUL row both sides shrink to '19 with its opening quote.
        QByteArray expected = "'" + text + "' is not a valid integer value";
        if (expected.contains('\0')) // what() ends at the first NUL
            expected.truncate(expected.indexOf('\0'));
        QCOMPARE(QByteArray(e.what()), expected);
    }
}

QTEST_GUILESS_MAIN(tst_SysUtils)
#include "tst_sysutils.moc"
