// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

// The controls that keep their own colours, pixel by pixel, whatever style
// the desktop gives (and, run again at a device pixel ratio of 2, at every
// scale): whatever colour the window takes, the lists, the year field, the
// buttons and the clock panel look as they would in a window of the system's
// colours.
#include "headless.h"
#include "standins.h"

#include "mainwindow/duravariform.h"
#include "widgets/applicationhooks.h"
#include "widgets/buttons.h"
#include "widgets/controls.h"
#include "widgets/graphics.h"

#include <QApplication>
#include <QLineEdit>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>

#include <memory>

namespace {

QString Diff(const QImage &got, const QImage &want)
{
    if (got.size() != want.size())
        return QStringLiteral("size %1x%2, not %3x%4")
            .arg(got.width())
            .arg(got.height())
            .arg(want.width())
            .arg(want.height());
    for (int y = 0; y < got.height(); ++y)
        for (int x = 0; x < got.width(); ++x)
            if (got.pixel(x, y) != want.pixel(x, y))
                return QStringLiteral("at %1,%2: %3, not %4")
                    .arg(x)
                    .arg(y)
                    .arg(got.pixelColor(x, y).name(), want.pixelColor(x, y).name());
    return {};
}

// The styles a desktop may give the program: Qt's own and adwaita-qt6's
// (QT_STYLE_OVERRIDE, a platform theme's choice). Named here, not taken from
// the machine, so that every machine runs the same rows; one that is not
// installed is skipped.
const char *const DesktopStyles[] = {"Fusion",       "Windows",      "Adwaita",
                                     "Adwaita-Dark", "HighContrast", "HighContrastInverse"};

// The desktop's style and its palette, then the program's own look as it
// sets it at start.
bool StartUnderStyle(const QString &name)
{
    QStyle *style = QStyleFactory::create(name);
    if (style == nullptr)
        return false;
    QApplication::setStyle(style);
    QApplication::setPalette(style->standardPalette());
    UseClassicLook();
    return true;
}

// Activates a window and waits until it is the active one.
bool Activate(QWidget *window)
{
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

} // namespace

class tst_OwnColours : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { InstallApplicationHooks(); }
    void listsAsInPlainWindow_data();
    void listsAsInPlainWindow();
    void controlsKeepTheirColours_data();
    void controlsKeepTheirColours();
    void cleanup();
};

void tst_OwnColours::cleanup()
{
    StartUnderStyle(QStringLiteral("Fusion"));
}

void tst_OwnColours::listsAsInPlainWindow_data()
{
    QTest::addColumn<QString>("style");
    for (const char *style : DesktopStyles)
        QTest::newRow(style) << QString::fromLatin1(style);
}

// Even before any verdict the window is silver: the lists must not take a
// tint of it.
void tst_OwnColours::listsAsInPlainWindow()
{
    QFETCH(QString, style);
    if (!StartUnderStyle(style))
        QSKIP("style not installed");
    TDuravariForm form;
    form.Show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.YearEdit->setFocus(); // no focus frame on the lists
    QWidget plain;
    plain.setFixedSize(form.size());
    plain.setFont(form.font());
    auto *month = new TListBox(&plain, "MonthListBox", form.MonthListBox->geometry(), 16,
                               {QStringLiteral("January"), QStringLiteral("February")});
    auto *date = new TListBox(&plain, "DateListBox", form.DateListBox->geometry(), 16,
                              {QStringLiteral("1"), QStringLiteral("2")});
    for (TListBox *list : {form.MonthListBox, form.DateListBox}) // the same rows in both
        while (list->count() > 2)
            delete list->takeItem(2);
    auto *focus = new QLineEdit(&plain); // the focus away from the lists there too
    focus->setGeometry(form.YearEdit->geometry());
    focus->setFocus();
    plain.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plain));
    // Each grabbed while its window is the active one: styles draw the lists
    // of an inactive window otherwise.
    QVERIFY(Activate(&form));
    const QImage shownMonth = form.MonthListBox->grab().toImage();
    const QImage shownDate = form.DateListBox->grab().toImage();
    QVERIFY(Activate(&plain));
    QCOMPARE(QApplication::focusWidget(), focus);
    for (const auto &[shown, reference] :
         {std::pair<QImage, QWidget *>{shownMonth, month}, {shownDate, date}}) {
        const QString diff = Diff(shown, reference->grab().toImage());
        QVERIFY2(diff.isEmpty(), qPrintable(reference->objectName() + QStringLiteral(": ") + diff));
    }
}

void tst_OwnColours::controlsKeepTheirColours_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<int>("month"); // row
    QTest::addColumn<int>("day");   // row
    QTest::addColumn<QString>("year");
    QTest::addColumn<QString>("color");
    for (const char *name : DesktopStyles) {
        const QString style = QString::fromLatin1(name);
        QTest::addRow("%s, blue Monday", name) << style << 4 << 30 << "1909"
                                               << "#0000ff";
        QTest::addRow("%s, yellow Sunday", name) << style << 0 << 0 << "1905"
                                                 << "#ffff00";
        QTest::addRow("%s, red Friday", name) << style << 11 << 30 << "1999"
                                              << "#ff0000";
    }
}

void tst_OwnColours::controlsKeepTheirColours()
{
    QFETCH(QString, style);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(QString, year);
    QFETCH(QString, color);
    if (!StartUnderStyle(style))
        QSKIP("style not installed");
    const FixedTime clock(QDateTime(QDate(2026, 12, 22), QTime(13, 5, 7)));
    TDuravariForm form;
    form.Show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.MonthListBox->SetItemIndex(month);
    form.DateListBox->SetItemIndex(day);
    form.YearEdit->setText(year);
    form.YearEdit->setFocus();
    form.Timer1Timer(); // the same text at every tick
    // Each control alone: the window's colour shows only at rounded corners,
    // and there it should.
    const QList<QWidget *> own{form.MonthListBox, form.DateListBox, form.YearEdit,  form.OKbutt,
                               form.BitBtn1,      form.HelpButt,    form.CloseButt, form.Panel1};
    QList<QImage> before;
    for (QWidget *control : own)
        before << control->grab().toImage();
    form.OKbuttClick();
    QCOMPARE(form.grab().toImage().pixelColor(QPoint(5, 5)).name(), color);
    for (qsizetype i = 0; i < own.size(); ++i) {
        const QString diff = Diff(own[i]->grab().toImage(), before[i]);
        QVERIFY2(diff.isEmpty(), qPrintable(own[i]->objectName() + QStringLiteral(": ") + diff));
    }
}

QTEST_MAIN(tst_OwnColours)
#include "tst_owncolours.moc"
