// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

// The seven secondary windows: texts, layout, and how they show and close.
#include "headless.h"
#include "modal.h"

#include "notices/aboutbox.h"
#include "notices/framednotice.h"
#include "notices/nolettersform.h"
#include "notices/whatdoform.h"
#include "widgets/applicationhooks.h"
#include "widgets/buttons.h"
#include "widgets/controls.h"

#include <QAccessible>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>

#include <cstring>
#include <functional>
#include <memory>

namespace {

// A window as the tests reach into it: the form, the button that closes it
// and the memo it explains itself in.
struct SecondaryWindow {
    // Make hands this out without deleting it later. Most tests put it straight into a unique_ptr,
    // and staysOverMainForm gives it an owner instead.
    TForm *form;
    // Belongs to form and must not be used once form is deleted.
    TBitBtn *ok;
    // Made when asked for if the window has not been shown yet; none for the
    // About box.
    std::function<TMemo *()> memo;
};

// Serves notice classes that have both OKBtn and Memo1(). The function returned calls Memo1()
// later rather than now, because the call makes the memo, and memoMadeByFirstShowing needs a
// window that has none yet. It holds the bare pointer w, so it must not be called after the form
// is deleted.
template <typename Notice> SecondaryWindow MakeFramed(TForm *owner)
{
    auto *w = new Notice(owner);
    return {w, w->OKBtn, [w] { return w->Memo1(); }};
}

// The maker is a plain function pointer, to which both a template instance and a lambda without
// captures convert. The table can therefore be filled before main runs, when there is no
// QApplication yet and no widget may be made.
struct WindowRow {
    const char *name;
    SecondaryWindow (*make)(TForm *owner);
};

// The names are the keys that Make looks up and the values of the "window" column. A name changed
// here has to change as well in layout_data, memoLines_data and pixels_data, and in comparisons
// such as window == "noletters".
const WindowRow Windows[] = {
    {"mdy", &MakeFramed<TmdyDuravari>},
    {"year", &MakeFramed<TYearDuravari>},
    {"ajsn", &MakeFramed<TAJSNDuravari>},
    {"feb", &MakeFramed<TFebDuravari>},
    {"noletters",
     [](TForm *owner) {
         // The button and memo have other member names here than in the framed notices, so
         // MakeFramed does not fit.
         auto *w = new TNoLettersForm(owner);
         return SecondaryWindow{w, w->BitBtn1, [w] { return w->NoLettersMemo(); }};
     }},
    {"whatdo",
     [](TForm *owner) {
         auto *w = new TWhatDoForm(owner);
         return SecondaryWindow{w, w->OKBtn, [w] { return w->Memo1(); }};
     }},
    {"about",
     [](TForm *owner) {
         auto *w = new TAboutBox(owner);
         // The empty function makes p.memo test as false, which is how layout and memoLines know
         // that there is no memo to ask for.
         return SecondaryWindow{w, w->OKButton, {}};
     }},
};

// A new window of that name; the caller owns its form, unless it gives it
// an owner.
SecondaryWindow Make(const QString &name, TForm *owner = nullptr)
{
    for (const WindowRow &row : Windows)
        if (name == QLatin1String(row.name))
            return row.make(owner);
    // qFatal ends the whole run and does not return, so no path leaves this function without a
    // value. A name that is not in Windows is a slip in a test's table, not a failure of the
    // program.
    qFatal("no window named %s", qPrintable(name));
}

// Fills the data table of tests that need nothing but a window's name, which is both the row's tag
// and its value. With withMemoOnly set, "about" is left out and six of the seven rows remain.
void AddWindowRows(bool withMemoOnly = false)
{
    QTest::addColumn<QString>("window");
    for (const WindowRow &row : Windows)
        if (!withMemoOnly || std::strcmp(row.name, "about") != 0)
            QTest::newRow(row.name) << QString::fromLatin1(row.name);
}

// Centred by its outer frame, as the user sees it.
QPoint ScreenCentredPos(const QWidget *w)
{
    // Takes the whole screen, not the part that a taskbar leaves free. On a screen of 1024 by 768
    // a frame of 317 by 214 goes to (1024 - 317) / 2 = 353 and (768 - 214) / 2 = 277, the half
    // pixel being dropped. A frame larger than the screen is put at 0 instead of a negative place.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QSize outer = w->frameGeometry().size();
    return {std::max(0, (screen.width() - outer.width()) / 2),
            std::max(0, (screen.height() - outer.height()) / 2)};
}

} // namespace

