// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

// What assistive technology sees of the windows, through QAccessible.
#include "clocktext.h"
#include "headless.h"
#include "modal.h"
#include "windows.h"

#include "mainwindow/application.h"
#include "mainwindow/duravariform.h"
#include "standins.h"
#include "widgets/applicationhooks.h"
#include "widgets/controls.h"
#include "widgets/dialogs.h"

#include "notices/aboutbox.h"
#include "notices/framednotice.h"
#include "notices/nolettersform.h"
#include "notices/whatdoform.h"

#include <QAccessible>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>

namespace {

// Qt makes the interface on first request and keeps it in its own cache, so callers must not
// delete it. Null comes back for an object Qt has no interface for.
QAccessibleInterface *Of(QObject *o)
{
    return QAccessible::queryAccessibleInterface(o);
}

// What a screen reader speaks of an event by itself, whatever has the focus.
QString Spoken(QAccessibleEvent *event, QAccessibleInterface *iface)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0) // the announcement event came with Qt 6.8
    if (event->type() == QAccessible::Announcement)
        return static_cast<QAccessibleAnnouncementEvent *>(event)->message();
#endif
    // A notification, as it shows, with its name.
    if (event->type() == QAccessible::ObjectShow && iface != nullptr
        && iface->role() == QAccessible::Notification)
        return iface->text(QAccessible::Name);
    return {};
}

// What the platform passes on to a screen reader while it lives. Offscreen
// no reader turns accessibility on, and Qt sends no event while it is off:
// the platform's switch does what one would.
class Listener {
public:
    struct Heard {
        QAccessible::Event type;
        QObject *object;
        QString name; // of the object, as the event arrives
        QString spoken;
    };

    Listener()
        : m_platform(QGuiApplicationPrivate::platformIntegration()->accessibility()),
          m_wasActive(m_platform->isActive())
    {
        Log().clear();
        m_platform->setActive(true);
        m_previous = QAccessible::installUpdateHandler([](QAccessibleEvent *event) {
            QAccessibleInterface *iface = event->accessibleInterface();
            Log().append({event->type(), event->object(),
                          iface != nullptr ? iface->text(QAccessible::Name) : QString(),
                          Spoken(event, iface)});
        });
    }
    Listener(const Listener &) = delete;
    Listener &operator=(const Listener &) = delete;
    Listener(Listener &&) = delete;
    Listener &operator=(Listener &&) = delete;
    ~Listener()
    {
        QAccessible::installUpdateHandler(m_previous);
        m_platform->setActive(m_wasActive);
    }

    static QList<Heard> &Log()
    {
        static QList<Heard> log;
        return log;
    }
    static QStringList SpokenSentences()
    {
        QStringList spoken;
        for (const Heard &h : std::as_const(Log())) {
            if (!h.spoken.isEmpty())
                spoken << h.spoken;
        }
        return spoken;
    }

private:
    QPlatformAccessibility *m_platform;
    bool m_wasActive;
    QAccessible::UpdateHandler m_previous = nullptr;
};

// Every descendant of iface, depth first.
void Descendants(QAccessibleInterface *iface, QList<QAccessibleInterface *> &out)
{
    for (int i = 0; i < iface->childCount(); ++i) {
        if (QAccessibleInterface *child = iface->child(i)) {
            out << child;
            Descendants(child, out);
        }
    }
}

} // namespace

class tst_Accessibility : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void mainControls_data();
    void mainControls();
    void verdictAnnounced();
    void verdictSpoken_data();
    void verdictSpoken();
    void yearFieldNamedOnFocus_data();
    void yearFieldNamedOnFocus();
    void windowTextsRead_data();
    void windowTextsRead();
    void clockReadable();
    void noticeTextsReadable_data();
    void noticeTextsReadable();
    void aboutIconNamed();

    // NOLINTNEXTLINE(readability-redundant-access-specifiers): slots above, data here
private:
    BeepCounter m_quiet;
};

void tst_Accessibility::initTestCase()
{
    InstallApplicationHooks();
    CreateForms();
    DuravariForm->Show();
    QVERIFY(QTest::qWaitForWindowExposed(DuravariForm));
}

void tst_Accessibility::cleanupTestCase()
{
    ReleaseForms();
}

