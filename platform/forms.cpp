#include "platform/forms.h"

#include "platform/accessibility.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QWindow>

#include <xcb/xproto.h>

#include <algorithm>

namespace {

QPointer<TForm> &MainFormSlot()
{
    static QPointer<TForm> form;
    return form;
}

QRect ScreenArea()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->geometry() : QRect();
}

bool InNormalState(const QWidget *w)
{
    return !(w->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
}

int g_modalShowings = 0;

} // namespace

QPoint CentredFramePos(const QRect &screen, QSize client, const QMargins &frame)
{
    const QSize outer = client.grownBy(frame);
    return {screen.x() + std::max(0, (screen.width() - outer.width()) / 2),
            screen.y() + std::max(0, (screen.height() - outer.height()) / 2)};
}

TForm *TForm::MainForm()
{
    return MainFormSlot();
}

int ModalShowings()
{
    return g_modalShowings;
}

TModalShowing::TModalShowing()
{
    ++g_modalShowings;
}

TModalShowing::~TModalShowing()
{
    --g_modalShowings;
}

TForm::TForm(const QString &caption, TBorderStyle borderStyle, TPosition position, QSize size,
             QPoint designedPos)
    : m_borderStyle(borderStyle), m_position(position), m_designedPos(designedPos),
      m_outerSize(size)
{
    if (MainFormSlot().isNull())
        MainFormSlot() = this;
    InstallAccessibility();
    setWindowTitle(caption); // and its icon name, in changeEvent
    if (borderStyle == TBorderStyle::bsDialog) {
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                       | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
        setFixedSize(size);
        m_client = this;
    } else {
        setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                       | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                       | Qt::WindowCloseButtonHint);
        resize(size);
        // Controls keep their places; the client scrolls once it no longer fits.
        m_scroller = new QScrollArea(this);
        m_scroller->setFrameShape(QFrame::NoFrame);
        m_scroller->setWidgetResizable(false);
        m_scroller->setBackgroundRole(QPalette::Window);
        m_scroller->viewport()->setBackgroundRole(QPalette::Window);
        m_client = new QWidget;
        m_client->setBackgroundRole(QPalette::Window);
        m_scroller->setWidget(m_client);
        m_scroller->setGeometry(rect());
    }
    SetColor(rtl::clBtnFace);
}

void TForm::SetColor(rtl::TColor color)
{
    m_color = color;
    QPalette p = palette();
    p.setColor(QPalette::Window, ToQColor(color));
    setPalette(p);
    setAutoFillBackground(true);
}

void TForm::SetFont(const QFont &font, rtl::TColor color)
{
    setFont(font);
    QPalette p = palette();
    p.setColor(QPalette::WindowText, ToQColor(color));
    p.setColor(QPalette::Text, ToQColor(color));
    p.setColor(QPalette::ButtonText, ToQColor(color));
    setPalette(p);
}

int TForm::ShowModal()
{
    PlaceOnFirstShowing();
    RestoreFocus();
    // Counted until exec() returns, which can be a while after the window
    // is hidden: events already queued are worked off first.
    const TModalShowing showing;
    return exec();
}

void TForm::Show()
{
    PlaceOnFirstShowing();
    RestoreFocus();
    show();
}

void TForm::RestoreFocus()
{
    // The window system may activate a window after it was hidden again (a
    // focus-in that arrives late); Qt then moves the focus past the hidden
    // button to the next control. Only the user moves the focus.
    if (m_keptFocus != nullptr && m_keptFocus->isEnabled() && m_keptFocus != focusWidget())
        m_keptFocus->setFocus(Qt::OtherFocusReason);
}

void TForm::PlaceOnFirstShowing()
{
    if (m_placed)
        return;
    m_placed = true;
    if (m_scroller != nullptr) {
        // The client reaches to the furthest control.
        QRect extent;
        for (const QWidget *child : m_client->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            extent |= child->geometry();
        m_client->resize(extent.right() + 1, extent.bottom() + 1);
    }
    // Places are those of the outer frame; a window not yet framed moves its
    // frame there once the window manager has put one around it. Until it
    // tells its margins, the main form's are the likeliest.
    QMargins frame;
    if (const TForm *main = MainForm(); main != nullptr && main->windowHandle() != nullptr)
        frame = main->windowHandle()->frameMargins();
    if (m_borderStyle == TBorderStyle::bsSizeable)
        resize(m_outerSize.shrunkBy(frame));
    if (m_position == TPosition::poScreenCenter) {
        m_centring = true;
        move(CentredFramePos(ScreenArea(), size(), frame));
    } else {
        move(m_designedPos);
    }
}

void TForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_borderStyle == TBorderStyle::bsDialog && windowHandle() != nullptr) {
        // Kept over the main form, with no taskbar entry of its own.
        const TForm *main = MainForm();
        if (main != nullptr && main != this)
            windowHandle()->setTransientParent(main->windowHandle());
    }
    if (event->spontaneous())
        return;
    m_fitting = true;
    m_fittedFrame = QMargins();
    m_fittedClient = size();
    QMetaObject::invokeMethod(this, &TForm::FitFrame, Qt::QueuedConnection);
}

void TForm::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    if (event->spontaneous()) // minimised: still showing, as far as the program knows
        return;
    m_keptFocus = focusWidget();
    // A size the user gave it by hand is kept for the next showing.
    if (m_borderStyle == TBorderStyle::bsSizeable && !m_fittedFrame.isNull() && InNormalState(this))
        m_outerSize = size().grownBy(m_fittedFrame);
    m_fitting = false;
    m_centring = false;
}

void TForm::FitFrame()
{
    if (!m_fitting || !isVisible() || windowHandle() == nullptr || !InNormalState(this))
        return;
    const QMargins frame = windowHandle()->frameMargins();
    if (frame.isNull() || frame == m_fittedFrame)
        return;
    if (m_borderStyle == TBorderStyle::bsSizeable) {
        if (size() != m_fittedClient) { // resized by hand: that size stays
            m_fitting = false;
            return;
        }
        m_fittedClient = m_outerSize.shrunkBy(frame);
        resize(m_fittedClient);
    }
    if (m_centring)
        move(CentredFramePos(ScreenArea(), size(), frame));
    m_fittedFrame = frame;
}

bool TForm::nativeEvent(const QByteArray &eventType, void *message, qintptr *result)
{
    // The window manager tells the frame in _NET_FRAME_EXTENTS. Qt reads a
    // changed property only after this event, so look on the next turn.
    if (m_fitting && eventType == "xcb_generic_event_t") {
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if ((event->response_type & ~0x80) == XCB_PROPERTY_NOTIFY)
            QMetaObject::invokeMethod(this, &TForm::FitFrame, Qt::QueuedConnection);
    }
    return QDialog::nativeEvent(eventType, message, result);
}

void TForm::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // A minimised window is named by its icon name, on the taskbar and to a
    // screen reader.
    if (event->type() == QEvent::WindowTitleChange)
        setWindowIconText(windowTitle());
    else if (event->type() == QEvent::WindowStateChange) // a frame told while minimised
        QMetaObject::invokeMethod(this, &TForm::FitFrame, Qt::QueuedConnection);
}

void TForm::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    if (m_scroller != nullptr)
        m_scroller->setGeometry(rect());
}

void TForm::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        const auto held = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
        if (m_cancelButton != nullptr && !(event->modifiers() & held)
            && m_cancelButton->isEnabled())
            m_cancelButton->click();
        return; // never the dialog's own reject()
    }
    QDialog::keyPressEvent(event);
}