// Qt Test runs the slots in the order declared, and takes a test's rows from the slot of the same
// name ending in _data. The class has no fields and each test makes its own windows, so a test can
// be moved or run alone.
class tst_Notices : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the first test, so the hooks are in place before a window is made.
    void initTestCase() { InstallApplicationHooks(); }
    void layout_data();
    void layout();
    void memoLines_data();
    void memoLines();
    void memoMadeByFirstShowing_data();
    void memoMadeByFirstShowing();
    void firstShowingKeyCloses_data();
    void firstShowingKeyCloses();
    void escapeClosesNone_data();
    void escapeClosesNone();
    void systemMenuCloseEndsShowing_data();
    void systemMenuCloseEndsShowing();
    void placement_data();
    void placement();
    void editKeptWithFocus();
    void readOnlyMemoTakesEnter();
    void memoEndInViewByKeyboard_data();
    void memoEndInViewByKeyboard();
    void noLettersScrollsWhenShrunk();
    void noLettersComesBackMinimised();
    void minimisedKeepsItsName();
    void staysOverMainForm_data();
    void staysOverMainForm();
    void windowButtons();
    void pixels_data();
    void pixels();
    void cleanup();
};

// The numbers are pixels, a rectangle being left, top, width and height. In a framed notice 214
// pixels high, for example, the button at top 180 and 27 high leaves 7 pixels below it.
void tst_Notices::layout_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QSize>("client");
    QTest::addColumn<QRect>("memo");
    QTest::addColumn<QRect>("button");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<bool>("bold");
    QTest::newRow("mdy") << "mdy"
                         << "You forgot something" << QSize(317, 214) << QRect(64, 56, 185, 65)
                         << QRect(112, 180, 77, 27) << true << 11 << true;
    QTest::newRow("year") << "year"
                          << "Year Out of Range" << QSize(317, 214) << QRect(48, 72, 209, 41)
                          << QRect(112, 180, 77, 27) << false << 11 << true;
    QTest::newRow("ajsn") << "ajsn"
                          << "Some months have only 30 days" << QSize(317, 214)
                          << QRect(56, 48, 201, 73) << QRect(112, 180, 77, 27) << false << 11
                          << true;
    QTest::newRow("feb") << "feb"
                         << "February is a short month" << QSize(317, 214)
                         << QRect(56, 40, 201, 105) << QRect(112, 180, 77, 27) << false << 11
                         << true;
    QTest::newRow("noletters") << "noletters"
                               << "Save keystrokss" << QSize(264, 232) << QRect(32, 8, 169, 129)
                               << QRect(72, 144, 89, 33) << false << 13 << false;
    QTest::newRow("whatdo") << "whatdo"
                            << "What do I do?" << QSize(361, 289) << QRect(0, 0, 361, 233)
                            << QRect(136, 244, 77, 27) << true << 11 << true;
    // The empty memo rectangle is not compared with anything, as this window has no memo function.
    QTest::newRow("about") << "about"
                           << "About Duravari" << QSize(298, 213) << QRect()
                           << QRect(111, 178, 77, 27) << false << 13 << false;
}

