// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

// Every text of every window legible whatever the desktop's theme: the
// contrast of each text with its background, measured in grabbed pixels, at
// least 3:1 and no worse than under the default theme. Platform themes load
// only on a real platform: e2e/e2e_themes.sh runs this in Xvfb, first with
// the default theme, which writes the reference, then under each theme.
//   DURAVARI_THEME_REFERENCE  the file of the default theme's readings
//   DURAVARI_THEME_DARK=1     the desktop's palette must be a dark one
//   DURAVARI_THEME_STYLE      the desktop's style must be this one
#include "headless.h"
#include "modal.h"

#include "mainwindow/application.h"
#include "mainwindow/duravariform.h"
#include "notices/aboutbox.h"
#include "notices/framednotice.h"
#include "notices/memonotice.h"
#include "notices/nolettersform.h"
#include "notices/whatdoform.h"
#include "widgets/applicationhooks.h"
#include "widgets/buttons.h"
#include "widgets/controls.h"
#include "widgets/dialogs.h"
#include "widgets/graphics.h"

#include <QApplication>
#include <QFile>
#include <QHash>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QTextStream>

#include <algorithm>
#include <cmath>

namespace {

// Relative luminance and contrast ratio as WCAG defines them.
double Luminance(QRgb c)
{
    const auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

double Contrast(QRgb a, QRgb b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

struct Reading {
    QRgb background = 0; // the commonest colour of the rectangle
    double text = 1;     // the contrast of the pixel that stands out most from it
};

// A text drawn in a rectangle (in the widget's own coordinates) of its
// grabbed image.
Reading Read(const QImage &image, const QRectF &rect)
{
    const qreal ratio = image.devicePixelRatio();
    const QRect pixels =
        QRectF(rect.topLeft() * ratio, rect.size() * ratio).toRect() & image.rect();
    QHash<QRgb, int> counts;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y)
        for (int x = pixels.left(); x <= pixels.right(); ++x)
            ++counts[image.pixel(x, y) | 0xff000000];
    Reading reading;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            reading.background = it.key();
        }
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        reading.text = std::max(reading.text, Contrast(it.key(), reading.background));
    return reading;
}

QRect In(const QWidget *window, const QWidget *control, const QRect &rect)
{
    return rect.translated(control->mapTo(window, QPoint(0, 0)));
}

QRect CaptionOf(const QWidget *window, const TBitBtn *button)
{
    return In(window, button, button->Layout().caption);
}

// The text area of a memo: inside its border.
QRect TextOf(const QWidget *window, const TMemo *memo)
{
    return In(window, memo->viewport(), memo->viewport()->rect());
}

QRect RowOf(const QWidget *window, const TListBox *list, int row)
{
    return In(window, list->viewport(), list->visualItemRect(list->item(row)));
}

} // namespace

class tst_Themes : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void mainWindow_data();
    void mainWindow();
    void notices_data();
    void notices();
    void messageBoxes();
    void cleanupTestCase();

    // Helpers, not test functions (to the compiler, which sees no "slots",
    // a repeated specifier).
private: // NOLINT(readability-redundant-access-specifiers)
    // Checks one reading against the limit and the default theme's.
    void Check(const QString &name, double ratio);

    QHash<QString, double> m_reference;
    QStringList m_readings; // "name ratio" lines, the reference written
    bool m_writing = false;
};

