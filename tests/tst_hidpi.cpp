// At a device pixel ratio of 2: the same logical geometry, and pictures drawn
// from their dense versions.
#include "headless.h"

#include "mainwindow/application.h"
#include "mainwindow/duravariform.h"
#include "platform/applicationhooks.h"
#include "platform/buttons.h"
#include "platform/controls.h"

#include "notices/aboutbox.h"

#include <QTest>

namespace {
void DoubleDensity()
{
    qputenv("QT_SCALE_FACTOR", "2");
}
} // namespace
Q_CONSTRUCTOR_FUNCTION(DoubleDensity)

class tst_HiDpi : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void logicalGeometry();
    void glyphsSharp_data();
    void glyphsSharp();
    void aboutIconSharp();
};

void tst_HiDpi::initTestCase()
{
    InstallApplicationHooks();
    QCOMPARE(qApp->devicePixelRatio(), 2.0);
    CreateForms();
    DuravariForm->Show();
    QVERIFY(QTest::qWaitForWindowExposed(DuravariForm));
}

void tst_HiDpi::cleanupTestCase()
{
    ReleaseForms();
}

void tst_HiDpi::logicalGeometry()
{
    QCOMPARE(DuravariForm->size(), QSize(453, 284));
    QCOMPARE(DuravariForm->OKbutt->geometry(), QRect(32, 208, 89, 33));
    const QImage shot = DuravariForm->grab().toImage();
    QCOMPARE(shot.size(), QSize(906, 568));
    QCOMPARE(shot.devicePixelRatio(), 2.0);
}

void tst_HiDpi::glyphsSharp_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("picture");
    QTest::newRow("OK tick") << "OKbutt"
                             << "tick";
    QTest::newRow("Help mark") << "HelpButt"
                               << "help";
    QTest::newRow("Close door") << "CloseButt"
                                << "door";
}

void tst_HiDpi::glyphsSharp()
{
    QFETCH(QString, button);
    QFETCH(QString, picture);
    auto *b = DuravariForm->findChild<TBitBtn *>(button);
    QVERIFY(b != nullptr);
    const QImage dense(QStringLiteral(DURAVARI_REFERENCE_PICTURES "/%1@2x.png").arg(picture));
    QCOMPARE(dense.size(), QSize(36, 36));
    // Every opaque pixel of the dense drawing shows unchanged on screen: the
    // picture was not enlarged from its 18 x 18 version.
    const QImage shot = b->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QPoint origin = b->Layout().glyph.topLeft() * 2;
    int opaque = 0;
    for (int y = 0; y < dense.height(); ++y)
        for (int x = 0; x < dense.width(); ++x) {
            const QColor want = dense.pixelColor(x, y);
            if (want.alpha() == 0)
                continue;
            ++opaque;
            QCOMPARE(shot.pixelColor(origin + QPoint(x, y)).name(), want.name());
        }
    QVERIFY(opaque > 20);
}

void tst_HiDpi::aboutIconSharp()
{
    const QPixmap icon = AboutBox->ProgramIcon->pixmap();
    QCOMPARE(icon.deviceIndependentSize().toSize(), QSize(32, 32));
    QCOMPARE(icon.size(), QSize(64, 64));
}

QTEST_MAIN(tst_HiDpi)
#include "tst_hidpi.moc"