// Works in two passes: properties and places within the parent while the window is hidden, then
// places on the window itself once it is on screen. A check that fails returns at once, so the
// first mismatch ends the row.
void tst_Notices::layout()
{
    QFETCH(QString, window);
    QFETCH(QString, caption);
    QFETCH(QSize, client);
    QFETCH(QRect, memo);
    QFETCH(QRect, button);
    QFETCH(bool, readOnly);
    QFETCH(int, pixelSize);
    QFETCH(bool, bold);
    const SecondaryWindow p = Make(window);
    // Takes the form over before the first check, so that it is deleted even when a failing check
    // returns early. The same line does this in the tests below.
    std::unique_ptr<TForm> owner(p.form);
    QCOMPARE(p.form->windowTitle(), caption);
    QCOMPARE(p.form->size(), client);
    QCOMPARE(p.ok->geometry(), button);
    QCOMPARE(p.ok->text(), QStringLiteral("OK"));
    QVERIFY(p.ok->isDefault());
    QCOMPARE(p.form->font().pixelSize(), pixelSize);
    QCOMPARE(p.form->font().bold(), bold);
    QCOMPARE(ToQColor(p.form->Color()), QApplication::palette().color(QPalette::Button));
    const Qt::WindowFlags flags = p.form->windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
    QVERIFY(flags.testFlag(Qt::WindowTitleHint));
    if (window == "noletters") { // resizable, with minimise and maximise
        QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(flags.testFlag(Qt::WindowMaximizeButtonHint));
        // Qt fixes a window's size by making its minimum and maximum equal, so a difference
        // between them means that the window can be resized.
        QVERIFY(p.form->minimumSize() != p.form->maximumSize());
    } else { // the fixed dialog frame
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        QCOMPARE(p.form->minimumSize(), client);
        QCOMPARE(p.form->maximumSize(), client);
    }
    // The first p.memo() call makes the memo of a window that is still hidden, so these checks
    // need no showing.
    if (p.memo) {
        QCOMPARE(p.memo()->geometry(), memo);
        QCOMPARE(p.memo()->isReadOnly(), readOnly);
    }
    // What remains are the four notices made by MakeFramed. Their bevel covers 8 to 307 across and
    // 8 to 168 down, which ends above the button's top at 180.
    if (window != "noletters" && window != "whatdo" && window != "about") {
        auto *bevel = p.form->findChild<TBevel *>();
        QVERIFY(bevel != nullptr);
        QCOMPARE(bevel->geometry(), QRect(8, 8, 300, 161));
    }
    if (window == "about") {
        // The cast holds because the "about" row of Windows makes a TAboutBox.
        auto *about = static_cast<TAboutBox *>(p.form);
        QCOMPARE(about->Panel1->geometry(), QRect(8, 8, 281, 161));
        QCOMPARE(about->ProgramIcon->geometry(), QRect(24, 24, 33, 33));
        QCOMPARE(about->ProgramIcon->pixmap().size(), QSize(32, 32));
        QCOMPARE(about->ProductName->text(), QStringLiteral("Duravari"));
        QCOMPARE(about->ProductName->pos(), QPoint(88, 24));
        // DURAVARI_VERSION has to be a string literal, since the compiler joins it to the text
        // before it.
        QCOMPARE(about->Version->text(), QStringLiteral("Version " DURAVARI_VERSION));
        QCOMPARE(about->Version->pos(), QPoint(88, 48));
        QCOMPARE(about->Copyright->pos(), QPoint(40, 88));
        QCOMPARE(about->Version->font().pixelSize(), 11);
        QVERIFY(about->Version->font().bold());
        QCOMPARE(about->OKButton->font().pixelSize(), 11);
        // Those places are within the panel: a control made on the form at
        // the same numbers would sit 8 pixels up and left of where it belongs.
        for (QWidget *w : std::initializer_list<QWidget *>{about->ProgramIcon, about->ProductName,
                                                           about->Version, about->Copyright})
            QCOMPARE(w->mapTo(about, QPoint()), QPoint(8, 8) + w->pos());
    }
    // The controls' places on the window itself, as shown, whatever holds them.
    p.form->Show();
    QVERIFY(QTest::qWaitForWindowExposed(p.form));
    // geometry() above was measured from the button's parent, and mapTo measures from the form.
    // Both give the same numbers only if whatever holds the button starts at the form's own top
    // left corner.
    QCOMPARE(p.ok->mapTo(p.form, QPoint()), button.topLeft());
    if (p.memo) {
        QCOMPARE(p.memo()->mapTo(p.form, QPoint()), memo.topLeft());
        // However long its text, a memo shows no scroll bar (and its lines
        // wrap, so none is ever too wide).
        p.memo()->setPlainText(p.memo()->toPlainText().repeated(20));
        // Lets the longer text be laid out, and a scroll bar appear if one is going to, before the
        // check looks for it.
        QApplication::processEvents();
        QVERIFY(!p.memo()->verticalScrollBar()->isVisible());
    }
    p.form->hide();
}

