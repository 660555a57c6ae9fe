#pragma once

#include "platform/graphics.h"

#include <QDialog>
#include <QPoint>
#include <QPointer>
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

// A top-level window of the program. Controls are placed in pixels on
// Client(); a sizeable window scrolls its client when made smaller than it.
class TForm : public QDialog {
    Q_OBJECT
public:
    // For bsDialog, size is the client area; for bsSizeable the outer size.
    TForm(const QString &caption, TBorderStyle borderStyle, TPosition position, QSize size,
          QPoint designedPos = {});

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

private:
    void PlaceOnFirstShowing();
    void RestoreFocus();

    TBorderStyle m_borderStyle;
    TPosition m_position;
    QSize m_designedSize;
    QPoint m_designedPos;
    QWidget *m_client = nullptr;
    QScrollArea *m_scroller = nullptr;
    QAbstractButton *m_cancelButton = nullptr;
    QPointer<QWidget> m_keptFocus; // where the focus was when last hidden
    rtl::TColor m_color = rtl::clBtnFace;
    bool m_placed = false;
    bool m_outerSizeFixed = false;
};
