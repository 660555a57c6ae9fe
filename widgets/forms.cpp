// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

#include "widgets/forms.h"

#include "widgets/modalshowings.h"
#include "windowsystem/titlebar.h"
#include "windowsystem/windowsystem.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QWindow>

#include <algorithm>
#include <utility>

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

// Qt's idea of a window's frame, for when the window manager has told none.
QMargins QtFrame(const QWidget *w)
{
    return w->windowHandle() != nullptr ? w->windowHandle()->frameMargins() : QMargins();
}

// Asks for a fixed frame off the taskbar each time a window of Qt's own is shown.
class FixedFrameKeeper : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && !event->spontaneous() && watched->isWidgetType())
            windowsystem::TheWindowSystem().PrepareMapping(
                static_cast<QWidget *>(watched),
                {.fixedFrame = true,
                 .skipTaskbar = true,
                 .owner = static_cast<QWidget *>(watched)->parentWidget()});
        return false;
    }
};

} // namespace

TForm::TForm(const QString &caption, TBorderStyle borderStyle, TPosition position, QSize size,
             TForm *owner, QPoint designedPos)
    : QDialog(borderStyle == TBorderStyle::bsDialog ? owner : nullptr), m_borderStyle(borderStyle),
      m_owner(owner), m_placement(borderStyle, position, size, designedPos)
{
    if (owner != nullptr && borderStyle == TBorderStyle::bsSizeable)
        owner->m_ownedWindows.append(this);
    setWindowTitle(caption); // and its icon name, in changeEvent
    // Painted in its colour by paintEvent, over all of it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (borderStyle == TBorderStyle::bsDialog) {
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                       | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
        setFixedSize(size);
        m_client = this;
        if (const int bar = GiveOwnTitleBar(this); bar > 0) {
            // The controls keep their places, below the bar.
            m_client = new QWidget(this);
            m_client->setGeometry(QRect(QPoint(0, bar), size));
            setFixedSize(size.grownBy(QMargins(0, bar, 0, 0)));
            m_placement = TPlacement(borderStyle, position, this->size(), designedPos);
        }
        m_designedClient = this->size();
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

void TForm::MakeAtFirstShowing(std::function<void()> make)
{
    m_madeAtFirstShowing.push_back(std::move(make));
}

void TForm::MakeForShowing()
{
    for (const std::function<void()> &make : std::exchange(m_madeAtFirstShowing, {}))
        make();
}

void TForm::setVisible(bool visible)
{
    // Before the window is: shown with it, in its tab order and its
    // accessible tree from the start.
    if (visible)
        MakeForShowing();
    QDialog::setVisible(visible);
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
    std::optional<QMargins> frame = windowsystem::TheWindowSystem().FrameExtents(this);
    if (!frame && m_owner != nullptr)
        frame = windowsystem::TheWindowSystem().FrameExtents(m_owner);
    return frame.value_or(QMargins());
}

void TForm::PlaceForShowing()
{
    MakeForShowing(); // the client's extent counts them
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
    const QMargins frame = LikelyFrame();
    const TPlacement::Showing showing = m_placement.Show(MonitorOf(m_owner), frame, size());
    if (m_borderStyle == TBorderStyle::bsSizeable)
        resize(showing.client);
    if (frame.isNull() || !testAttribute(Qt::WA_WState_Created))
        move(showing.framePos); // a frame position: the window manager puts its frame there
    else
        setGeometry(QRect(showing.framePos + QPoint(frame.left(), frame.top()), size()));
}

void TForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    // Scaled, Qt tells the manager a resize increment of the ratio and with
    // it this base size, none (-1 x -1) unless set: a manager that sizes a
    // resizable window by them makes its client 65534 pixels. (Set once, and
    // only then: a platform without size hints warns of every setting.)
    if (QWindow *handle = windowHandle();
        handle->devicePixelRatio() != 1.0 && handle->baseSize() != QSize(0, 0))
        handle->setBaseSize(QSize(0, 0));
    // Told before every mapping: the manager forgets a window's states when
    // it is hidden.
    windowsystem::TheWindowSystem().PrepareMapping(
        this, {.fixedFrame = m_borderStyle == TBorderStyle::bsDialog,
               .skipTaskbar = m_borderStyle == TBorderStyle::bsDialog && m_owner != nullptr,
               .owner = m_owner});
    m_placement.Mapped(size());
    QMetaObject::invokeMethod(this, &TForm::FitFrame, Qt::QueuedConnection);
}

void TForm::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    if (event->spontaneous()) // minimised: still showing, as far as the program knows
        return;
    m_keptFocus = focusWidget();
    if (InNormalState(this))
        m_placement.Hidden(geometry(), QtFrame(this), MonitorOf(this));
    m_placement.EndShowing();
}

void TForm::FrameReported()
{
    QMetaObject::invokeMethod(this, &TForm::FitFrame, Qt::QueuedConnection);
}

void TForm::FitFrame()
{
    if (!m_placement.Fitting() || !isVisible() || !InNormalState(this))
        return;
    if (const std::optional<QMargins> told = windowsystem::TheWindowSystem().FrameExtents(this))
        if (const std::optional<QRect> client = m_placement.Fit(*told, size()))
            setGeometry(*client);
}

void TForm::ScreensChanged()
{
    QList<QRect> screens;
    for (const QScreen *screen : QGuiApplication::screens())
        screens.append(screen->geometry());
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (!window->isVisible() || !InNormalState(window))
            continue;
        const QMargins frame =
            windowsystem::TheWindowSystem().FrameExtents(window).value_or(QtFrame(window));
        auto *form = qobject_cast<TForm *>(window);
        const std::optional<QRect> client =
            form != nullptr ? form->m_placement.KeepOnScreens(window->geometry(), frame, screens)
                            : ClientOnScreens(window->geometry(), frame, screens);
        if (client)
            window->setGeometry(*client);
    }
    // Then the monitor each will show on next, its owner's, is where that is now.
    for (QWidget *window : windows)
        if (auto *form = qobject_cast<TForm *>(window); form != nullptr)
            form->m_placement.ScreensChanged(MonitorOf(form->m_owner));
}

void KeepFormsOnScreens()
{
    // Once for a burst of changes would do; again finds nothing to move.
    const auto changed = [] {
        QMetaObject::invokeMethod(qApp, &TForm::ScreensChanged, Qt::QueuedConnection);
    };
    const auto watch = [changed](const QScreen *screen) {
        QObject::connect(screen, &QScreen::geometryChanged, qApp, changed);
        QObject::connect(screen, &QScreen::availableGeometryChanged, qApp, changed);
    };
    for (const QScreen *screen : QGuiApplication::screens())
        watch(screen);
    QObject::connect(qGuiApp, &QGuiApplication::screenAdded, qApp, [=](const QScreen *screen) {
        watch(screen);
        changed();
    });
    QObject::connect(qGuiApp, &QGuiApplication::screenRemoved, qApp, changed);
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
    if (m_placement.Fitting()
        && windowsystem::TheWindowSystem().IsFrameReport(this, eventType, message))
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
    GiveOwnTitleBar(window);
}