// Lines are compared character by character, so blanks at either end and empty lines count. A line
// here is one that Lines() returns.
void tst_Notices::memoLines_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("mdy") << "mdy"
                         << QStringList{"You must first select a month, ",
                                        "a date, and enter a year", "before you select the OK ",
                                        "button. "};
    QTest::newRow("year") << "year"
                          << QStringList{"You must enter a year between",
                                         "    1901 and 2099, inclusive."};
    QTest::newRow("ajsn") << "ajsn"
                          << QStringList{"April, June, September and ",
                                         "November have only 30 days",
                                         "each. Enter a value between",
                                         "1 and 30, inclusive, for these ", "months."};
    QTest::newRow("feb") << "feb"
                         << QStringList{
                                "February only has 28 days per",   "month, except on leap years",
                                "when it has 29. Leap years are",  "those evenly divisible by four",
                                "(no remainder); however, years ", "ending in hundreds are leap",
                                "years only if divisible by 400."};
    QTest::newRow("noletters") << "noletters" << QStringList{"You must enter a year in ",
                                                             "numeric format.",
                                                             "",
                                                             "For example, enter the ",
                                                             "year denoting the turn",
                                                             "of the century as 2000,",
                                                             "not Two thousand."};
    QTest::newRow("whatdo") << "whatdo"
                            << QStringList{
                                   "To find the day of the week for either a past or future date: ",
                                   "",
                                   "1) Select a month in the \"Month\" list box by highlighting",
                                   "the appropriate month with the mouse.",
                                   "",
                                   "2) Select a date from the \"Date\" list box by highlighting",
                                   "the appropriate date with the mouse.",
                                   "",
                                   "3) Enter the year in the \"Enter a Year between 1901 and ",
                                   "2099\" text box.",
                                   "",
                                   "4) Click the OK button. The answer will appear near the ",
                                   "bottom of the form.",
                                   "",
                                   "To exit Duravari:",
                                   "Click the \"Close\" button.",
                                   ""};
}

void tst_Notices::memoLines()
{
    QFETCH(QString, window);
    QFETCH(QStringList, lines);
    const SecondaryWindow p = Make(window);
    std::unique_ptr<TForm> owner(p.form);
    // QFAIL returns from the test. Going on would call an empty std::function, which throws.
    if (!p.memo)
        QFAIL("window has no memo");
    QCOMPARE(p.memo()->Lines(), lines);
}

void tst_Notices::memoMadeByFirstShowing_data()
{
    AddWindowRows(true);
}

// A hidden window has no memo yet; by its first showing it has, shown, with
// the text its screen reader description says, the caret at its start, in
// its place in the tab order.
void tst_Notices::memoMadeByFirstShowing()
{
    QFETCH(QString, window);
    const SecondaryWindow p = Make(window);
    std::unique_ptr<TForm> owner(p.form);
    // Has to come before p.memo() is called, as that call would make the memo and the check would
    // fail.
    QVERIFY(p.form->findChild<TMemo *>() == nullptr);
    TMemo *shown = nullptr;
    bool visible = false;
    QString text;
    int caret = -1;
    // ShowModal does not return until its window is closed, so the second function must both look
    // at the window and close it. What it finds goes into locals that are checked afterwards: a
    // failing check inside it would leave that function before the key that closes the window is
    // sent.
    WhileModal([&] { p.form->ShowModal(); },
               [&](QWidget *) {
                   shown = p.form->findChild<TMemo *>();
                   visible = shown != nullptr && shown->isVisible();
                   text = shown != nullptr ? shown->toPlainText() : QString();
                   caret = shown != nullptr ? shown->textCursor().position() : -1;
                   QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
               });
    QVERIFY(shown != nullptr);
    QVERIFY(visible);
    QCOMPARE(text, p.form->accessibleDescription());
    // The caret at the top, where typing and a screen reader start.
    QCOMPARE(caret, 0);
    // Asking for the memo now gives the one that the showing made, not a second one.
    QCOMPARE(p.memo(), shown);
    // The numeric-year notice's memo comes first, the others' after OK.
    if (window == QLatin1String("noletters")) {
        // Qt's focus chain also lists widgets that take no focus, so parts of the memo can stand
        // between it and the next control. The walk ends at the first widget that is not inside
        // the memo. It would end at the memo itself too, because a widget is not its own ancestor.
        QWidget *next = shown->nextInFocusChain();
        while (shown->isAncestorOf(next)) // its viewport and scroll bars
            next = next->nextInFocusChain();
        QCOMPARE(next, p.ok);
    } else {
        QCOMPARE(p.ok->nextInFocusChain(), shown);
    }
}

// Two rows for each window, fourteen in all, with tags such as "mdy Enter".
void tst_Notices::firstShowingKeyCloses_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("key");
    for (const WindowRow &row : Windows) {
        const QString w = QString::fromLatin1(row.name);
        QTest::newRow(qPrintable(w + " Enter")) << w << int(Qt::Key_Return);
        QTest::newRow(qPrintable(w + " Space")) << w << int(Qt::Key_Space);
    }
}

