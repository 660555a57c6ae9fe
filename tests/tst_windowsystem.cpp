// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

// The windows' side of the window system, with a stand-in for the X11 unit:
// what each window asks for before every mapping, how it places and sizes
// itself when the window manager tells its frame late, and how a fixed frame
// keeps its size. Also the choice of a visual Qt can paint.
#include "headless.h"
#include "modal.h"
#include "windows.h"

#include "mainwindow/application.h"
#include "mainwindow/duravariform.h"
#include "rtl/seam.h"
#include "startup/displayprobe.h"
#include "widgets/applicationhooks.h"
#include "widgets/buttons.h"
#include "widgets/controls.h"
#include "windowsystem/windowsystem.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QMessageBox>
#include <QScreen>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>

#include <map>
#include <optional>

namespace {

// Tells the frames a test gives it and notes every mapping.
class Recorder : public rtl::StandIn<windowsystem::WindowSystem> {
public:
    struct Mapping {
        QString title;
        bool fixedFrame;
        bool skipTaskbar;
        const QWidget *owner;
    };
    std::map<const QWidget *, QMargins> frames;
    QList<Mapping> mappings;

    void PrepareMapping(QWidget *window, const windowsystem::WindowHints &hints) override
    {
        mappings.append({window->windowTitle(), hints.fixedFrame, hints.skipTaskbar, hints.owner});
    }
    std::optional<QMargins> FrameExtents(QWidget *window) override
    {
        const auto found = frames.find(window);
        if (found == frames.end())
            return std::nullopt;
        return found->second;
    }
    bool IsFrameReport(QWidget * /*window*/, const QByteArray & /*eventType*/,
                       const void * /*message*/) override
    {
        return false;
    }
    bool OwnTitleBars() override { return false; }
};

QPoint TopLeft(const QMargins &m)
{
    return {m.left(), m.top()};
}

// Replaces the offscreen platform's screens at run time, as monitors plugged
// in or out, or a screen resized; the first is the one the program started on.
void SetScreens(const QList<QRect> &screens)
{
    QJsonArray list;
    for (const QRect &r : screens)
        list.append(QJsonObject{{"name", list.isEmpty() ? QString() : QStringLiteral("right")},
                                {"x", r.x()},
                                {"y", r.y()},
                                {"width", r.width()},
                                {"height", r.height()}});
    QPlatformNativeInterface *native = QGuiApplication::platformNativeInterface();
    using SetConfiguration = void (*)(const QJsonObject &, QPlatformNativeInterface *);
    const auto set = reinterpret_cast<SetConfiguration>(
        native->nativeResourceForIntegration("setConfiguration"));
    QVERIFY(set != nullptr);
    set(QJsonObject{{"screens", list}}, native);
    const auto geometries = [] {
        QList<QRect> now;
        for (const QScreen *screen : QGuiApplication::screens())
            now.append(screen->geometry());
        return now;
    };
    QTRY_COMPARE(geometries(), screens);
}

} // namespace

class tst_WindowSystem : public QObject {
    Q_OBJECT
    std::optional<Recorder> m_standIn;

private slots:
    void initTestCase() { InstallApplicationHooks(); }
    void init();
    void cleanup();
    void hintsOnEveryShowing_data();
    void hintsOnEveryShowing();
    void messageBoxHints_data();
    void messageBoxHints();
    void lateFrameReport_data();
    void lateFrameReport();
    void fixedFrameKeepsItsSize_data();
    void fixedFrameKeepsItsSize();
    void sizeByHandKept_data();
    void sizeByHandKept();
    void keptOnTheScreen_data();
    void keptOnTheScreen();
    void visualChoice_data();
    void visualChoice();
    void mnemonicsByKeyPosition_data();
    void mnemonicsByKeyPosition();
};

void tst_WindowSystem::init()
{
    QCOMPARE(rtl::Seam<windowsystem::WindowSystem>::StandIn(), nullptr);
    m_standIn.emplace();
    CreateForms();
    DuravariForm->Show();
    QVERIFY(QTest::qWaitForWindowActive(DuravariForm));
}

void tst_WindowSystem::cleanup()
{
    EndAllModals();
    ReleaseForms();
    QCOMPARE(rtl::Seam<windowsystem::WindowSystem>::StandIn(),
             static_cast<windowsystem::WindowSystem *>(&*m_standIn));
    m_standIn.reset();
}

void tst_WindowSystem::hintsOnEveryShowing_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("fixedFrame");
    QTest::addColumn<bool>("skipTaskbar");
    QTest::newRow("about") << "about" << true << true;
    QTest::newRow("whatdo") << "whatdo" << true << true;
    QTest::newRow("mdy") << "mdy" << true << true;
    QTest::newRow("year") << "year" << true << true;
    QTest::newRow("ajsn") << "ajsn" << true << true;
    QTest::newRow("feb") << "feb" << true << true;
    QTest::newRow("noletters: a frame of its own, on the taskbar") << "noletters" << false << false;
}

