// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

#include "windowsystem/titlebar.h"

#include "windowsystem/windowsystem.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionTitleBar>
#include <QWindow>

namespace {

// Only what a fixed frame offers: the title, and the button that closes.
constexpr QStyle::SubControls Shown = QStyle::SC_TitleBarLabel | QStyle::SC_TitleBarCloseButton;
// The styles show the close button where there is a system menu.
constexpr Qt::WindowFlags Frame =
    Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

} // namespace

TTitleBar::TTitleBar(QWidget *window) : QWidget(window)
{
    setObjectName(QStringLiteral("TitleBar"));
    // Drawn in the application's look, whatever the window's font and
    // colours: it stands for the window system's frame.
    QFont font = QApplication::font();
    font.setResolveMask(QFont::AllPropertiesResolved);
    setFont(font);
    QPalette palette = QApplication::palette();
    palette.setResolveMask(~QPalette::ResolveMask(0));
    setPalette(palette);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setGeometry(0, 0, window->width(), BarHeight());
    window->installEventFilter(this);
}

int TTitleBar::BarHeight()
{
    QStyleOptionTitleBar option;
    option.fontMetrics = QFontMetrics(QApplication::font());
    option.titleBarFlags = Frame;
    return QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight, &option);
}

QStyleOptionTitleBar TTitleBar::Option() const
{
    QStyleOptionTitleBar option;
    option.initFrom(this);
    const bool active = window()->isActiveWindow();
    option.palette = QApplication::palette();
    option.palette.setCurrentColorGroup(active ? QPalette::Active : QPalette::Inactive);
    option.text = window()->windowTitle();
    option.subControls = Shown;
    option.titleBarFlags = Frame;
    option.titleBarState = static_cast<int>(window()->windowState().toInt());
    if (active) {
        option.state |= QStyle::State_Active;
        option.titleBarState |= Qt::WindowActive | QStyle::State_Active;
    } else {
        option.state &= ~QStyle::State_Active;
    }
    if (m_pressed != QStyle::SC_None) {
        option.activeSubControls = m_pressed;
        option.state |= QStyle::State_Sunken;
    }
    return option;
}

QStyle::SubControl TTitleBar::At(const QPoint &pos) const
{
    const QStyleOptionTitleBar option = Option();
    const QStyle::SubControl at =
        style()->hitTestComplexControl(QStyle::CC_TitleBar, &option, pos, this);
    return (Shown & at) != 0 ? at : QStyle::SC_TitleBarLabel;
}

void TTitleBar::paintEvent(QPaintEvent * /*event*/)
{
    QPainter painter(this);
    const QStyleOptionTitleBar option = Option();
    // The styles round the bar's corners and leave what is outside them.
    painter.fillRect(rect(), option.palette.window());
    style()->drawComplexControl(QStyle::CC_TitleBar, &option, &painter, this);
}

void TTitleBar::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (At(event->position().toPoint()) == QStyle::SC_TitleBarCloseButton) {
        m_pressed = QStyle::SC_TitleBarCloseButton;
        update();
    } else if (QWindow *handle = window()->windowHandle()) {
        // The compositor moves it: a client cannot place its own window there.
        handle->startSystemMove();
    }
}

void TTitleBar::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || m_pressed == QStyle::SC_None)
        return;
    const bool onIt = At(event->position().toPoint()) == m_pressed;
    m_pressed = QStyle::SC_None;
    update();
    if (onIt)
        window()->close(); // asks the window, as the frame's own button would
}

bool TTitleBar::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Resize:
        setGeometry(0, 0, window()->width(), height());
        break;
    case QEvent::WindowTitleChange:
    case QEvent::ActivationChange:
    case QEvent::WindowStateChange:
        update();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

int GiveOwnTitleBar(QWidget *window)
{
    if (!windowsystem::TheWindowSystem().OwnTitleBars())
        return 0;
    // The frame's hints go with it: Qt keeps no frameless window with a title.
    window->setWindowFlags((window->windowFlags() & Qt::WindowType_Mask) | Qt::FramelessWindowHint);
    const auto *bar = new TTitleBar(window);
    QMargins margins = window->contentsMargins();
    margins.setTop(margins.top() + bar->height());
    window->setContentsMargins(margins);
    return bar->height();
}