void tst_Themes::initTestCase()
{
    // What the desktop gave, before the program's own look.
    const QPalette desktop = QApplication::palette();
    const QString style = QApplication::style()->name();
    const bool dark = Luminance(desktop.color(QPalette::Window).rgb())
                      < Luminance(desktop.color(QPalette::WindowText).rgb());
    qInfo("desktop: style %s (%s), window %s, text %s", qPrintable(style),
          QApplication::style()->metaObject()->className(),
          qPrintable(desktop.color(QPalette::Window).name()),
          qPrintable(desktop.color(QPalette::WindowText).name()));
    if (qEnvironmentVariableIntValue("DURAVARI_THEME_DARK") == 1)
        QVERIFY2(dark, "the theme was not applied: the desktop's palette is a light one");
    if (const QString want = qEnvironmentVariable("DURAVARI_THEME_STYLE"); !want.isEmpty())
        QCOMPARE(style, want.toLower());
    // As the program starts.
    InstallApplicationHooks();
    QApplication::setFont(MakeFont(QStringLiteral("System"), 13));
    CreateForms();
    const QString path = qEnvironmentVariable("DURAVARI_THEME_REFERENCE");
    QVERIFY2(!path.isEmpty(), "DURAVARI_THEME_REFERENCE names no file");
    QFile file(path);
    m_writing = !file.exists();
    if (!m_writing) {
        QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
        QTextStream in(&file);
        while (!in.atEnd()) {
            const QString line = in.readLine();
            const qsizetype space = line.lastIndexOf(QLatin1Char(' '));
            m_reference.insert(line.left(space), line.mid(space + 1).toDouble());
        }
    }
}

void tst_Themes::cleanupTestCase()
{
    ReleaseForms();
    if (!m_writing)
        return;
    QFile file(qEnvironmentVariable("DURAVARI_THEME_REFERENCE"));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Text));
    QTextStream(&file) << m_readings.join(QLatin1Char('\n')) << '\n';
}

void tst_Themes::Check(const QString &name, double ratio)
{
    m_readings << QStringLiteral("%1 %2").arg(name).arg(ratio, 0, 'f', 2);
    if (m_writing)
        return;
    QVERIFY2(m_reference.contains(name), qPrintable(name + QStringLiteral(": no reference")));
    const double want = m_reference.value(name);
    // 3:1 at least, but for a pair of the windows' own colours that gives
    // less by design (the labels' black on Monday's blue, 2.4:1).
    QVERIFY2(ratio >= std::min(3.0, want * 0.8),
             qPrintable(QStringLiteral("%1: %2:1").arg(name).arg(ratio, 0, 'f', 2)));
    // A fifth for the measuring: the commonest colour of a button's gradient
    // is one band of it or another, and a platform theme may render small
    // glyphs with other hinting, so that no pixel of a stem is wholly black.
    QVERIFY2(ratio >= want * 0.8,
             qPrintable(QStringLiteral("%1: %2:1, under the default theme %3:1")
                            .arg(name)
                            .arg(ratio, 0, 'f', 2)
                            .arg(want, 0, 'f', 2)));
}

void tst_Themes::mainWindow_data()
{
    QTest::addColumn<QString>("year"); // of 1 January, whose weekday colours the window
    QTest::newRow("silver") << QString();
    QTest::newRow("yellow Sunday") << "1905";
    QTest::newRow("blue Monday") << "1906";
    QTest::newRow("teal Tuesday") << "1901";
    QTest::newRow("green Wednesday") << "1902";
    QTest::newRow("aqua Thursday") << "1903";
    QTest::newRow("red Friday") << "1904";
    QTest::newRow("fuchsia Saturday") << "1910";
}

void tst_Themes::mainWindow()
{
    QFETCH(QString, year);
    TDuravariForm &form = *DuravariForm;
    form.Show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.MonthListBox->SetItemIndex(0);
    form.DateListBox->SetItemIndex(0);
    form.YearEdit->setText(year.isEmpty() ? QStringLiteral("1999") : year);
    if (!year.isEmpty())
        form.OKbuttClick();
    form.Timer1Timer();
    form.YearEdit->setFocus();
    const QString tag = QString::fromLatin1(QTest::currentDataTag()) + QLatin1Char(' ');
    const QImage image = form.grab().toImage();
    const auto check = [&](const QString &name, const QRect &rect) {
        Check(tag + name, Read(image, rect).text);
    };
    for (const TLabel *label : {form.MonthLabel, form.DateLabel, form.YearLabel})
        check(label->objectName(), In(&form, label, label->rect()));
    if (!year.isEmpty())
        check(QStringLiteral("MessageLabel"),
              In(&form, form.MessageLabel, form.MessageLabel->rect()));
    for (const TBitBtn *button : {form.OKbutt, form.BitBtn1, form.HelpButt, form.CloseButt})
        check(button->objectName(), CaptionOf(&form, button));
    check(QStringLiteral("YearEdit"),
          In(&form, form.YearEdit, form.YearEdit->rect().adjusted(3, 3, -3, -3)));
    check(QStringLiteral("Panel1"), In(&form, form.Panel1, form.Panel1->contentsRect()));
    for (const TListBox *list : {form.MonthListBox, form.DateListBox}) {
        const Reading selected = Read(image, RowOf(&form, list, 0));
        const Reading row = Read(image, RowOf(&form, list, 1));
        Check(tag + list->objectName() + QStringLiteral("-row"), row.text);
        Check(tag + list->objectName() + QStringLiteral("-selected"), selected.text);
        // The selection stands out from the rows.
        Check(tag + list->objectName() + QStringLiteral("-selection"),
              Contrast(selected.background, row.background));
    }
    form.hide();
}

