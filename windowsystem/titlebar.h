// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QStyle>
#include <QWidget>

class QStyleOptionTitleBar;

// A fixed-frame window's title bar drawn by the program itself, where the
// frame the window system would give it offers more than moving and
// closing (Qt's own title bars on Wayland, with buttons to minimise and
// maximise whatever the window allows). It keeps to the top of its window,
// shows its title and activity, moves it by a drag and closes it by its
// one button, as the window's own close would.
class TTitleBar : public QWidget {
    Q_OBJECT
public:
    explicit TTitleBar(QWidget *window);

    // The title bar's height in a window of the program: it is drawn in the
    // application's font, not the window's.
    static int BarHeight();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QStyleOptionTitleBar Option() const;
    QStyle::SubControl At(const QPoint &pos) const;

    QStyle::SubControl m_pressed = QStyle::SC_None;
};

// Where the window system asks for it, makes a fixed-frame window frameless
// and gives it a title bar of the program's own, above the contents margins
// its layout starts from; returns the height added at the top, 0 elsewhere.
// Before the window is first shown, once it has its size.
int GiveOwnTitleBar(QWidget *window);
