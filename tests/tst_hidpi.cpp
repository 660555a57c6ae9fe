// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

// At a device pixel ratio of 2: the same logical geometry, size hints the
// window manager can keep, and pictures drawn from their dense versions.
#include "headless.h"
#include "windows.h"

#include "mainwindow/application.h"
#include "mainwindow/duravariform.h"
#include "widgets/applicationhooks.h"
#include "widgets/buttons.h"
#include "widgets/controls.h"

#include "notices/aboutbox.h"
#include "notices/nolettersform.h"

#include <QTest>
#include <QWindow>
#include <qpa/qplatformwindow.h>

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
    void sizeHintsKeepTheSize_data();
    void sizeHintsKeepTheSize();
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

void tst_HiDpi::sizeHintsKeepTheSize_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("main: fixed frame") << "main";
    QTest::newRow("noletters: sizeable") << "noletters";
}

void tst_HiDpi::sizeHintsKeepTheSize()
{
    QFETCH(QString, window);
    TForm *form = Window(window);
    if (!form->isVisible()) {
        form->Show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
    }
    // What Qt puts in the window manager's size hints, in device pixels. The
    // manager sizes a client to base + i x increment, i >= 0 (ICCCM 4.1.2.3):
    // the size the window has must be one of those.
    const QPlatformWindow *native = form->windowHandle()->handle();
    QVERIFY(native != nullptr);
    const QSize increment = native->windowSizeIncrement();
    const QSize base = native->windowBaseSize();
    const QSize size = native->geometry().size();
    QCOMPARE(size, form->size() * 2);
    QCOMPARE(increment, QSize(2, 2)); // the ratio, for a window that asks for none
    QVERIFY2(base.width() >= 0 && base.height() >= 0,
             qPrintable(QStringLiteral("base size %1 x %2").arg(base.width()).arg(base.height())));
    QVERIFY(base.width() <= size.width() && base.height() <= size.height());
    QCOMPARE((size.width() - base.width()) % increment.width(), 0);
    QCOMPARE((size.height() - base.height()) % increment.height(), 0);
    if (form != DuravariForm)
        form->close();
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