void tst_Accessibility::mainControls_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    QTest::newRow("month list") << "MonthListBox" << int(QAccessible::List) << "Select a Month:";
    QTest::newRow("date list") << "DateListBox" << int(QAccessible::List) << "Select a Date:";
    QTest::newRow("year field") << "YearEdit" << int(QAccessible::EditableText)
                                << "Enter a Year between 1901 and 2099:";
    QTest::newRow("OK") << "OKbutt" << int(QAccessible::Button) << "OK";
    QTest::newRow("About") << "BitBtn1" << int(QAccessible::Button) << "About...";
    QTest::newRow("Help") << "HelpButt" << int(QAccessible::Button) << "Help";
    QTest::newRow("Close") << "CloseButt" << int(QAccessible::Button) << "Close";
    QTest::newRow("month label") << "MonthLabel" << int(QAccessible::StaticText)
                                 << "Select a Month:";
    QTest::newRow("clock") << "Panel1" << int(QAccessible::StatusBar) << QString();
}

void tst_Accessibility::mainControls()
{
    QFETCH(QString, control);
    QFETCH(int, role);
    QFETCH(QString, name);
    auto *w = DuravariForm->findChild<QWidget *>(control);
    QVERIFY(w != nullptr);
    QAccessibleInterface *iface = Of(w);
    QVERIFY(iface != nullptr);
    QCOMPARE(int(iface->role()), role);
    QCOMPARE(iface->text(QAccessible::Name), name);
    // These three comparisons do not depend on the row and are repeated with each. To a reader the
    // main window must be a plain window, a notice a dialog.
    QCOMPARE(Of(DuravariForm)->text(QAccessible::Name), QStringLiteral("Ruvovaze's Duravari"));
    QCOMPARE(int(Of(DuravariForm)->role()), int(QAccessible::Window));
    QCOMPARE(int(Of(FebDuravari)->role()), int(QAccessible::Dialog));
}

void tst_Accessibility::verdictAnnounced()
{
    TDuravariForm &f = *DuravariForm;
    QAccessibleInterface *label = Of(f.MessageLabel);
    QCOMPARE(int(label->role()), int(QAccessible::StaticText));
    QVERIFY(f.MessageLabel->accessibleName().isEmpty()); // a fixed name would hide the text
    // Index 0 is the first entry of each list, so the query is 1 January 1901, a Tuesday in the
    // earliest year the field's label allows.
    f.MonthListBox->SetItemIndex(0);
    f.DateListBox->SetItemIndex(0);
    f.YearEdit->setText(QStringLiteral("1901"));
    // What a screen reader is told: a name change of the verdict line, with
    // the new sentence already readable when it arrives. Qt's own event or
    // one of the program's, as long as there is one.
    struct Announcement {
        QObject *object;
        QString name;
    };
    // Static because the update handler is a plain function pointer, so its lambda can capture
    // nothing; a static outlives the call, hence the clear().
    static QList<Announcement> announced;
    announced.clear();
    // Offscreen no screen reader turns accessibility on, and Qt sends no
    // event while it is off: the platform's switch does what one would.
    QPlatformAccessibility *platform =
        QGuiApplicationPrivate::platformIntegration()->accessibility();
    QVERIFY(platform != nullptr);
    const bool wasActive = platform->isActive();
    platform->setActive(true);
    // From here until the handler and the switch are put back no check may return early, or later
    // tests would run with this handler still installed.
    const QAccessible::UpdateHandler previous =
        QAccessible::installUpdateHandler([](QAccessibleEvent *event) {
            if (event->type() != QAccessible::NameChanged)
                return;
            QAccessibleInterface *iface = event->accessibleInterface();
            // The name is read while the event is delivered, not afterwards. An event sent before
            // the label has its new text would record the old one, and the comparison at the end
            // would fail.
            announced.append(
                {event->object(), iface != nullptr ? iface->text(QAccessible::Name) : QString()});
        });
    f.OKbuttClick();
    QAccessible::installUpdateHandler(previous);
    platform->setActive(wasActive);
    QCOMPARE(label->text(QAccessible::Name), QStringLiteral("Was/is/will be a Tuesday."));
    // Other objects may change their names meanwhile, so only events for the verdict line count.
    // The list must not be empty, or the last loop would pass without comparing anything.
    QStringList onLabel;
    for (const Announcement &a : std::as_const(announced)) {
        if (a.object == f.MessageLabel)
            onLabel << a.name;
    }
    QVERIFY2(!onLabel.isEmpty(), "no name change announced for the verdict line");
    for (const QString &name : std::as_const(onLabel))
        QCOMPARE(name, QStringLiteral("Was/is/will be a Tuesday."));
}