void tst_WindowSystem::hintsOnEveryShowing()
{
    QFETCH(QString, window);
    QFETCH(bool, fixedFrame);
    QFETCH(bool, skipTaskbar);
    // The main window: a fixed frame, on the taskbar, nobody's.
    QCOMPARE(m_standIn->mappings.size(), 1);
    QCOMPARE(m_standIn->mappings[0].title, DuravariForm->windowTitle());
    QVERIFY(m_standIn->mappings[0].fixedFrame);
    QVERIFY(!m_standIn->mappings[0].skipTaskbar);
    QCOMPARE(m_standIn->mappings[0].owner, nullptr);
    TForm *form = Window(window);
    for (int showing = 1; showing <= 2; ++showing) {
        WhileModal([&] { form->ShowModal(); }, [&](QWidget *) { form->close(); });
        QCOMPARE(m_standIn->mappings.size(), 1 + showing);
        const Recorder::Mapping &m = m_standIn->mappings.last();
        QCOMPARE(m.title, form->windowTitle());
        QCOMPARE(m.fixedFrame, fixedFrame);
        QCOMPARE(m.skipTaskbar, skipTaskbar);
        // Every notice, with a taskbar entry or without, is the main window's.
        QCOMPARE(m.owner, DuravariForm);
    }
}

void tst_WindowSystem::messageBoxHints_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("Confirm, answered No") << false;
    QTest::newRow("Confirm and Information") << true;
}

void tst_WindowSystem::messageBoxHints()
{
    QFETCH(bool, yes);
    QStringList titles;
    // Answers each box as it comes up; the main window closes after "So
    // Long!" (init makes it again for the next row).
    QTimer answer;
    connect(&answer, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible())
            return;
        titles << box->windowTitle();
        if (box->windowTitle() == QLatin1String("Confirm") && !yes)
            box->reject();
        else
            box->defaultButton()->click();
    });
    answer.start(10);
    {
        const ModalWatchdog watchdog(QStringLiteral("closing boxes"));
        DuravariForm->CloseButtClick();
    }
    answer.stop();
    const QStringList shown = yes ? QStringList{"Confirm", "Information"} : QStringList{"Confirm"};
    QCOMPARE(titles, shown);
    QCOMPARE(m_standIn->mappings.size(), 1 + titles.size());
    for (qsizetype i = 0; i < titles.size(); ++i) {
        const Recorder::Mapping &m = m_standIn->mappings[1 + i];
        QCOMPARE(m.title, titles[i]);
        QVERIFY(m.fixedFrame);
        QVERIFY(m.skipTaskbar);
        QCOMPARE(m.owner, DuravariForm);
    }
}

void tst_WindowSystem::lateFrameReport_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QMargins>("frame");
    QTest::newRow("noletters, fluxbox's frame") << "noletters" << QMargins(1, 20, 1, 4);
    QTest::newRow("noletters, icewm's frame") << "noletters" << QMargins(5, 24, 5, 5);
    QTest::newRow("year, fluxbox's frame") << "year" << QMargins(1, 20, 1, 1);
    QTest::newRow("about, openbox's frame") << "about" << QMargins(1, 20, 1, 1);
}

// Shown before the manager has told any frame, then placed by the manager
// where the program asked for the frame, but as the client's place; the
// frame told late puts the outer frame where it was meant, as large as meant.
void tst_WindowSystem::lateFrameReport()
{
    QFETCH(QString, window);
    QFETCH(QMargins, frame);
    TForm *form = Window(window);
    form->Show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    const QRect monitor = QGuiApplication::primaryScreen()->geometry();
    const bool noLetters = window == "noletters";
    const QSize client = noLetters ? QSize(264, 232).shrunkBy(frame) : form->size();
    const QPoint framePos =
        noLetters ? monitor.topLeft() + QPoint(273, 104) : CentredFramePos(monitor, client, frame);
    form->move(framePos + QPoint(7, 3)); // where Qt thinks it is, and wrongly
    QTRY_COMPARE(form->pos(), framePos + QPoint(7, 3));
    m_standIn->frames[form] = frame;
    form->FrameReported();
    QTRY_COMPARE(form->geometry(), QRect(framePos + TopLeft(frame), client));
    form->close();
}

void tst_WindowSystem::fixedFrameKeepsItsSize_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("maximise"); // else a resize
    QTest::newRow("main window, maximised") << "main" << true;
    QTest::newRow("main window, resized") << "main" << false;
    QTest::newRow("about, maximised") << "about" << true;
    QTest::newRow("year, resized") << "year" << false;
}

