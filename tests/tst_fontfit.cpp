// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

// Whole texts in whatever font the desktop falls back to: every line of
// every memo inside its memo (none lost, none on its border), and the
// clock's text inside the panel's bevels in every locale. Run with the
// machine's fonts and again with one family alone (FONTCONFIG_FILE naming
// one folder of Noto or of DejaVu, tests/CMakeLists.txt), and with Nimbus
// Sans beside DejaVu, where the fallback must be the one with Arial's
// widths (DURAVARI_EXPECT_FAMILY).
#include "headless.h"

#include "mainwindow/application.h"
#include "mainwindow/clockformat.h"
#include "mainwindow/duravariform.h"
#include "notices/framednotice.h"
#include "notices/memonotice.h"
#include "notices/nolettersform.h"
#include "notices/whatdoform.h"
#include "widgets/applicationhooks.h"
#include "widgets/controls.h"
#include "widgets/graphics.h"

#include <QApplication>
#include <QFontInfo>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>

class tst_FontFit : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase() { ReleaseForms(); }
    void memoLinesInside_data();
    void memoLinesInside();
    void clockInsideBevels_data();
    void clockInsideBevels();
};

void tst_FontFit::initTestCase()
{
    InstallApplicationHooks();
    QApplication::setFont(MakeFont(QStringLiteral("System"), 13));
    CreateForms();
    const QString system = QFontInfo(QApplication::font()).family();
    const QString notices = QFontInfo(MakeFont(QStringLiteral("MS Sans Serif"), 11, true)).family();
    qInfo("fonts: %s; %s", qPrintable(system), qPrintable(notices));
    // The family the font set's fallback must be, where the run names one.
    if (const QString want = qEnvironmentVariable("DURAVARI_EXPECT_FAMILY"); !want.isEmpty()) {
        // Qt names a family of two foundries with the foundry: "Nimbus Sans [URW ]".
        QVERIFY2(system.section(QStringLiteral(" ["), 0, 0) == want, qPrintable(system));
        QVERIFY2(notices.section(QStringLiteral(" ["), 0, 0) == want, qPrintable(notices));
    }
}

void tst_FontFit::memoLinesInside_data()
{
    QTest::addColumn<QString>("window");
    for (const char *name : {"mdyDuravari", "YearDuravari", "AJSNDuravari", "FebDuravari",
                             "WhatDoForm", "NoLettersForm"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void tst_FontFit::memoLinesInside()
{
    QFETCH(QString, window);
    TForm *form = nullptr;
    for (TForm *held : std::initializer_list<TForm *>{mdyDuravari, YearDuravari, AJSNDuravari,
                                                      FebDuravari, WhatDoForm, NoLettersForm})
        if (held->objectName() == window)
            form = held;
    if (form == nullptr)
        QFAIL("no such window");
    auto *notice = qobject_cast<TMemoNotice *>(form);
    TMemo *memo = notice != nullptr ? notice->Memo1() : NoLettersForm->NoLettersMemo();
    form->Show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    const QRect inside = memo->viewport()->rect();
    // Each line's last row, wrapped or not, wholly inside the text area.
    for (QTextBlock block = memo->document()->begin(); block.isValid(); block = block.next()) {
        QTextCursor end(block);
        end.movePosition(QTextCursor::EndOfBlock);
        const QRect row = memo->cursorRect(end);
        QVERIFY2(row.top() >= inside.top() && row.bottom() <= inside.bottom(),
                 qPrintable(QStringLiteral("\"%1\": rows %2..%3 of %4")
                                .arg(block.text())
                                .arg(row.top())
                                .arg(row.bottom())
                                .arg(inside.height())));
    }
    QCOMPARE(memo->verticalScrollBar()->value(), 0);
    form->hide();
}

void tst_FontFit::clockInsideBevels_data()
{
    QTest::addColumn<QString>("locale");
    for (const char *name : {"en_US", "de_DE", "ar_EG", "fa_IR", "he_IL", "ur_PK", "hi_IN", "th_TH",
                             "ja_JP", "zh_CN", "ko_KR", "ru_RU", "am_ET", "my_MM"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// Morning and evening, for the marks of both halves of the day.
void tst_FontFit::clockInsideBevels()
{
    QFETCH(QString, locale);
    const TClockFormat clock{QLocale(locale)};
    QLabel *panel = DuravariForm->Panel1;
    DuravariForm->Show();
    QVERIFY(QTest::qWaitForWindowExposed(DuravariForm));
    SetPanelCaption(panel, QString());
    const QImage empty = panel->grab().toImage();
    // Inside both bevels, each bevelWidth (2) wide, and clear of them.
    const QRect inside = panel->rect().adjusted(5, 5, -5, -5);
    for (const QTime time : {QTime(9, 5, 7), QTime(21, 55, 57)}) {
        const QString text = clock.Text(QDateTime(QDate(2026, 12, 28), time));
        SetPanelCaption(panel, text);
        const QImage shown = panel->grab().toImage();
        const qreal ratio = shown.devicePixelRatio();
        QRect drawn;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (shown.pixel(x, y) != empty.pixel(x, y))
                    drawn |= QRect(int(x / ratio), int(y / ratio), 1, 1);
        QVERIFY2(!drawn.isEmpty(), qPrintable(text + QStringLiteral(": nothing drawn")));
        QVERIFY2(inside.contains(drawn),
                 qPrintable(QStringLiteral("%1: drawn at %2,%3 to %4,%5, inside is %6,%7 to %8,%9")
                                .arg(text)
                                .arg(drawn.left())
                                .arg(drawn.top())
                                .arg(drawn.right())
                                .arg(drawn.bottom())
                                .arg(inside.left())
                                .arg(inside.top())
                                .arg(inside.right())
                                .arg(inside.bottom())));
    }
    DuravariForm->hide();
}

QTEST_MAIN(tst_FontFit)
#include "tst_fontfit.moc"
