// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

#pragma once

// Where a window of the program goes and how large it is: the arithmetic of
// its outer frame (the client plus the window manager's margins), apart from
// any widget. Places are in the desktop's coordinates.

#include <QList>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

enum class TBorderStyle {
    bsDialog,   // title bar and system menu; fixed size
    bsSizeable, // resizable, with minimise and maximise buttons
};

enum class TPosition {
    poDesigned,     // the given place
    poScreenCenter, // centred on its first showing
};

// Where a window's outer frame goes when it is centred on a screen: left =
// (screen width - frame width) div 2, top likewise, each at least 0, from the
// screen's own corner. The frame is the client plus the window manager's margins.
QPoint CentredFramePos(const QRect &screen, QSize client, const QMargins &frame);

// Where an outer frame goes once the screens have changed, if it has to move:
// nowhere while it lies wholly on them (or there are none); otherwise wholly
// onto the nearest one (the one it overlaps most, else the closest), moved as
// little as it can and keeping its size. A frame larger than that screen
// keeps its top left on it.
std::optional<QPoint> FramePosOnScreens(const QRect &frame, const QList<QRect> &screens);
// The same for a window's client with the manager's frame around it: the
// client's geometry, if it has to move.
std::optional<QRect> ClientOnScreens(const QRect &client, const QMargins &frame,
                                     const QList<QRect> &screens);

// The place and size of one window over its showings: where its frame goes
// at each showing, how it is fitted again when the manager tells the frame
// late, and a place the user gave it by hand, from the corner of the monitor.
class TPlacement {
public:
    // For bsDialog, size is the client area; for bsSizeable the outer size.
    TPlacement(TBorderStyle borderStyle, TPosition position, QSize size, QPoint designedPos);

    // A showing on this monitor, with the frame the manager will likely draw
    // and the client's size now: the client's size for it, and the outer
    // frame's place.
    struct Showing {
        QSize client;
        QPoint framePos;
    };
    Showing Show(const QRect &monitor, const QMargins &frame, QSize client);
    // Mapped with this client size: fitted to the frames told from now on.
    void Mapped(QSize client);
    // Fitting until the window is hidden, or resized by hand.
    bool Fitting() const { return m_fitting; }
    // The manager tells this frame around a client of this size: the
    // client's geometry then, if it changes.
    std::optional<QRect> Fit(const QMargins &told, QSize client);
    // Hidden in its normal state with this client geometry, on this monitor;
    // qtFrame is Qt's idea of the frame, used when none was told.
    void Hidden(const QRect &client, const QMargins &qtFrame, const QRect &monitor);
    void EndShowing() { m_fitting = false; }

    // The screens have changed while it shows, its client here with this
    // frame around it: the client's geometry that brings the frame wholly
    // onto one, if it has to move.
    std::optional<QRect> KeepOnScreens(const QRect &client, const QMargins &frame,
                                       const QList<QRect> &screens);
    // The screens have changed; it shows next on this monitor. A place given
    // by hand is forgotten if the frame no longer fits there.
    void ScreensChanged(const QRect &monitor);

private:
    TBorderStyle m_borderStyle;
    TPosition m_position;
    QPoint m_designedPos;
    QSize m_outerSize; // a sizeable window's outer size, kept between showings
    // The place of the outer frame: for this showing, and, once the user has
    // moved the window, from the corner of its monitor, with the size it had.
    QRect m_monitor;
    QPoint m_wantedFramePos;
    bool m_movedByUser = false;
    QPoint m_keptOffset;
    QSize m_keptOuterSize;   // as last hidden
    bool m_centring = false; // in this showing, again for each frame told
    // The frame as last fitted in this showing; nothing until the window
    // manager has told it.
    std::optional<QMargins> m_fittedFrame;
    bool m_fitting = false; // in a showing, until the user resizes
    QSize m_fittedClient;   // the client size the fitting last set
};