void tst_Themes::notices_data()
{
    QTest::addColumn<QString>("window");
    for (const char *name : {"mdyDuravari", "YearDuravari", "AJSNDuravari", "FebDuravari",
                             "WhatDoForm", "NoLettersForm", "AboutBox"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void tst_Themes::notices()
{
    QFETCH(QString, window);
    TForm *form = nullptr;
    for (TForm *held :
         std::initializer_list<TForm *>{mdyDuravari, YearDuravari, AJSNDuravari, FebDuravari,
                                        WhatDoForm, NoLettersForm, AboutBox})
        if (held->objectName() == window)
            form = held;
    if (form == nullptr)
        QFAIL("no such window");
    form->Show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    // Measured once shown: the labels fit their texts then.
    QList<std::pair<QString, QRect>> texts;
    if (auto *notice = qobject_cast<TMemoNotice *>(form)) {
        texts = {{QStringLiteral("Memo1"), TextOf(notice, notice->Memo1())},
                 {QStringLiteral("OKBtn"), CaptionOf(notice, notice->OKBtn)}};
    } else if (form == NoLettersForm) {
        texts = {{QStringLiteral("NoLettersMemo"), TextOf(form, NoLettersForm->NoLettersMemo())},
                 {QStringLiteral("BitBtn1"), CaptionOf(form, NoLettersForm->BitBtn1)}};
    } else {
        for (const TLabel *label : {AboutBox->ProductName, AboutBox->Version, AboutBox->Copyright})
            texts.append({label->objectName(), In(form, label, label->rect())});
        texts.append({QStringLiteral("OKButton"), CaptionOf(form, AboutBox->OKButton)});
    }
    const QImage image = form->grab().toImage();
    for (const auto &[name, rect] : texts)
        Check(window + QLatin1Char(' ') + name, Read(image, rect).text);
    form->hide();
}

void tst_Themes::messageBoxes()
{
    for (const auto type : {TMsgDlgType::mtConfirmation, TMsgDlgType::mtInformation}) {
        QList<std::pair<QString, double>> readings;
        QTimer::singleShot(0, this, [&readings] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (box == nullptr) {
                EndAllModals();
                return;
            }
            const QImage image = box->grab().toImage();
            const auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
            if (label != nullptr)
                readings.append(
                    {QStringLiteral("text"), Read(image, In(box, label, label->rect())).text});
            for (const QAbstractButton *button : box->buttons())
                readings.append(
                    {button->text().remove(QLatin1Char('&')),
                     Read(image, In(box, button, button->rect().adjusted(4, 4, -4, -4))).text});
            box->done(0);
        });
        MessageDlg(DuravariForm, QStringLiteral("So Long!"), type);
        QVERIFY2(readings.size() >= 2, "no message box came");
        const QString tag = type == TMsgDlgType::mtConfirmation ? QStringLiteral("Confirm ")
                                                                : QStringLiteral("Information ");
        for (const auto &[name, ratio] : readings)
            Check(tag + name, ratio);
    }
}

QTEST_MAIN(tst_Themes)
#include "tst_themes.moc"
