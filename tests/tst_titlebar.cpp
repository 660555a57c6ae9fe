// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

// The title bar a fixed-frame window draws itself where the window system
// asks for one (Wayland without the compositor's frames): the windows keep
// their controls' places below it, it offers closing and nothing more, and
// Qt's own message boxes get one too.
#include "headless.h"
#include "modal.h"
#include "standins.h"
#include "windows.h"

#include "mainwindow/application.h"
#include "mainwindow/duravariform.h"
#include "widgets/applicationhooks.h"
#include "windowsystem/titlebar.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QWindow>

#include <map>
#include <memory>
#include <optional>

namespace {

TTitleBar *BarOf(QWidget *window)
{
    return window->findChild<TTitleBar *>(QString(), Qt::FindDirectChildrenOnly);
}

// Every named control's place in its window (not in the windows it owns),
// and the window's size.
struct Layout {
    QSize size;
    std::map<QString, QRect> controls;
};

Layout LayoutOf(const QWidget *window)
{
    Layout layout{window->size(), {}};
    for (const QWidget *w : window->findChildren<QWidget *>()) {
        if (w->window() == window && !w->objectName().isEmpty()
            && !w->objectName().startsWith(QLatin1String("qt_")))
            layout.controls[w->objectName()] = QRect(w->mapTo(window, QPoint(0, 0)), w->size());
    }
    return layout;
}

// Where the close button is: the square at the bar's right end.
QPoint CloseButtonOf(const TTitleBar *bar)
{
    return {bar->width() - bar->height() / 2, bar->height() / 2};
}

} // namespace

class tst_TitleBar : public QObject {
    Q_OBJECT
    std::unique_ptr<OwnTitleBarsWanted> m_ownBars;

    void Make(bool ownBars);

private slots:
    void initTestCase() { InstallApplicationHooks(); }
    void cleanup();
    void controlsKeepTheirPlaces_data();
    void controlsKeepTheirPlaces();
    void onlyClosing_data();
    void onlyClosing();
    void messageBoxes_data();
    void messageBoxes();
    void errorReport();
};

void tst_TitleBar::Make(bool ownBars)
{
    ReleaseForms();
    m_ownBars.reset();
    if (ownBars)
        m_ownBars = std::make_unique<OwnTitleBarsWanted>();
    CreateForms();
}

void tst_TitleBar::cleanup()
{
    EndAllModals();
    ReleaseForms();
    m_ownBars.reset();
}

void tst_TitleBar::controlsKeepTheirPlaces_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("ownBar");
    QTest::newRow("main window") << "main" << true;
    QTest::newRow("about") << "about" << true;
    QTest::newRow("whatdo") << "whatdo" << true;
    QTest::newRow("mdy") << "mdy" << true;
    QTest::newRow("year") << "year" << true;
    QTest::newRow("ajsn") << "ajsn" << true;
    QTest::newRow("feb") << "feb" << true;
    // Sizeable: the frame's buttons to minimise and maximise are its own.
    QTest::newRow("noletters keeps the window system's frame") << "noletters" << false;
}

// The window is as large as before plus the bar, every control as far below
// the bar as it was below the frame, the bar across the top, and the window
// frameless, shown and hidden.
void tst_TitleBar::controlsKeepTheirPlaces()
{
    QFETCH(QString, window);
    QFETCH(bool, ownBar);
    Make(false);
    Window(window)->Show();
    QVERIFY(QTest::qWaitForWindowExposed(Window(window)));
    const Layout framed = LayoutOf(Window(window));
    QVERIFY(framed.controls.size() >= 2);
    QCOMPARE(BarOf(Window(window)), nullptr);
    Make(true);
    TForm *form = Window(window);
    form->Show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    const TTitleBar *bar = BarOf(form);
    const bool frameless = form->windowHandle()->flags() & Qt::FramelessWindowHint;
    QCOMPARE(frameless, ownBar);
    QCOMPARE(bar != nullptr, ownBar);
    if (!ownBar) {
        QCOMPARE(LayoutOf(form).controls, framed.controls);
        return;
    }
    const int h = bar->height();
    QCOMPARE(h, TTitleBar::BarHeight());
    QVERIFY2(h >= form->fontMetrics().height(), qPrintable(QString::number(h)));
    QCOMPARE(bar->geometry(), QRect(0, 0, framed.size.width(), h));
    QCOMPARE(form->size(), framed.size + QSize(0, h));
    QCOMPARE(form->minimumSize(), form->maximumSize());
    const Layout barred = LayoutOf(form);
    for (const auto &[name, place] : framed.controls) {
        QVERIFY2(barred.controls.count(name) == 1, qPrintable(name));
        QVERIFY2(barred.controls.at(name) == place.translated(0, h), qPrintable(name));
    }
    form->close();
    QTRY_VERIFY(!form->isVisible());
    form->Show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    QCOMPARE(form->size(), framed.size + QSize(0, h));
    QVERIFY(form->windowHandle()->flags() & Qt::FramelessWindowHint);
    form->close();
}

