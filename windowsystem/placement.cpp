// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

#include "windowsystem/placement.h"

#include <QRegion>

#include <algorithm>

namespace {

QPoint TopLeft(const QMargins &m)
{
    return {m.left(), m.top()};
}

// How far apart two rectangles are, squared; 0 where they touch or overlap.
qint64 Distance2(const QRect &a, const QRect &b)
{
    const qint64 dx = std::max({0, b.left() - a.right(), a.left() - b.right()});
    const qint64 dy = std::max({0, b.top() - a.bottom(), a.top() - b.bottom()});
    return dx * dx + dy * dy;
}

qint64 Area(const QRect &r)
{
    return r.isEmpty() ? 0 : qint64(r.width()) * r.height();
}

// Where a span of this length, now at pos, goes to lie in [lo, lo + room),
// moved as little as it can; at lo if it is longer.
int Within(int pos, int length, int lo, int room)
{
    return std::max(lo, std::min(pos, lo + room - length));
}

} // namespace

QPoint CentredFramePos(const QRect &screen, QSize client, const QMargins &frame)
{
    const QSize outer = client.grownBy(frame);
    return {screen.x() + std::max(0, (screen.width() - outer.width()) / 2),
            screen.y() + std::max(0, (screen.height() - outer.height()) / 2)};
}

std::optional<QPoint> FramePosOnScreens(const QRect &frame, const QList<QRect> &screens)
{
    QRegion off(frame);
    for (const QRect &screen : screens)
        off -= screen;
    if (off.isEmpty() || screens.isEmpty())
        return std::nullopt;
    const auto nearer = [&frame](const QRect &a, const QRect &b) {
        const qint64 overlapA = Area(a & frame);
        const qint64 overlapB = Area(b & frame);
        if (overlapA != overlapB)
            return overlapA > overlapB;
        return Distance2(a, frame) < Distance2(b, frame);
    };
    const QRect screen = *std::min_element(screens.begin(), screens.end(), nearer);
    return QPoint(Within(frame.x(), frame.width(), screen.x(), screen.width()),
                  Within(frame.y(), frame.height(), screen.y(), screen.height()));
}

std::optional<QRect> ClientOnScreens(const QRect &client, const QMargins &frame,
                                     const QList<QRect> &screens)
{
    const std::optional<QPoint> framePos = FramePosOnScreens(
        QRect(client.topLeft() - TopLeft(frame), client.size().grownBy(frame)), screens);
    if (!framePos)
        return std::nullopt;
    return QRect(*framePos + TopLeft(frame), client.size());
}

TPlacement::TPlacement(TBorderStyle borderStyle, TPosition position, QSize size, QPoint designedPos)
    : m_borderStyle(borderStyle), m_position(position), m_designedPos(designedPos),
      m_outerSize(size)
{
}

TPlacement::Showing TPlacement::Show(const QRect &monitor, const QMargins &frame, QSize client)
{
    m_monitor = monitor;
    if (m_borderStyle == TBorderStyle::bsSizeable)
        client = m_outerSize.shrunkBy(frame);
    m_centring = !m_movedByUser && m_position == TPosition::poScreenCenter;
    if (m_movedByUser)
        m_wantedFramePos = monitor.topLeft() + m_keptOffset;
    else if (m_centring)
        m_wantedFramePos = CentredFramePos(monitor, client, frame);
    else
        m_wantedFramePos = monitor.topLeft() + m_designedPos;
    return {client, m_wantedFramePos};
}

void TPlacement::Mapped(QSize client)
{
    m_fitting = true;
    m_fittedFrame.reset();
    m_fittedClient = client;
}

std::optional<QRect> TPlacement::Fit(const QMargins &told, QSize client)
{
    if (!m_fitting || told == m_fittedFrame)
        return std::nullopt;
    if (m_borderStyle == TBorderStyle::bsSizeable) {
        if (client != m_fittedClient) { // resized by hand: that size stays
            m_fitting = false;
            return std::nullopt;
        }
        client = m_outerSize.shrunkBy(told);
        m_fittedClient = client;
    }
    if (m_centring)
        m_wantedFramePos = CentredFramePos(m_monitor, client, told);
    m_fittedFrame = told;
    // The client's place from the frame's, not Qt's idea of where the window
    // is: that may still be the place asked for before the manager framed it.
    return QRect(m_wantedFramePos + TopLeft(told), client);
}

void TPlacement::Hidden(const QRect &client, const QMargins &qtFrame, const QRect &monitor)
{
    const QMargins frame = m_fittedFrame.value_or(qtFrame);
    // A size the user gave it by hand is kept for the next showing, once
    // the frame around it is known (none, from some managers).
    if (m_borderStyle == TBorderStyle::bsSizeable && m_fittedFrame)
        m_outerSize = client.size().grownBy(*m_fittedFrame);
    // So is a place, from the corner of the monitor it was moved to.
    const QPoint framePos = client.topLeft() - TopLeft(frame);
    if (framePos != m_wantedFramePos) {
        m_movedByUser = true;
        m_keptOffset = framePos - monitor.topLeft();
    }
    m_keptOuterSize = client.size().grownBy(frame);
    m_fitting = false;
}

std::optional<QRect> TPlacement::KeepOnScreens(const QRect &client, const QMargins &frame,
                                               const QList<QRect> &screens)
{
    const std::optional<QRect> moved = ClientOnScreens(client, frame, screens);
    if (moved) { // and stays there when the manager tells a frame later
        m_wantedFramePos = moved->topLeft() - TopLeft(frame);
        m_centring = false;
    }
    return moved;
}

void TPlacement::ScreensChanged(const QRect &monitor)
{
    if (m_movedByUser
        && !monitor.contains(QRect(monitor.topLeft() + m_keptOffset, m_keptOuterSize)))
        m_movedByUser = false;
}
