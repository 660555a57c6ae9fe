#pragma once

#include "platform/graphics.h"

#include <QDialog>
#include <QMargins>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>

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

// A top-level window of the program. Controls are placed in pixels on
// Client(); a sizeable window scrolls its client when made smaller than it.
class TForm : public QDialog {
    Q_OBJECT
public:
    // For bsDialog, size is the client area; for bsSizeable the outer size.
    // The first form created is the application's main form: the other
    // fixed-frame windows stay over it.
    TForm(const QString &caption, TBorderStyle borderStyle, TPosition position, QSize size,
          QPoint designedPos = {});

    // The application's main form, while it exists.
    static TForm *MainForm();

    QWidget *Client() const { return m_client; }

    rtl::TColor Color() const { return m_color; }
    void SetColor(rtl::TColor color);
    void SetFont(const QFont &font, rtl::TColor color);

    // Esc clicks this button; without one Esc does nothing.
    void SetCancelButton(QAbstractButton *button) { m_cancelButton = button; }

    // Shows the window and waits until it is closed.
    int ShowModal();
    // Shows the window without waiting.
    void Show();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool nativeEvent(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    void PlaceOnFirstShowing();
    void FitFrame();
    void RestoreFocus();

    TBorderStyle m_borderStyle;
    TPosition m_position;
    QPoint m_designedPos;
    QWidget *m_client = nullptr;
    QScrollArea *m_scroller = nullptr;
    QAbstractButton *m_cancelButton = nullptr;
    QPointer<QWidget> m_keptFocus; // where the focus was when last hidden
    rtl::TColor m_color = rtl::clBtnFace;
    bool m_placed = false;
    // The frame as last fitted in this showing; null until the window
    // manager has told it.
    QMargins m_fittedFrame;
    bool m_fitting = false;  // in a showing, until the user resizes
    bool m_centring = false; // the first showing of a centred window
    QSize m_fittedClient;    // the client size the fitting last set
    QSize m_outerSize;       // a sizeable window's outer size, kept between showings
};
