#pragma once

#include "platform/graphics.h"

#include <QDialog>
#include <QList>
#include <QMargins>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>

#include <optional>

class QAbstractButton;
class QScrollArea;

// How many modal showings of the program's windows and message boxes are
// running. Keys queued behind a window belong to it: the main window's
// handlers do nothing while this is not 0.
int ModalShowings();

// Counts one modal showing for as long as it lives.
class TModalShowing {
public:
    TModalShowing();
    ~TModalShowing();
    TModalShowing(const TModalShowing &) = delete;
    TModalShowing &operator=(const TModalShowing &) = delete;
};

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

    // Alt and a letter of a layout without Latin ones: the mnemonic of the
    // Latin letter on that key, as if the keyboard had it. Whether it did.
    bool ClickMnemonicAtKey(const QKeyEvent *event);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool nativeEvent(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    void PlaceForShowing();
    void FitFrame();
    void KeepDesignedFrame();
    void RestoreFocus();
    QMargins LikelyFrame();

    TBorderStyle m_borderStyle;
    TPosition m_position;
    QPoint m_designedPos;
    TForm *m_owner;
    QList<QPointer<TForm>> m_ownedWindows; // top-level ones, deleted with this
    QWidget *m_client = nullptr;
    QScrollArea *m_scroller = nullptr;
    QAbstractButton *m_cancelButton = nullptr;
    QPointer<QWidget> m_keptFocus; // where the focus was when last hidden
    rtl::TColor m_color = rtl::clBtnFace;
    QSize m_designedClient; // a fixed-frame window's client size
    QSize m_outerSize;      // a sizeable window's outer size, kept between showings
    // The place of the outer frame: for this showing, and, once the user has
    // moved the window, from the corner of its monitor.
    QRect m_monitor;
    QPoint m_wantedFramePos;
    bool m_movedByUser = false;
    QPoint m_keptOffset;
    // The frame as last fitted in this showing; nothing until the window
    // manager has told it.
    std::optional<QMargins> m_fittedFrame;
    bool m_fitting = false; // in a showing, until the user resizes
    QSize m_fittedClient;   // the client size the fitting last set
};

// Gives a window of Qt's own (a message box) a fixed frame without a
// taskbar entry, as the program's fixed-frame windows have.
void KeepFixedFrame(QWidget *window);
