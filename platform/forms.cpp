#include "platform/forms.h"

#include "platform/accessibility.h"
#include "platform/x11.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QWindow>

#include <algorithm>

namespace {

bool InNormalState(const QWidget *w)
{
    return !(w->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
}

// The monitor that holds most of a window's frame; the primary one for a
// window not yet shown.
QRect MonitorOf(const QWidget *w)
{
    if (w != nullptr && w->testAttribute(Qt::WA_WState_Created)) {
        if (const QScreen *s = QGuiApplication::screenAt(w->frameGeometry().center()))
            return s->geometry();
        if (const QScreen *s = w->screen())
            return s->geometry();
    }
    const QScreen *primary = QGuiApplication::primaryScreen();
    return primary != nullptr ? primary->geometry() : QRect();
}

int g_modalShowings = 0;

// Asks for a fixed frame off the taskbar each time a window of Qt's own is shown.
class FixedFrameKeeper : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && !event->spontaneous() && watched->isWidgetType())
            x11::TheWindowSystem().PrepareMapping(
                static_cast<QWidget *>(watched),
                {.fixedFrame = true,
                 .skipTaskbar = true,
                 .owner = static_cast<QWidget *>(watched)->parentWidget()});
        return false;
    }
};

// Sees a key before the focused control does, which would type it (the
// year field takes Alt and a letter as the letter).
class MnemonicKeys : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        auto *form = qobject_cast<TForm *>(static_cast<QWidget *>(watched)->window());
        return form != nullptr && form->ClickMnemonicAtKey(static_cast<QKeyEvent *>(event));
    }
};

} // namespace

QPoint CentredFramePos(const QRect &screen, QSize client, const QMargins &frame)
{
    const QSize outer = client.grownBy(frame);
    return {screen.x() + std::max(0, (screen.width() - outer.width()) / 2),
            screen.y() + std::max(0, (screen.height() - outer.height()) / 2)};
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
             TForm *owner, QPoint designedPos)
    : QDialog(borderStyle == TBorderStyle::bsDialog ? owner : nullptr), m_borderStyle(borderStyle),
      m_position(position), m_designedPos(designedPos), m_owner(owner), m_outerSize(size)
{
    if (owner != nullptr && borderStyle == TBorderStyle::bsSizeable)
        owner->m_ownedWindows.append(this);
    InstallAccessibility();
    static const bool mnemonicKeys = [] {
        QCoreApplication::instance()->installEventFilter(
            new MnemonicKeys(QCoreApplication::instance()));
        return true;
    }();
    Q_UNUSED(mnemonicKeys)
    setWindowTitle(caption); // and its icon name, in changeEvent
    // Painted in its colour by paintEvent, over all of it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (borderStyle == TBorderStyle::bsDialog) {
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                       | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
        setFixedSize(size);
        m_designedClient = size;
        m_client = this;
    } else {
        setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                       | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                       | Qt::WindowCloseButtonHint);
        resize(size);
        // Controls keep their places; the client scrolls once it no longer
        // fits. Neither the scroller nor the client fills a background: the
        // window's colour shows through.
        m_scroller = new QScrollArea(this);
        m_scroller->setFrameShape(QFrame::NoFrame);
        m_scroller->setWidgetResizable(false);
        m_scroller->viewport()->setAutoFillBackground(false);
        m_client = new QWidget;
        m_scroller->setWidget(m_client);
        m_scroller->setGeometry(rect());
    }
}

TForm::~TForm()
{
    for (const QPointer<TForm> &owned : std::as_const(m_ownedWindows))
        delete owned.data();
}

void TForm::SetColor(rtl::TColor color)
{
    // Painted rather than set in the palette: a palette change would reach
    // every control, and each would get a palette of its own (and the style
    // new cached pictures of it) on every change of colour.
    m_color = color;
    update();
}

void TForm::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), ToQColor(m_color));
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
    PlaceForShowing();
    RestoreFocus();
    // Counted until exec() returns, which can be a while after the window
    // is hidden: events already queued are worked off first.
    const TModalShowing showing;
    return exec();
}

