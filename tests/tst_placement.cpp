// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

// Where the windows' outer frames go, without a window: centring, the frame
// the manager tells late, a place given by hand, and the screens changing
// under a window.
#include "windowsystem/placement.h"

#include <QTest>

#include <optional>

Q_DECLARE_METATYPE(std::optional<QRect>)

namespace {

const QRect Left(0, 0, 1024, 768);
const QRect Right(1024, 0, 1024, 768);
const QMargins Openbox(1, 20, 1, 1);

} // namespace

class tst_Placement : public QObject {
    Q_OBJECT
private slots:
    void centredFramePos_data();
    void centredFramePos();
    void onScreens_data();
    void onScreens();
    void showing_data();
    void showing();
    void placeByHandKept();
    void frameToldLate();
    void sizeByHandEndsFitting();
    void keptOnScreensStaysWhenFramed();
    void placeByHandAfterScreensChange_data();
    void placeByHandAfterScreensChange();
};

void tst_Placement::centredFramePos_data()
{
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QSize>("client");
    QTest::addColumn<QMargins>("frame"); // left, top, right, bottom
    QTest::addColumn<QPoint>("framePos");
    const QRect screen(0, 0, 1024, 768);
    QTest::newRow("not framed yet") << screen << QSize(453, 284) << QMargins() << QPoint(285, 242);
    QTest::newRow("thin frame, odd rest rounds down")
        << screen << QSize(453, 284) << QMargins(1, 20, 1, 1) << QPoint(284, 231);
    QTest::newRow("wide frame") << screen << QSize(453, 284) << QMargins(5, 29, 5, 5)
                                << QPoint(280, 225);
    QTest::newRow("frame higher than the screen")
        << QRect(0, 0, 640, 300) << QSize(453, 284) << QMargins(1, 20, 1, 1) << QPoint(92, 0);
    QTest::newRow("wider than the screen")
        << QRect(0, 0, 320, 768) << QSize(317, 214) << QMargins(5, 29, 5, 5) << QPoint(0, 260);
    QTest::newRow("second screen") << QRect(1024, 100, 1280, 1024) << QSize(317, 214)
                                   << QMargins(5, 29, 5, 5) << QPoint(1500, 488);
}

void tst_Placement::centredFramePos()
{
    QFETCH(QRect, screen);
    QFETCH(QSize, client);
    QFETCH(QMargins, frame);
    QFETCH(QPoint, framePos);
    QCOMPARE(CentredFramePos(screen, client, frame), framePos);
}

void tst_Placement::onScreens_data()
{
    QTest::addColumn<QList<QRect>>("screens");
    QTest::addColumn<QRect>("client");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<std::optional<QRect>>("moved"); // the client's new geometry; nothing: stays
    const std::optional<QRect> stays;
    // The main window and a notice centred on the right monitor, which goes.
    QTest::newRow("wholly off, onto the left monitor's edge")
        << QList<QRect>{Left} << QRect(1309, 262, 453, 284) << Openbox
        << std::optional(QRect(570, 262, 453, 284));
    QTest::newRow("wholly off, unframed") << QList<QRect>{Left} << QRect(1377, 277, 317, 214)
                                          << QMargins() << std::optional(QRect(707, 277, 317, 214));
    QTest::newRow("44 px left on the screen: wholly on it")
        << QList<QRect>{Left} << QRect(981, 262, 453, 284) << Openbox
        << std::optional(QRect(570, 262, 453, 284));
    QTest::newRow("frame off by its margin alone")
        << QList<QRect>{Left} << QRect(570, 262, 454, 284) << Openbox
        << std::optional(QRect(569, 262, 454, 284));
    QTest::newRow("wholly on the screen")
        << QList<QRect>{Left} << QRect(569, 20, 453, 284) << Openbox << stays;
    QTest::newRow("across two monitors, on both")
        << QList<QRect>{Left, Right} << QRect(900, 262, 453, 284) << Openbox << stays;
    QTest::newRow("off the bottom") << QList<QRect>{Left} << QRect(101, 700, 453, 284) << Openbox
                                    << std::optional(QRect(101, 483, 453, 284));
    QTest::newRow("off the left and the top") << QList<QRect>{Left} << QRect(-40, -10, 453, 284)
                                              << Openbox << std::optional(QRect(1, 20, 453, 284));
    QTest::newRow("larger than the screen: its corner on it")
        << QList<QRect>{QRect(0, 0, 320, 240)} << QRect(301, 201, 453, 284) << Openbox
        << std::optional(QRect(1, 20, 453, 284));
    // Sticking out below the left monitor, most of it on the taller right one.
    QTest::newRow("onto the one it overlaps most")
        << QList<QRect>{Left, QRect(1024, 0, 1024, 1024)} << QRect(901, 720, 317, 214) << Openbox
        << std::optional(QRect(1025, 720, 317, 214));
    QTest::newRow("onto the closest, overlapping none")
        << QList<QRect>{Left, QRect(0, 768, 1024, 768)} << QRect(1100, 900, 317, 214) << QMargins()
        << std::optional(QRect(707, 900, 317, 214));
    QTest::newRow("the right monitor moved away from under it: the closer one")
        << QList<QRect>{Left, QRect(2048, 0, 1024, 768)} << QRect(1200, 100, 317, 214) << QMargins()
        << std::optional(QRect(707, 100, 317, 214));
    QTest::newRow("no screens at all")
        << QList<QRect>{} << QRect(1309, 262, 453, 284) << Openbox << stays;
}

