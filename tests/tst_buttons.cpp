// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

// Where a picture button draws its glyph and caption.
#include "widgets/buttons.h"

#include <QTest>

class tst_Buttons : public QObject {
    Q_OBJECT
private slots:
    void buttonLayout_data();
    void buttonLayout();
};

void tst_Buttons::buttonLayout_data()
{
    QTest::addColumn<QSize>("client");
    QTest::addColumn<QSize>("glyph");
    QTest::addColumn<QSize>("caption");
    QTest::addColumn<int>("margin");
    QTest::addColumn<int>("spacing");
    QTest::addColumn<QRect>("glyphRect");
    QTest::addColumn<QRect>("captionRect");
    // Margin 2, automatic spacing: tick at 2, caption centred in the rest.
    QTest::newRow("margin 2") << QSize(77, 27) << QSize(18, 18) << QSize(15, 13) << 2 << -1
                              << QRect(2, 4, 18, 18) << QRect(41, 7, 15, 13);
    // Default: tick and caption centred together, 4 apart.
    QTest::newRow("default") << QSize(89, 33) << QSize(18, 18) << QSize(15, 13) << -1 << 4
                             << QRect(26, 7, 18, 18) << QRect(48, 10, 15, 13);
    // No glyph: nothing to draw, and no room kept for one.
    QTest::newRow("no glyph") << QSize(89, 33) << QSize() << QSize(51, 13) << -1 << 4 << QRect()
                              << QRect(19, 10, 51, 13);
    QTest::newRow("both automatic") << QSize(90, 30) << QSize(18, 18) << QSize(12, 10) << -1 << -1
                                    << QRect(20, 6, 18, 18) << QRect(58, 10, 12, 10);
}

void tst_Buttons::buttonLayout()
{
    QFETCH(QSize, client);
    QFETCH(QSize, glyph);
    QFETCH(QSize, caption);
    QFETCH(int, margin);
    QFETCH(int, spacing);
    QFETCH(QRect, glyphRect);
    QFETCH(QRect, captionRect);
    const ButtonLayout layout = CalcButtonLayout(client, glyph, caption, margin, spacing);
    if (glyphRect.isNull())
        QVERIFY2(
            layout.glyph.isEmpty(),
            qPrintable(
                QStringLiteral("%1 x %2").arg(layout.glyph.width()).arg(layout.glyph.height())));
    else
        QCOMPARE(layout.glyph, glyphRect);
    QCOMPARE(layout.caption, captionRect);
}

QTEST_GUILESS_MAIN(tst_Buttons)
#include "tst_buttons.moc"
