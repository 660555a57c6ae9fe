// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

// The start-up baseline: the plainest Qt Widgets window with the same kinds
// and number of controls as Duravari's main window and a 1 s clock.
#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

// Lays out a fixed-size window of labels, two lists, a year box, buttons and a clock label, then
// runs the event loop until the window closes. The controls take the window as parent, which
// deletes them, and the application object comes first because widgets need it to exist. Only the
// clock is wired to anything: a timer refreshes its text.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Baseline"));
    window.setFixedSize(453, 284);
    new QLabel(QStringLiteral("Select a Month:"), &window);
    (new QLabel(QStringLiteral("Select a Date:"), &window))->move(264, 40);
    (new QLabel(QStringLiteral("Enter a Year between 1901 and 2099:"), &window))->move(32, 160);
    (new QLabel(&window))->move(37, 255);
    auto *months = new QListWidget(&window);
    months->setGeometry(128, 40, 121, 97);
    for (int i = 1; i <= 12; ++i)
        months->addItem(QLocale::c().monthName(i));
    auto *dates = new QListWidget(&window);
    dates->setGeometry(368, 40, 57, 97);
    for (int i = 1; i <= 31; ++i)
        dates->addItem(QString::number(i));
    (new QLineEdit(&window))->setGeometry(288, 160, 121, 24);
    const char *captions[] = {"OK", "About...", "&Help", "&Close"};
    // The left edges step by 112, so i = 1 gives 144, 23 pixels past the first button's right edge
    // at 121.
    for (int i = 0; i < 4; ++i)
        (new QPushButton(QString::fromLatin1(captions[i]), &window))
            ->setGeometry(32 + 112 * i, 208, 89, 33);
    auto *clock = new QLabel(&window);
    clock->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    clock->setGeometry(288, 256, 160, 24);
    QTimer timer;
    // The label is the context object, so the connection ends with it. The first timeout comes one
    // interval after the start; until then the label is empty.
    QObject::connect(&timer, &QTimer::timeout, clock, [clock] {
        clock->setText(
            QLocale::system().toString(QDateTime::currentDateTime(), QLocale::ShortFormat));
    });
    timer.start(1000);
    window.show();
    return QApplication::exec();
}
