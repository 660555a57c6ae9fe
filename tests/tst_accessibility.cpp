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

#include "notices/aboutbox.h"
#include "notices/framednotice.h"
#include "notices/nolettersform.h"
#include "notices/whatdoform.h"

#include <QAccessible>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>

namespace {

QAccessibleInterface *Of(QObject *o)
{
    return QAccessible::queryAccessibleInterface(o);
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
    QTest::newRow("clock") << "Panel1" << int(QAccessible::StaticText) << QString();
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
    static QList<Announcement> announced;
    announced.clear();
    // Offscreen no screen reader turns accessibility on, and Qt sends no
    // event while it is off: the platform's switch does what one would.
    QPlatformAccessibility *platform =
        QGuiApplicationPrivate::platformIntegration()->accessibility();
    QVERIFY(platform != nullptr);
    const bool wasActive = platform->isActive();
    platform->setActive(true);
    const QAccessible::UpdateHandler previous =
        QAccessible::installUpdateHandler([](QAccessibleEvent *event) {
            if (event->type() != QAccessible::NameChanged)
                return;
            QAccessibleInterface *iface = event->accessibleInterface();
            announced.append(
                {event->object(), iface != nullptr ? iface->text(QAccessible::Name) : QString()});
        });
    f.OKbuttClick();
    QAccessible::installUpdateHandler(previous);
    platform->setActive(wasActive);
    QCOMPARE(label->text(QAccessible::Name), QStringLiteral("Was/is/will be a Tuesday."));
    QStringList onLabel;
    for (const Announcement &a : std::as_const(announced)) {
        if (a.object == f.MessageLabel)
            onLabel << a.name;
    }
    QVERIFY2(!onLabel.isEmpty(), "no name change announced for the verdict line");
    for (const QString &name : std::as_const(onLabel))
        QCOMPARE(name, QStringLiteral("Was/is/will be a Tuesday."));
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
    auto *memo = form->findChild<TMemo *>();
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
    QCOMPARE(Of(AboutBox->Version)->text(QAccessible::Name),
             QStringLiteral("Version " DURAVARI_VERSION));
}

QTEST_MAIN(tst_Accessibility)
#include "tst_accessibility.moc"