// The window keeps its size; its outer frame ends wholly on one screen.
void tst_Placement::onScreens()
{
    QFETCH(QList<QRect>, screens);
    QFETCH(QRect, client);
    QFETCH(QMargins, frame);
    QFETCH(std::optional<QRect>, moved);
    QCOMPARE(ClientOnScreens(client, frame, screens), moved);
}

void tst_Placement::showing_data()
{
    QTest::addColumn<bool>("sizeable");
    QTest::addColumn<bool>("centred");
    QTest::addColumn<QSize>("size"); // fixed: the client; sizeable: the outer frame
    QTest::addColumn<QRect>("monitor");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<QSize>("client");
    QTest::addColumn<QPoint>("framePos");
    QTest::newRow("fixed, centred on the right monitor")
        << false << true << QSize(317, 214) << Right << Openbox << QSize(317, 214)
        << QPoint(1376, 266);
    QTest::newRow("sizeable at its place, framed")
        << true << false << QSize(264, 232) << Right << QMargins(1, 20, 1, 4) << QSize(262, 208)
        << QPoint(1297, 104);
    QTest::newRow("sizeable, not framed yet") << true << false << QSize(264, 232) << Left
                                              << QMargins() << QSize(264, 232) << QPoint(273, 104);
}

void tst_Placement::showing()
{
    QFETCH(bool, sizeable);
    QFETCH(bool, centred);
    QFETCH(QSize, size);
    QFETCH(QRect, monitor);
    QFETCH(QMargins, frame);
    QFETCH(QSize, client);
    QFETCH(QPoint, framePos);
    TPlacement placement(sizeable ? TBorderStyle::bsSizeable : TBorderStyle::bsDialog,
                         centred ? TPosition::poScreenCenter : TPosition::poDesigned, size,
                         QPoint(273, 104));
    const TPlacement::Showing showing = placement.Show(monitor, frame, size);
    QCOMPARE(showing.client, client);
    QCOMPARE(showing.framePos, framePos);
}

// Moved by the user, it comes back there from the corner of the monitor it
// shows on next; left where it was put, it is centred again.
void tst_Placement::placeByHandKept()
{
    TPlacement placement(TBorderStyle::bsDialog, TPosition::poScreenCenter, QSize(317, 214), {});
    const QSize client(317, 214);
    QPoint framePos = placement.Show(Left, Openbox, client).framePos;
    placement.Mapped(client);
    placement.Hidden(QRect(framePos + QPoint(1, 20), client), Openbox, Left);
    QCOMPARE(placement.Show(Left, Openbox, client).framePos, framePos);
    placement.Mapped(client);
    placement.Hidden(QRect(QPoint(51, 80), client), {}, Left); // without a told frame: Qt's, none
    framePos = placement.Show(Right, Openbox, client).framePos;
    QCOMPARE(framePos, Right.topLeft() + QPoint(51, 80));
}