void tst_Accessibility::verdictSpoken_data()
{
    QTest::addColumn<QStringList>("queries"); // "month-row date year"
    QTest::addColumn<QStringList>("spoken");
    const QString tuesday = QStringLiteral("Was/is/will be a Tuesday.");
    const QString saturday = QStringLiteral("Was/is/will be a Saturday.");
    QTest::newRow("one answer") << QStringList{"1 29 2000"} << QStringList{tuesday};
    QTest::newRow("the same answer twice")
        << QStringList{"1 29 2000", "1 29 2000"} << QStringList{tuesday, tuesday};
    QTest::newRow("two answers") << QStringList{"0 1 2000", "1 29 2000"}
                                 << QStringList{saturday, tuesday};
}

// Each answer is spoken once, as it comes, whatever has the focus and though
// the line shows the same sentence as before; nothing else changes for it.
void tst_Accessibility::verdictSpoken()
{
    QFETCH(QStringList, queries);
    QFETCH(QStringList, spoken);
    const FixedTime clock(QDateTime(QDate(2026, 12, 22), QTime(13, 5, 7)));
    TDuravariForm &f = *DuravariForm;
    f.Timer1Timer();
    QWidget *focused = f.focusWidget();
    QStringList heard;
    for (const QString &query : std::as_const(queries)) {
        const QStringList parts = query.split(QLatin1Char(' '));
        f.MonthListBox->SetItemIndex(parts[0].toInt());
        f.DateListBox->SetItemIndex(parts[1].toInt() - 1);
        f.YearEdit->setText(parts[2]);
        const QImage before = f.grab().toImage();
        const QString shown = f.MessageLabel->text();
        {
            const Listener listener;
            f.OKbuttClick();
            heard << Listener::SpokenSentences();
        }
        QCOMPARE(f.focusWidget(), focused);
        if (f.MessageLabel->text() == shown)
            QVERIFY2(f.grab().toImage() == before, "the window changed for the same answer");
    }
    QCOMPARE(heard, spoken);
}

void tst_Accessibility::yearFieldNamedOnFocus_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<bool>("back");
    QTest::addColumn<QString>("year");
    QTest::newRow("Tab from the date list, empty") << "DateListBox" << false << "";
    QTest::newRow("Tab from the date list, a year in it") << "DateListBox" << false << "2000";
    QTest::newRow("Shift+Tab from OK") << "OKbutt" << true << "1999";
}

// A screen reader takes the first thing it hears of a field for its focus:
// that must be the focus itself, with the field's label as its name.
void tst_Accessibility::yearFieldNamedOnFocus()
{
    QFETCH(QString, from);
    QFETCH(bool, back);
    QFETCH(QString, year);
    TDuravariForm &f = *DuravariForm;
    f.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    auto *start = f.findChild<QWidget *>(from);
    start->setFocus(Qt::OtherFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), start);
    f.YearEdit->setText(year);
    {
        const Listener listener;
        QTest::keyClick(start, Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
        QCOMPARE(QApplication::focusWidget(), f.YearEdit);
        const auto first =
            std::find_if(Listener::Log().cbegin(), Listener::Log().cend(),
                         [&f](const Listener::Heard &h) { return h.object == f.YearEdit; });
        QVERIFY2(first != Listener::Log().cend(), "nothing told of the year field");
        QCOMPARE(first->type, QAccessible::Focus);
        QCOMPARE(first->name, QStringLiteral("Enter a Year between 1901 and 2099:"));
    }
    QCOMPARE(f.YearEdit->selectedText(), year); // Tab still selects what is there
}

void tst_Accessibility::windowTextsRead_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<bool>("alert");
    QTest::newRow("About") << "About"
                           << QStringList{"Duravari", "Version " DURAVARI_VERSION,
                                          "Free software for any use. No warranty."}
                           << false;
    QTest::newRow("Confirm") << "Confirm"
                             << QStringList{"Do you really want to close \"Duravari\"?"} << true;
    QTest::newRow("So Long!") << "Information" << QStringList{"So Long!"} << true;
}

