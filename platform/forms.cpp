#include "platform/forms.h"

#include "platform/accessibility.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QScrollArea>
#include <QWindow>

#include <algorithm>

namespace {
int g_modalShowings = 0;
} // namespace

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
    : m_borderStyle(borderStyle), m_position(position), m_designedSize(size),
      m_designedPos(designedPos)
{
    InstallAccessibility();
    setWindowTitle(caption);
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

void TForm::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    if (!event->spontaneous()) // not when minimised
        m_keptFocus = focusWidget();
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
    if (m_position == TPosition::poScreenCenter) {
        const QScreen *screen = QGuiApplication::primaryScreen();
        const QRect area = screen != nullptr ? screen->geometry() : QRect();
        move(area.x() + std::max(0, (area.width() - width()) / 2),
             area.y() + std::max(0, (area.height() - height()) / 2));
    } else {
        move(m_designedPos);
    }
}

void TForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A sizeable window's size is given with its frame: once the window
    // manager has told the frame, take it off the client.
    if (m_borderStyle == TBorderStyle::bsSizeable && !m_outerSizeFixed && windowHandle()) {
        const QMargins frame = windowHandle()->frameMargins();
        if (!frame.isNull()) {
            m_outerSizeFixed = true;
            resize(m_designedSize.width() - frame.left() - frame.right(),
                   m_designedSize.height() - frame.top() - frame.bottom());
        }
    }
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