void tst_Notices::firstShowingKeyCloses()
{
    QFETCH(QString, window);
    QFETCH(int, key);
    const SecondaryWindow p = Make(window);
    std::unique_ptr<TForm> owner(p.form);
    WhileModal([&] { p.form->ShowModal(); },
               [&](QWidget *modal) {
                   QCOMPARE(modal, p.form);
                   // Checked before the key is sent, so that a failure tells a wrong focus apart
                   // from a button that ignores the key.
                   QCOMPARE(QApplication::focusWidget(), p.ok);
                   QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
               });
    QVERIFY(!p.form->isVisible());
}

void tst_Notices::escapeClosesNone_data()
{
    AddWindowRows();
}

// A QDialog closes on Escape by default, whether the key reaches it directly or is passed up by a
// child that does not use it. Both ways are tried here. The click on OK then ends the showing,
// without which ShowModal would not return.
void tst_Notices::escapeClosesNone()
{
    QFETCH(QString, window);
    const SecondaryWindow p = Make(window);
    std::unique_ptr<TForm> owner(p.form);
    bool stillOpen = false;
    WhileModal([&] { p.form->ShowModal(); },
               [&](QWidget *modal) {
                   QTest::keyClick(modal->focusWidget(), Qt::Key_Escape);
                   QTest::keyClick(modal, Qt::Key_Escape);
                   // Gives a close that the keys may have queued the time to happen before
                   // stillOpen is read.
                   QApplication::processEvents();
                   stillOpen = modal->isVisible();
                   QTest::mouseClick(p.ok, Qt::LeftButton);
               });
    QVERIFY(stillOpen);
    QVERIFY(!p.form->isVisible());
}

void tst_Notices::systemMenuCloseEndsShowing_data()
{
    AddWindowRows();
}

// Closing has to end the modal loop and emit finished exactly once. A count of 0 would mean that
// the dialog did not report its end, and 2 that the close was handled twice.
void tst_Notices::systemMenuCloseEndsShowing()
{
    QFETCH(QString, window);
    const SecondaryWindow p = Make(window);
    std::unique_ptr<TForm> owner(p.form);
    QSignalSpy finished(p.form, &QDialog::finished);
    WhileModal([&] { p.form->ShowModal(); }, [&](QWidget *modal) { modal->close(); });
    QCOMPARE(finished.count(), 1);
    QVERIFY(!p.form->isVisible());
}

void tst_Notices::placement_data()
{
    AddWindowRows();
}

// Shows the same form twice: first where it places itself, then where the user left it. The
// numeric-year notice opens at 273,104, is moved by 31,17 and must come back at 304,121. The two
// offsets differ, so swapped axes would be noticed.
void tst_Notices::placement()
{
    QFETCH(QString, window);
    const SecondaryWindow p = Make(window);
    std::unique_ptr<TForm> owner(p.form);
    QPoint first;
    WhileModal([&] { p.form->ShowModal(); },
               [&](QWidget *modal) {
                   first = modal->pos();
                   modal->move(first + QPoint(31, 17)); // the user drags it
                   QTest::mouseClick(p.ok, Qt::LeftButton);
               });
    // The size of the outer frame is known only after a window has been on screen, so the centred
    // place is worked out after the first showing.
    if (window == "noletters")
        QCOMPARE(first, QPoint(273, 104));
    else
        QCOMPARE(first, ScreenCentredPos(p.form));
    QPoint second;
    WhileModal([&] { p.form->ShowModal(); },
               [&](QWidget *modal) {
                   second = modal->pos();
                   QTest::mouseClick(p.ok, Qt::LeftButton);
               });
    QCOMPARE(second, first + QPoint(31, 17));
}