// A reader speaks a window's description as it opens, and passes over its
// labels of fewer than three words; a longer label it reads in place of the
// description. So every text is in the description, and no label is left to
// be read instead. A message box may open as another closes, with nothing
// focused before it: a reader then skips its description and reads its text.
void tst_Accessibility::windowTextsRead()
{
    QFETCH(QString, window);
    QFETCH(QStringList, texts);
    QFETCH(bool, alert);
    const auto show = [&window] {
        if (window == "About")
            AboutBox->ShowModal();
        else if (window == "Confirm")
            MessageDlg(DuravariForm, QStringLiteral("Do you really want to close \"Duravari\"?"),
                       TMsgDlgType::mtConfirmation);
        else
            MessageDlg(DuravariForm, QStringLiteral("So Long!"), TMsgDlgType::mtInformation);
    };
    WhileModal(show, [&](QWidget *modal) {
        QAccessibleInterface *iface = Of(modal);
        const QString description = iface->text(QAccessible::Description);
        for (const QString &text : std::as_const(texts))
            QVERIFY2(description.contains(text), qPrintable(text + " not in: " + description));
        QCOMPARE(iface->role(), alert ? QAccessible::AlertMessage : QAccessible::Dialog);
        if (alert) {
            QAccessibleTextInterface *own = iface->textInterface();
            QVERIFY2(own != nullptr, "the message box has no text of its own");
            QCOMPARE(own->text(0, own->characterCount()), texts.join(QLatin1Char('\n')));
        }
        QList<QAccessibleInterface *> all;
        Descendants(iface, all);
        for (QAccessibleInterface *d : std::as_const(all)) {
            const QString name = d->text(QAccessible::Name);
            QVERIFY2(d->role() != QAccessible::StaticText
                         || name.split(QLatin1Char(' '), Qt::SkipEmptyParts).size() < 3,
                     qPrintable("a label read in place of the description: " + name));
        }
        EndModal(modal);
    });
}

void tst_Accessibility::clockReadable()
{
    QDateTime now(QDate(2026, 12, 22), QTime(13, 5, 7));
    const FixedTime clock(now);
    TDuravariForm f;
    QAccessibleInterface *panel = Of(f.Panel1);
    QCOMPARE(panel->text(QAccessible::Name), QString()); // no tick yet
    f.Timer1Timer();
    // What a reader hears is the date and time as the user's regional
    // format writes them.
    QCOMPARE(panel->text(QAccessible::Name), clocktext::Expected(QLocale::system(), now));
    QCOMPARE(panel->text(QAccessible::Description), QStringLiteral("Date and time"));
    // A reader's "status bar" command looks for the window's status bar, and
    // flat review reads what is inside: the time, not a bevel.
    QList<QAccessibleInterface *> all;
    Descendants(Of(&f), all);
    QList<QAccessibleInterface *> bars;
    for (QAccessibleInterface *iface : std::as_const(all)) {
        if (iface->role() == QAccessible::StatusBar)
            bars << iface;
    }
    QCOMPARE(bars.size(), 1);
    QCOMPARE(bars.first()->object(), f.Panel1);
    QCOMPARE(panel->childCount(), 0);
}

void tst_Accessibility::noticeTextsReadable_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("start");
    QTest::newRow("feb") << "feb"
                         << "February only has 28 days per\nmonth";
    QTest::newRow("noletters, disabled memo") << "noletters"
                                              << "You must enter a year in \n";
    QTest::newRow("whatdo") << "whatdo"
                            << "To find the day of the week";
}

void tst_Accessibility::noticeTextsReadable()
{
    QFETCH(QString, window);
    QFETCH(QString, start);
    TForm *form = Window(window);
    // As a screen reader meets it: shown.
    form->Show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    auto *memo = form->findChild<TMemo *>();
    form->hide();
    QVERIFY(memo != nullptr);
    QAccessibleInterface *iface = Of(memo);
    QVERIFY(iface->textInterface() != nullptr);
    const QString text = iface->textInterface()->text(0, iface->textInterface()->characterCount());
    QVERIFY2(text.startsWith(start), qPrintable(text));
    QVERIFY(Of(form)->text(QAccessible::Description).startsWith(start));
}

void tst_Accessibility::aboutIconNamed()
{
    QAccessibleInterface *icon = Of(AboutBox->ProgramIcon);
    QCOMPARE(int(icon->role()), int(QAccessible::Graphic));
    QCOMPARE(icon->text(QAccessible::Name), QStringLiteral("Program icon"));
    // The macro must be a string literal: the compiler joins it to the text before it, inside
    // QStringLiteral.
    QCOMPARE(Of(AboutBox->Version)->text(QAccessible::Name),
             QStringLiteral("Version " DURAVARI_VERSION));
}

QTEST_MAIN(tst_Accessibility)
#include "tst_accessibility.moc"