// Some managers maximise or resize a window whatever its hints say.
void tst_WindowSystem::fixedFrameKeepsItsSize()
{
    QFETCH(QString, window);
    QFETCH(bool, maximise);
    TForm *form = Window(window);
    const QSize designed = form->size();
    if (form != DuravariForm) {
        form->Show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
    }
    QWindow *handle = form->windowHandle();
    if (maximise)
        handle->setWindowStates(Qt::WindowMaximized);
    else
        handle->resize(designed + QSize(150, 100));
    QTRY_VERIFY(!(form->windowState() & Qt::WindowMaximized));
    QTRY_COMPARE(form->size(), designed);
    QTRY_COMPARE(handle->size(), designed);
    if (form != DuravariForm)
        form->close();
}

void tst_WindowSystem::sizeByHandKept_data()
{
    QTest::addColumn<QMargins>("frame");
    QTest::newRow("fluxbox's frame") << QMargins(1, 20, 1, 4);
    // kwin without a decoration, or a tiling manager: a frame, of nothing.
    QTest::newRow("a frame of nothing") << QMargins();
}

// The numeric-year notice made larger by hand comes back that large, at its
// place, on the next showing.
void tst_WindowSystem::sizeByHandKept()
{
    QFETCH(QMargins, frame);
    TForm *form = NoLettersForm;
    const QPoint framePos =
        QGuiApplication::primaryScreen()->geometry().topLeft() + QPoint(273, 104);
    const QSize byHand(300, 250);
    for (int showing = 1; showing <= 2; ++showing) {
        form->Show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        m_standIn->frames[form] = frame;
        form->FrameReported();
        const QSize outer = showing == 1 ? QSize(264, 232) : byHand;
        QTRY_COMPARE(form->geometry(), QRect(framePos + TopLeft(frame), outer.shrunkBy(frame)));
        if (showing == 1) {
            form->windowHandle()->resize(byHand.shrunkBy(frame));
            QTRY_COMPARE(form->size(), byHand.shrunkBy(frame));
        }
        form->close();
        QTRY_VERIFY(!form->isVisible());
    }
}

void tst_WindowSystem::keptOnTheScreen_data()
{
    QTest::addColumn<QString>("window"); // "confirm": the closing question
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<bool>("shrink"); // the screen shrinks; else a monitor beside it goes
    QTest::newRow("main window, openbox's frame") << "main" << QMargins(1, 20, 1, 1) << false;
    QTest::newRow("main window, no manager") << "main" << QMargins() << false;
    QTest::newRow("main window, screen shrunk") << "main" << QMargins(1, 20, 1, 1) << true;
    QTest::newRow("about, modal, fluxbox's frame") << "about" << QMargins(1, 20, 1, 1) << false;
    QTest::newRow("year, modal, screen shrunk") << "year" << QMargins(1, 20, 1, 1) << true;
    QTest::newRow("noletters, icewm's frame") << "noletters" << QMargins(5, 24, 5, 5) << false;
    QTest::newRow("the closing question") << "confirm" << QMargins(1, 20, 1, 1) << false;
}

// A window on a monitor that goes, or beyond the edge of a screen that
// shrinks (Qt gives it another screen but leaves it where it was), comes
// back wholly onto the screen that remains, at its size.
void tst_WindowSystem::keptOnTheScreen()
{
    QFETCH(QString, window);
    QFETCH(QMargins, frame);
    QFETCH(bool, shrink);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QRect right(screen.topRight() + QPoint(1, 0), screen.size());
    const QRect shrunk(screen.topLeft(), QSize(600, 600));
    if (!shrink)
        SetScreens({screen, right});
    const auto offAndBack = [&](QWidget *w) {
        m_standIn->frames[w] = frame;
        const QSize size = w->size();
        // Wholly on the right monitor; across the edge the screen shrinks to.
        const QPoint at = shrink ? shrunk.topLeft() + QPoint(shrunk.width() - 100, 10)
                                 : right.topLeft() + QPoint(100, 10);
        w->setGeometry(QRect(at, size));
        QTRY_COMPARE(w->geometry(), QRect(at, size));
        SetScreens({shrink ? shrunk : screen});
        const QRect remains = QGuiApplication::primaryScreen()->geometry();
        QCOMPARE(remains, shrink ? shrunk : screen);
        const auto outer = [&] {
            return QRect(w->geometry().topLeft() - TopLeft(frame), size.grownBy(frame));
        };
        QTRY_VERIFY2(remains.contains(outer()), qPrintable(QString::number(w->x())));
        QCOMPARE(w->size(), size);
        QCOMPARE(outer().right(), remains.right()); // moved no further than it had to
    };
    if (window == "main") {
        offAndBack(DuravariForm);
    } else if (window == "confirm") {
        WhileModal([&] { DuravariForm->CloseButtClick(); },
                   [&](QWidget *modal) {
                       offAndBack(modal);
                       qobject_cast<QMessageBox *>(modal)->reject();
                   });
    } else {
        TForm *form = Window(window);
        WhileModal([&] { form->ShowModal(); },
                   [&](QWidget *modal) {
                       offAndBack(modal);
                       form->close();
                   });
    }
    SetScreens({screen});
}

