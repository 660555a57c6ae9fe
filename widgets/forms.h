// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

#pragma once

#include "widgets/graphics.h"
#include "windowsystem/placement.h"

#include <QDialog>
#include <QList>
#include <QMargins>
#include <QPoint>
#include <QPointer>
#include <QSize>

#include <functional>
#include <vector>

class QAbstractButton;
class QScrollArea;

// A window of the program. Controls are placed in pixels on Client(); a
// sizeable window scrolls its client when made smaller than it.
class TForm : public QDialog {
    Q_OBJECT
public:
    // For bsDialog, size is the client area; for bsSizeable the outer size.
    // owner: the window this one belongs to; nullptr for the main window,
    // which is placed on the primary monitor while the others follow their
    // owner's. A fixed-frame window is its owner's child: kept over it, off
    // the taskbar, deleted with it. A sizeable one is a window of its own
    // on the taskbar, which its owner deletes.
    TForm(const QString &caption, TBorderStyle borderStyle, TPosition position, QSize size,
          TForm *owner = nullptr, QPoint designedPos = {});
    ~TForm() override;

    TForm *Owner() const { return m_owner; }
    QWidget *Client() const { return m_client; }

    // The window's own colour; the controls keep theirs, except the labels,
    // which have no background of their own.
    rtl::TColor Color() const { return m_color; }
    void SetColor(rtl::TColor color);
    void SetFont(const QFont &font, rtl::TColor color);

    // Esc clicks this button; without one Esc does nothing.
    void SetCancelButton(QAbstractButton *button) { m_cancelButton = button; }

    // Shows the window and waits until it is closed.
    int ShowModal();
    // Shows the window without waiting.
    void Show();

    // The window manager has told a new frame: the window is placed and
    // sized again by it, if the user has not resized it meanwhile.
    void FrameReported();

    // The screens have changed: every window shown brought wholly onto one
    // where it is no longer, and places given by hand kept where they fit.
    static void ScreensChanged();

    void setVisible(bool visible) override;

protected:
    // A control a hidden window need not have until it is first shown: made
    // just before its first showing, unless its maker was called before.
    void MakeAtFirstShowing(std::function<void()> make);

    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool nativeEvent(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    void MakeForShowing();
    void PlaceForShowing();
    void FitFrame();
    void KeepDesignedFrame();
    void RestoreFocus();
    QMargins LikelyFrame();

    TBorderStyle m_borderStyle;
    TForm *m_owner;
    QList<QPointer<TForm>> m_ownedWindows; // top-level ones, deleted with this
    QWidget *m_client = nullptr;
    QScrollArea *m_scroller = nullptr;
    QAbstractButton *m_cancelButton = nullptr;
    QPointer<QWidget> m_keptFocus; // where the focus was when last hidden
    rtl::TColor m_color = rtl::clBtnFace;
    QSize m_designedClient; // a fixed-frame window's client size, and any title bar of its own
    TPlacement m_placement;
    std::vector<std::function<void()>> m_madeAtFirstShowing;
};

// Keeps the program's windows on the screens as these come, go and change
// (TForm::ScreensChanged): Qt gives a window another screen, but leaves it
// where it was.
void KeepFormsOnScreens();

// Gives a window of Qt's own (a message box) a fixed frame without a
// taskbar entry, as the program's fixed-frame windows have, and their title
// bar. Before it is first shown.
void KeepFixedFrame(QWidget *window);