// Both the typed text and the focus must outlast a close. "Hi " typed at the start gives "Hi You
// must enter...". On the second showing the caret still stands after that blank, so Enter breaks
// the line there and gives "Hi \nYou must". An editable memo keeps Enter for itself, and the
// default button is not pressed.
void tst_Notices::editKeptWithFocus()
{
    TYearDuravari w;
    WhileModal([&] { w.ShowModal(); },
               [&](QWidget *) {
                   w.Memo1()->setFocus();
                   w.Memo1()->moveCursor(QTextCursor::Start);
                   QTest::keyClicks(w.Memo1(), "Hi ");
                   w.close();
               });
    QString textOnSecondShowing;
    QWidget *focusOnSecondShowing = nullptr;
    bool openAfterEnter = false;
    WhileModal([&] { w.ShowModal(); },
               [&](QWidget *) {
                   textOnSecondShowing = w.Memo1()->toPlainText();
                   focusOnSecondShowing = QApplication::focusWidget();
                   QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                   openAfterEnter = w.isVisible();
                   QTest::mouseClick(w.OKBtn, Qt::LeftButton);
               });
    QVERIFY(textOnSecondShowing.startsWith("Hi You must enter a year between"));
    QCOMPARE(focusOnSecondShowing, w.Memo1());
    QVERIFY(openAfterEnter);
    QVERIFY(w.Memo1()->toPlainText().startsWith("Hi \nYou must"));
}

// A focused read-only memo still keeps Enter from the default button, yet takes no text. The caret
// starts at position 0, so a line break or "typed" getting in would show in the first line.
void tst_Notices::readOnlyMemoTakesEnter()
{
    TmdyDuravari w;
    bool openAfterEnter = false;
    WhileModal([&] { w.ShowModal(); },
               [&](QWidget *) {
                   w.Memo1()->setFocus();
                   QTest::keyClick(w.Memo1(), Qt::Key_Return);
                   QTest::keyClicks(w.Memo1(), "typed");
                   openAfterEnter = w.isVisible();
                   QTest::mouseClick(w.OKBtn, Qt::LeftButton);
               });
    QVERIFY(openAfterEnter);
    QCOMPARE(w.Memo1()->Lines().first(), QStringLiteral("You must first select a month, "));
}

// The memo's text is laid out only once it is on screen; from the first
// showing on, it is laid out as if put in there, and Ctrl+End brings its
// last line into view.
void tst_Notices::memoEndInViewByKeyboard_data()
{
    AddWindowRows(true);
}

void tst_Notices::memoEndInViewByKeyboard()
{
    QFETCH(QString, window);
    const SecondaryWindow p = Make(window);
    std::unique_ptr<TForm> owner(p.form);
    TMemo *memo = p.memo();
    QRect caret;
    QRect view;
    QSizeF size;
    QSizeF sizeOnScreen;
    WhileModal([&] { p.form->ShowModal(); },
               [&](QWidget *) {
                   memo->setEnabled(true); // the numeric-year notice's is disabled
                   memo->setFocus();
                   QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
                   QApplication::processEvents();
                   // cursorRect() is given in the viewport's coordinates, as is the viewport's
                   // rect(), so the two can be compared without mapping.
                   caret = memo->cursorRect();
                   view = memo->viewport()->rect();
                   // As laid out as if the text had been put in on screen.
                   QAbstractTextDocumentLayout *layout = memo->document()->documentLayout();
                   // Read before the same text is put in again, which lays it out afresh. If the
                   // sizes differ, the first layout was made under other conditions, such as
                   // another width, and Ctrl+End could stop short of the real end.
                   size = layout->documentSize();
                   memo->document()->setPlainText(memo->toPlainText());
                   sizeOnScreen = layout->documentSize();
                   p.form->close();
               });
    QVERIFY2(view.contains(caret), qPrintable(QStringLiteral("caret %1,%2 %3x%4 outside %5x%6")
                                                  .arg(caret.x())
                                                  .arg(caret.y())
                                                  .arg(caret.width())
                                                  .arg(caret.height())
                                                  .arg(view.width())
                                                  .arg(view.height())));
    QCOMPARE(size, sizeOnScreen);
}