void tst_WindowSystem::visualChoice_data()
{
    QTest::addColumn<int>("defaultDepth");
    QTest::addColumn<bool>("defaultTrueColor");
    QTest::addColumn<QList<int>>("offeredDepths"); // colour visuals, with ids 0x21, 0x22, ...
    QTest::addColumn<bool>("usable");
    QTest::addColumn<int>("visual");
    QTest::newRow("24 bits") << 24 << true << QList<int>{24, 32} << true << 0;
    QTest::newRow("16 bits") << 16 << true << QList<int>{16} << true << 0;
    QTest::newRow("15 bits") << 15 << true << QList<int>{15} << true << 0;
    QTest::newRow("32 bits") << 32 << true << QList<int>{32} << true << 0;
    QTest::newRow("8 bits alone") << 8 << false << QList<int>{8} << false << 0;
    QTest::newRow("8-bit colour alone") << 8 << true << QList<int>{8} << false << 0;
    QTest::newRow("8 bits, 24 offered") << 8 << false << QList<int>{8, 24} << true << 0x22;
    QTest::newRow("8 bits, 32 before 24") << 8 << false << QList<int>{32, 24} << true << 0x22;
    QTest::newRow("8 bits, 32 alone") << 8 << false << QList<int>{8, 32} << true << 0x22;
    QTest::newRow("24-bit palette, 24 offered") << 24 << false << QList<int>{24} << true << 0x21;
    QTest::newRow("4 bits, 16 only") << 4 << false << QList<int>{16} << false << 0;
}

void tst_WindowSystem::visualChoice()
{
    QFETCH(int, defaultDepth);
    QFETCH(bool, defaultTrueColor);
    QFETCH(QList<int>, offeredDepths);
    QFETCH(bool, usable);
    QFETCH(int, visual);
    std::vector<display::Visual> offered;
    std::uint32_t id = 0x21;
    for (const int depth : offeredDepths)
        offered.push_back({id++, depth, true});
    const display::VisualChoice choice =
        display::ChooseVisual({0x20, defaultDepth, defaultTrueColor}, offered);
    QCOMPARE(choice.usable, usable);
    QCOMPARE(choice.visual, std::uint32_t(visual));
}

void tst_WindowSystem::mnemonicsByKeyPosition_data()
{
    QTest::addColumn<int>("key"); // Qt names a letter by its capital
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("keycode"); // X's, on the keys of the US letters
    QTest::addColumn<QString>("opens");
    QTest::newRow("Alt and the Cyrillic er on H") << 0x0420 << "\u0440" << 43 << "What do I do?";
    QTest::newRow("Alt and the Cyrillic es on C") << 0x0421 << "\u0441" << 54 << "Confirm";
    QTest::newRow("Alt and the Greek eta on H")
        << int(Qt::Key_unknown) << "\u03b7" << 43 << "What do I do?";
    QTest::newRow("Alt and the Cyrillic ef on A: no mnemonic") << 0x0424 << "\u0444" << 38 << "";
    QTest::newRow("Alt and a digit row key") << int(Qt::Key_1) << "1" << 10 << "";
}

// A keyboard with no Latin letters in any of its layouts: Alt and the key
// where H or C are on a US one still reach Help and Close.
void tst_WindowSystem::mnemonicsByKeyPosition()
{
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(int, keycode);
    QFETCH(QString, opens);
    for (QWidget *focus : {static_cast<QWidget *>(DuravariForm->MonthListBox),
                           static_cast<QWidget *>(DuravariForm->YearEdit)}) {
        focus->setFocus();
        QKeyEvent press(QEvent::KeyPress, key, Qt::AltModifier, quint32(keycode), 0, 0, text);
        QString opened;
        QTimer look;
        connect(&look, &QTimer::timeout, [&] {
            if (QWidget *modal = QApplication::activeModalWidget(); modal != nullptr) {
                opened = modal->windowTitle();
                EndModal(modal);
            }
        });
        look.start(10);
        {
            const ModalWatchdog watchdog(QStringLiteral("the key's window"));
            QApplication::sendEvent(focus, &press);
        }
        look.stop();
        QCOMPARE(opened, opens);
        if (!opens.isEmpty())
            QCOMPARE(DuravariForm->YearEdit->text(), QString()); // the key was the mnemonic's
        DuravariForm->YearEdit->clear();
    }
}

QTEST_MAIN(tst_WindowSystem)
#include "tst_windowsystem.moc"