// Shown before the manager tells the frame: the frame told puts the outer
// frame where it was meant; the same frame told again changes nothing.
void tst_Placement::frameToldLate()
{
    TPlacement placement(TBorderStyle::bsDialog, TPosition::poScreenCenter, QSize(317, 214), {});
    const QSize client(317, 214);
    QCOMPARE(placement.Show(Right, {}, client).framePos, QPoint(1377, 277));
    placement.Mapped(client);
    QVERIFY(placement.Fitting());
    QCOMPARE(placement.Fit(Openbox, client), std::optional(QRect(1377, 286, 317, 214)));
    QCOMPARE(placement.Fit(Openbox, client), std::nullopt);
    placement.EndShowing();
    QVERIFY(!placement.Fitting());
    QCOMPARE(placement.Fit(QMargins(5, 29, 5, 5), client), std::nullopt);
}

// A sizeable window made larger by hand before its frame is told keeps that size.
void tst_Placement::sizeByHandEndsFitting()
{
    TPlacement placement(TBorderStyle::bsSizeable, TPosition::poDesigned, QSize(264, 232), {});
    const TPlacement::Showing showing = placement.Show(Left, {}, {});
    placement.Mapped(showing.client);
    QCOMPARE(placement.Fit(QMargins(1, 20, 1, 4), QSize(300, 250)), std::nullopt);
    QVERIFY(!placement.Fitting());
}

// Brought onto the remaining monitor, a centred notice is not centred again
// on the one gone when its frame is told after.
void tst_Placement::keptOnScreensStaysWhenFramed()
{
    TPlacement placement(TBorderStyle::bsDialog, TPosition::poScreenCenter, QSize(317, 214), {});
    const QSize client(317, 214);
    const QPoint framePos = placement.Show(Right, {}, client).framePos;
    placement.Mapped(client);
    const std::optional<QRect> moved =
        placement.KeepOnScreens(QRect(framePos, client), {}, QList<QRect>{Left});
    QCOMPARE(moved, std::optional(QRect(707, 277, 317, 214)));
    QCOMPARE(placement.Fit(Openbox, client), std::optional(QRect(708, 297, 317, 214)));
    // Hidden there: not a place given by hand, so centred at the next showing.
    placement.Hidden(QRect(708, 297, 317, 214), {}, Left);
    QCOMPARE(placement.Show(Left, Openbox, client).framePos, QPoint(352, 266));
}

void tst_Placement::placeByHandAfterScreensChange_data()
{
    QTest::addColumn<QRect>("monitor"); // the one it shows on next
    QTest::addColumn<QPoint>("framePos");
    QTest::newRow("still fits: kept") << QRect(0, 0, 1024, 768) << QPoint(600, 500);
    QTest::newRow("on a smaller monitor: centred") << QRect(0, 0, 800, 600) << QPoint(240, 182);
    QTest::newRow("fits on the one moved: kept") << QRect(100, 50, 1024, 768) << QPoint(700, 550);
}

// Moved by hand to the bottom right corner and hidden, the screens change.
void tst_Placement::placeByHandAfterScreensChange()
{
    QFETCH(QRect, monitor);
    QFETCH(QPoint, framePos);
    TPlacement placement(TBorderStyle::bsDialog, TPosition::poScreenCenter, QSize(317, 214), {});
    const QSize client(317, 214);
    placement.Show(Left, Openbox, client);
    placement.Mapped(client);
    QVERIFY(placement.Fit(Openbox, client));
    placement.Hidden(QRect(QPoint(601, 520), client), {},
                     Left); // the outer frame 319 x 235 at 600, 500
    placement.ScreensChanged(monitor);
    QCOMPARE(placement.Show(monitor, Openbox, client).framePos, framePos);
}

QTEST_GUILESS_MAIN(tst_Placement)
#include "tst_placement.moc"