// At its full size of 264 by 232 the window has room for the memo, which ends at 200 across, and
// the button, which ends at 176 down. At 120 by 100 it is too small both ways, so both bars must
// appear. The memo has to keep its place and size instead of shrinking along.
void tst_Notices::noLettersScrollsWhenShrunk()
{
    TNoLettersForm w;
    QCOMPARE(w.NoLettersMemo()->isEnabled(), false);
    // A focus policy is a set of bits, so the Tab bit is masked out and compared by itself; other
    // ways of taking focus may be set as well.
    QCOMPARE(w.NoLettersMemo()->focusPolicy() & Qt::TabFocus, Qt::TabFocus);
    auto *scroller = w.findChild<QScrollArea *>();
    QVERIFY(scroller != nullptr);
    bool scrollsSmall = true;
    bool scrollsLarge = true;
    QRect memoWhenSmall;
    WhileModal([&] { w.ShowModal(); },
               [&](QWidget *) {
                   // The memo comes before the button in the tab order, but a disabled widget
                   // cannot take the focus, so it goes to the button.
                   QCOMPARE(QApplication::focusWidget(), w.BitBtn1);
                   QCOMPARE(w.frameGeometry().size(), QSize(264, 232));
                   QApplication::processEvents();
                   // At full size a single bar would be one too many, hence "or" here; after
                   // shrinking both are needed, hence "and" below.
                   scrollsLarge = scroller->verticalScrollBar()->isVisible()
                                  || scroller->horizontalScrollBar()->isVisible();
                   w.resize(120, 100);
                   QApplication::processEvents();
                   scrollsSmall = scroller->verticalScrollBar()->isVisible()
                                  && scroller->horizontalScrollBar()->isVisible();
                   memoWhenSmall = w.NoLettersMemo()->geometry();
                   w.close();
               });
    QVERIFY(!scrollsLarge);
    QVERIFY(scrollsSmall);
    QCOMPARE(memoWhenSmall, QRect(32, 8, 169, 129));
}

// Closing must not reset the window state, so a notice closed while minimised is minimised again
// when next shown. It is tested on the one window that layout expects to have a minimise button.
void tst_Notices::noLettersComesBackMinimised()
{
    TNoLettersForm w;
    WhileModal([&] { w.ShowModal(); },
               [&](QWidget *) {
                   w.showMinimized();
                   w.close();
               });
    bool minimisedOnShowing = false;
    WhileModal([&] { w.ShowModal(); },
               [&](QWidget *) {
                   minimisedOnShowing = w.windowState().testFlag(Qt::WindowMinimized);
                   w.close();
               });
    QVERIFY(minimisedOnShowing);
}

void tst_Notices::minimisedKeepsItsName()
{
    // A screen reader names a minimised window by its icon name.
    TNoLettersForm w;
    QString name;
    WhileModal([&] { w.ShowModal(); },
               [&](QWidget *) {
                   w.showMinimized();
                   // A window system may minimise later than it is asked to, so events are run
                   // until the state has arrived, and only then is the name read.
                   QTRY_VERIFY(w.isMinimized());
                   name = QAccessible::queryAccessibleInterface(&w)->text(QAccessible::Name);
                   w.close();
               });
    QCOMPARE(name, QStringLiteral("Save keystrokss"));
}

void tst_Notices::staysOverMainForm_data()
{
    AddWindowRows();
}

// A transient parent makes the window system keep a window above that parent. It is read during
// the showing, when the notice certainly has a window handle, and compared afterwards. The form
// here belongs to main and not to a unique_ptr, as two owners would delete it twice.
void tst_Notices::staysOverMainForm()
{
    QFETCH(QString, window);
    auto main = std::make_unique<TForm>(QStringLiteral("Main"), TBorderStyle::bsDialog,
                                        TPosition::poScreenCenter, QSize(200, 100));
    main->Show();
    const SecondaryWindow p = Make(window, main.get());
    // Does not own the form; it turns null when the form is deleted, which the last check relies
    // on.
    const QPointer<TForm> owned(p.form);
    const QWindow *transientParent = nullptr;
    QString iconText;
    WhileModal([&] { p.form->ShowModal(); },
               [&](QWidget *modal) {
                   transientParent = modal->windowHandle()->transientParent();
                   iconText = modal->windowIconText();
                   QTest::mouseClick(p.ok, Qt::LeftButton);
               });
    main->close();
    // The minimisable notice keeps a taskbar entry of its own.
    QCOMPARE(transientParent, window == "noletters" ? nullptr : main->windowHandle());
    QCOMPARE(iconText, p.form->windowTitle());
    QCOMPARE(p.form->Owner(), main.get());
    // Deletes the notice too. After this p.form and p.ok point to nothing valid, and only the
    // QPointer may be read.
    main.reset();
    QVERIFY(owned.isNull()); // gone with its owner
}