void tst_TitleBar::onlyClosing_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("modal");
    QTest::newRow("main window") << "main" << false;
    QTest::newRow("about, shown modally") << "about" << true;
    QTest::newRow("ajsn, shown modally") << "ajsn" << true;
}

// A click or a double click on the title neither closes the window nor
// maximises it; a press on the close button that leaves it does nothing; a
// click on it closes the window, as the frame's own button would.
void tst_TitleBar::onlyClosing()
{
    QFETCH(QString, window);
    QFETCH(bool, modal);
    Make(true);
    TForm *form = Window(window);
    bool closed = false;
    const auto act = [&](QWidget *) {
        TTitleBar *bar = BarOf(form);
        QVERIFY(bar != nullptr);
        const QPoint title(bar->width() / 2, bar->height() / 2);
        QTest::mouseClick(bar, Qt::LeftButton, {}, title);
        QTest::mouseDClick(bar, Qt::LeftButton, {}, title);
        QTest::mouseClick(bar, Qt::RightButton, {}, CloseButtonOf(bar));
        QTest::mousePress(bar, Qt::LeftButton, {}, CloseButtonOf(bar));
        QTest::mouseRelease(bar, Qt::LeftButton, {}, title);
        QTest::qWait(50);
        QVERIFY(form->isVisible());
        QCOMPARE(form->windowState(), Qt::WindowNoState);
        QCOMPARE(form->size(), form->maximumSize());
        QTest::mouseClick(bar, Qt::LeftButton, {}, CloseButtonOf(bar));
        QTRY_VERIFY(!form->isVisible());
        closed = true;
    };
    if (modal) {
        WhileModal([&] { form->ShowModal(); }, act);
    } else {
        form->Show();
        QVERIFY(QTest::qWaitForWindowActive(form));
        act(form);
    }
    QVERIFY(closed);
}

void tst_TitleBar::messageBoxes_data()
{
    QTest::addColumn<bool>("ownBars");
    QTest::newRow("the window system's frame") << false;
    QTest::newRow("a title bar of the program's own") << true;
}

// The closing question gets the bar above its text and buttons; its close
// button answers No, as Esc does.
void tst_TitleBar::messageBoxes()
{
    QFETCH(bool, ownBars);
    Make(ownBars);
    DuravariForm->Show();
    QVERIFY(QTest::qWaitForWindowActive(DuravariForm));
    bool asked = false;
    QTimer::singleShot(0, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(ExpectModal(QStringLiteral("Confirm")));
        if (box == nullptr)
            return;
        asked = true;
        TTitleBar *bar = BarOf(box);
        const bool frameless = box->windowHandle()->flags() & Qt::FramelessWindowHint;
        QCOMPARE(frameless, ownBars);
        if (!ownBars) {
            QCOMPARE(bar, nullptr);
            box->reject();
            return;
        }
        QVERIFY(bar != nullptr);
        QCOMPARE(bar->geometry(), QRect(0, 0, box->width(), TTitleBar::BarHeight()));
        const QList<QWidget *> contents{box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label")),
                                        box->buttons().first(), box->buttons().last()};
        for (const QWidget *w : contents) {
            QVERIFY(w != nullptr);
            const QRect place(w->mapTo(box, QPoint(0, 0)), w->size());
            QVERIFY2(place.top() >= bar->height() && box->rect().contains(place),
                     qPrintable(w->objectName()));
        }
        QTest::mouseClick(bar, Qt::LeftButton, {}, CloseButtonOf(bar));
    });
    {
        const ModalWatchdog watchdog(QStringLiteral("closing question"));
        DuravariForm->CloseButtClick();
    }
    QVERIFY(asked);
    // Answered No: no "So Long!", and the main window stays.
    QVERIFY(DuravariForm->isVisible());
}

// The report that stops the program has the bar too.
void tst_TitleBar::errorReport()
{
    ReleaseForms();
    m_ownBars = std::make_unique<OwnTitleBarsWanted>();
    std::optional<NoTimersLeft> noTimers(std::in_place);
    bool barred = false;
    QTimer::singleShot(0, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(ExpectModal(QStringLiteral("Application Error")));
        if (box == nullptr)
            return;
        const TTitleBar *bar = BarOf(box);
        barred = bar != nullptr && bar->geometry() == QRect(0, 0, box->width(), bar->height())
                 && (box->windowHandle()->flags() & Qt::FramelessWindowHint)
                 && box->buttons().first()->mapTo(box, QPoint(0, 0)).y() >= bar->height();
        box->accept();
    });
    {
        const ModalWatchdog watchdog(QStringLiteral("start-up with no timer"));
        QCOMPARE(RunApplication(*qApp), 1);
    }
    QVERIFY(barred);
}

QTEST_MAIN(tst_TitleBar)
#include "tst_titlebar.moc"