void TForm::Show()
{
    PlaceForShowing();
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

QMargins TForm::LikelyFrame()
{
    // Until the window manager tells this window's frame, the one it last
    // told, or else its owner's, is the likeliest.
    std::optional<QMargins> frame = x11::TheWindowSystem().FrameExtents(this);
    if (!frame && m_owner != nullptr)
        frame = x11::TheWindowSystem().FrameExtents(m_owner);
    return frame.value_or(QMargins());
}

void TForm::PlaceForShowing()
{
    if (m_scroller != nullptr && m_client->size().isEmpty()) {
        // The client reaches to the furthest control.
        QRect extent;
        for (const QWidget *child : m_client->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            extent |= child->geometry();
        m_client->resize(extent.right() + 1, extent.bottom() + 1);
    }
    if (!InNormalState(this))
        return; // comes back as it was left
    // Places are those of the outer frame, on the monitor of the main window.
    m_monitor = MonitorOf(m_owner);
    const QMargins frame = LikelyFrame();
    if (m_borderStyle == TBorderStyle::bsSizeable)
        resize(m_outerSize.shrunkBy(frame));
    if (m_movedByUser)
        m_wantedFramePos = m_monitor.topLeft() + m_keptOffset;
    else if (m_position == TPosition::poScreenCenter)
        m_wantedFramePos = CentredFramePos(m_monitor, size(), frame);
    else
        m_wantedFramePos = m_monitor.topLeft() + m_designedPos;
    if (frame.isNull() || !testAttribute(Qt::WA_WState_Created))
        move(m_wantedFramePos); // a frame position: the window manager puts its frame there
    else
        setGeometry(QRect(m_wantedFramePos + QPoint(frame.left(), frame.top()), size()));
}

void TForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    // Told before every mapping: the manager forgets a window's states when
    // it is hidden.
    x11::TheWindowSystem().PrepareMapping(
        this, {.fixedFrame = m_borderStyle == TBorderStyle::bsDialog,
               .skipTaskbar = m_borderStyle == TBorderStyle::bsDialog && m_owner != nullptr,
               .owner = m_owner});
    m_fitting = true;
    m_fittedFrame.reset();
    m_fittedClient = size();
    QMetaObject::invokeMethod(this, &TForm::FitFrame, Qt::QueuedConnection);
}

void TForm::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    if (event->spontaneous()) // minimised: still showing, as far as the program knows
        return;
    m_keptFocus = focusWidget();
    if (InNormalState(this)) {
        const QMargins frame = m_fittedFrame.value_or(
            windowHandle() != nullptr ? windowHandle()->frameMargins() : QMargins());
        // A size the user gave it by hand is kept for the next showing, once
        // the frame around it is known (none, from some managers).
        if (m_borderStyle == TBorderStyle::bsSizeable && m_fittedFrame)
            m_outerSize = size().grownBy(*m_fittedFrame);
        // So is a place, from the corner of the monitor it was moved to.
        const QPoint framePos = geometry().topLeft() - QPoint(frame.left(), frame.top());
        if (framePos != m_wantedFramePos) {
            m_movedByUser = true;
            m_keptOffset = framePos - MonitorOf(this).topLeft();
        }
    }
    m_fitting = false;
}

void TForm::FrameReported()
{
    QMetaObject::invokeMethod(this, &TForm::FitFrame, Qt::QueuedConnection);
}

void TForm::FitFrame()
{
    if (!m_fitting || !isVisible() || !InNormalState(this))
        return;
    const std::optional<QMargins> told = x11::TheWindowSystem().FrameExtents(this);
    if (!told || told == m_fittedFrame)
        return;
    const QMargins frame = *told;
    QSize client = size();
    if (m_borderStyle == TBorderStyle::bsSizeable) {
        if (client != m_fittedClient) { // resized by hand: that size stays
            m_fitting = false;
            return;
        }
        client = m_outerSize.shrunkBy(frame);
        m_fittedClient = client;
    }
    if (!m_movedByUser && m_position == TPosition::poScreenCenter)
        m_wantedFramePos = CentredFramePos(m_monitor, client, frame);
    // The client's place from the frame's, not Qt's idea of where the window
    // is: that may still be the place asked for before the manager framed it.
    setGeometry(QRect(m_wantedFramePos + QPoint(frame.left(), frame.top()), client));
    m_fittedFrame = frame;
}

void TForm::KeepDesignedFrame()
{
    if (m_borderStyle != TBorderStyle::bsDialog || !isVisible())
        return;
    // Some managers maximise or resize a window whatever its hints say.
    if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
        setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
    else if (size() != m_designedClient)
        resize(m_designedClient);
}

bool TForm::nativeEvent(const QByteArray &eventType, void *message, qintptr *result)
{
    if (m_fitting && x11::TheWindowSystem().IsFrameReport(this, eventType, message))
        FrameReported();
    return QDialog::nativeEvent(eventType, message, result);
}

void TForm::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // A minimised window is named by its icon name, on the taskbar and to a
    // screen reader.
    if (event->type() == QEvent::WindowTitleChange)
        setWindowIconText(windowTitle());
    else if (event->type() == QEvent::WindowStateChange) { // a frame told while minimised
        QMetaObject::invokeMethod(this, &TForm::FitFrame, Qt::QueuedConnection);
        QMetaObject::invokeMethod(this, &TForm::KeepDesignedFrame, Qt::QueuedConnection);
    }
}

void TForm::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    if (m_scroller != nullptr)
        m_scroller->setGeometry(rect());
    else if (size() != m_designedClient)
        QMetaObject::invokeMethod(this, &TForm::KeepDesignedFrame, Qt::QueuedConnection);
}

bool TForm::ClickMnemonicAtKey(const QKeyEvent *event)
{
    // Reached only by keys no shortcut took: with a layout of Latin
    // letters among those in use, Qt has matched them already.
    const auto held = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    if ((event->modifiers() & held) != Qt::AltModifier
        || (event->key() >= Qt::Key_A && event->key() <= Qt::Key_Z))
        return false;
    const char letter = x11::LatinLetterAt(event->nativeScanCode());
    if (letter == 0)
        return false;
    const QKeySequence wanted(Qt::ALT | Qt::Key(Qt::Key_A + (letter - 'a')));
    for (QAbstractButton *button : findChildren<QAbstractButton *>()) {
        if (button->window() == this && button->isVisible() && button->isEnabled()
            && QKeySequence::mnemonic(button->text()) == wanted) {
            button->click();
            return true;
        }
    }
    return false;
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

void KeepFixedFrame(QWidget *window)
{
    window->installEventFilter(new FixedFrameKeeper(window));
}