// QRect::right() is the last pixel inside, left + width - 1, which is why each gap below subtracts
// one more. A tick at 2 and 18 wide ends at 19, so a button 77 wide has 77 - 19 - 1 = 57 pixels to
// the right of it.
void tst_Notices::windowButtons()
{
    // The real buttons: tick 2 px from the edge in the framed notices, tick and
    // caption 4 px apart and centred as one group in the numeric-year notice.
    TFebDuravari feb;
    const ButtonLayout febLayout = feb.OKBtn->Layout();
    QCOMPARE(febLayout.glyph.left(), 2);
    QCOMPARE(febLayout.glyph.size(), QSize(18, 18));
    const int rightRoom = feb.OKBtn->width() - febLayout.glyph.right() - 1;
    // The caption is centred in the room right of the tick, not on the whole button. An odd
    // remainder cannot be halved: a caption 16 wide in 57 pixels leaves 41, split as 20 and 21,
    // hence the tolerance of 1.
    QVERIFY(qAbs((febLayout.caption.left() - febLayout.glyph.right() - 1)
                 - (feb.OKBtn->width() - febLayout.caption.right() - 1))
            <= 1);
    // A caption that filled the room would pass the centring check with no gap on either side;
    // this rules that out.
    QVERIFY(rightRoom > febLayout.caption.width());

    TNoLettersForm nl;
    const ButtonLayout nlLayout = nl.BitBtn1->Layout();
    QCOMPARE(nlLayout.caption.left() - nlLayout.glyph.right() - 1, 4);
    const int leftGap = nlLayout.glyph.left();
    const int rightGap = nl.BitBtn1->width() - nlLayout.caption.right() - 1;
    QVERIFY(qAbs(leftGap - rightGap) <= 1);
    // The button is 33 high and the tick 18, which puts 7 pixels above the tick and 8 below.
    QCOMPARE(nlLayout.glyph.top(), (33 - 18) / 2);
}

// Points are on the window, mostly written as a control's corner plus an offset. For the mdy memo,
// 64 + 92 and 56 + 60 give 156,116, inside its rectangle of 64 to 248 by 56 to 120. Aqua and lime
// are fixed colours, while the others come from the palette and follow the style in use.
void tst_Notices::pixels_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QColor>("color");
    const QPalette palette = QApplication::palette();
    QTest::newRow("mdy memo is aqua") << "mdy" << QPoint(64 + 92, 56 + 60) << QColor(0, 255, 255);
    QTest::newRow("noletters memo lime, though disabled")
        << "noletters" << QPoint(32 + 160, 8 + 120) << QColor(0, 255, 0);
    QTest::newRow("bevel shadow at its corner")
        << "feb" << QPoint(8, 8) << palette.color(QPalette::Dark);
    QTest::newRow("bevel light inside it")
        << "feb" << QPoint(9, 9) << palette.color(QPalette::Light);
    // The last pixel of the bevel: 8 + 300 - 1 = 307 across and 8 + 161 - 1 = 168 down.
    QTest::newRow("bevel light at far corner")
        << "feb" << QPoint(8 + 299, 8 + 160) << palette.color(QPalette::Light);
    // 3,3 lies outside the bevel, which starts at 8,8, so the form's own background is seen there.
    QTest::newRow("form is button face")
        << "year" << QPoint(3, 3) << palette.color(QPalette::Button);
    QTest::newRow("about panel outer bevel lowered")
        << "about" << QPoint(8, 8) << palette.color(QPalette::Dark);
    QTest::newRow("about panel inner bevel raised")
        << "about" << QPoint(9, 9) << palette.color(QPalette::Light);
}

void tst_Notices::pixels()
{
    QFETCH(QString, window);
    QFETCH(QPoint, at);
    QFETCH(QColor, color);
    const SecondaryWindow p = Make(window);
    std::unique_ptr<TForm> owner(p.form);
    p.form->Show();
    QVERIFY(QTest::qWaitForWindowExposed(p.form));
    const QImage image = p.form->grab().toImage();
    // The grabbed image is in device pixels, so at a ratio of 2 the point 9,9 is read at 18,18.
    // Comparing names gives a readable failure such as #00ff00 against #00ffff, and leaves
    // transparency out of it.
    QCOMPARE(image.pixelColor(at * image.devicePixelRatio()).name(), color.name());
    p.form->hide();
}

// Runs after each row of each test. A modal window left open would block input to the windows of
// the rows that follow, so the row that left it fails here.
void tst_Notices::cleanup()
{
    QVERIFY(QApplication::activeModalWidget() == nullptr);
}

// Supplies a main that creates the QApplication before it runs the tests, as widgets cannot be
// made without one.
QTEST_MAIN(tst_Notices)
#include "tst_notices.moc"
