// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

#include "widgets/buttons.h"

#include "widgets/graphics.h"

#include <QDialog>
#include <QKeyEvent>
#include <QShortcutEvent>
#include <QStyleOptionButton>
#include <QStylePainter>

// Computes where a button's glyph and caption go, then draws and drives the button from that.
// Layout measures the current picture and text, has CalcButtonLayout place them by plain
// arithmetic, and shifts both while the button is down. paintEvent lets the style draw the bevel,
// then puts the two parts into those rectangles. A click on the OK kind, by mouse or mnemonic,
// reaches EndModalShowing through the clicked signal.
ButtonLayout CalcButtonLayout(QSize client, QSize glyph, QSize caption, int margin, int spacing)
{
    const int free = client.width() - glyph.width() - caption.width();
    // The given margin and spacing give way to a centred caption. free is not used here, as an
    // invalid QSize() counts as -1 wide.
    if (glyph.isEmpty()) {
        margin = (client.width() - caption.width()) / 2;
        spacing = 0;
    } else if (margin == -1) {
        if (spacing == -1) {
            // Client 100, glyph 16 and caption 24 leave 60 free: 20 before, between and after.
            margin = free / 3;
            spacing = margin;
        } else {
            // With the same sizes and spacing 4, margin is 28: the caption starts at 48 and ends
            // 28 short of the right edge.
            margin = (free - spacing) / 2;
        }
    } else if (spacing == -1) {
        // With margin 10 instead, (100 - 10 - 16 - 24) / 2 gives 25 on either side of the caption.
        spacing = (client.width() - margin - glyph.width() - caption.width()) / 2;
    }
    ButtonLayout layout;
    layout.glyph = QRect(QPoint(margin, (client.height() - glyph.height()) / 2), glyph);
    const int captionLeft = glyph.isEmpty() ? margin : margin + glyph.width() + spacing;
    layout.caption = QRect(QPoint(captionLeft, (client.height() - caption.height()) / 2), caption);
    return layout;
}

TBitBtn::TBitBtn(QWidget *parent, QAnyStringView name, TBitBtnKind kind, const QRect &geometry)
    : QPushButton(parent)
{
    setObjectName(name);
    setGeometry(geometry);
    switch (kind) {
    case TBitBtnKind::bkOK:
        setText(QStringLiteral("OK"));
        SetGlyph(LoadPicture(QStringLiteral("tick")), LoadPicture(QStringLiteral("tick_disabled")));
        setDefault(true);
        connect(this, &QPushButton::clicked, this, &TBitBtn::EndModalShowing);
        break;
    case TBitBtnKind::bkHelp:
        setText(QStringLiteral("&Help"));
        SetGlyph(LoadPicture(QStringLiteral("help")), LoadPicture(QStringLiteral("help_disabled")));
        break;
    case TBitBtnKind::bkCustom:
        break;
    }
}

void TBitBtn::SetGlyph(const QPixmap &normal, const QPixmap &disabled)
{
    m_glyph = normal;
    m_disabledGlyph = disabled;
    update();
}

void TBitBtn::EndModalShowing()
{
    auto *dialog = qobject_cast<QDialog *>(window());
    // A window that is no dialog, or is not being shown modally, stays as it is.
    if (dialog != nullptr && dialog->isModal() && dialog->isVisible())
        dialog->done(QDialog::Accepted);
}

ButtonLayout TBitBtn::Layout() const
{
    const QFontMetrics metrics(font());
    const QString caption = text();
    // "&Help" is measured as "Help", since the mark is drawn as an underline.
    QSize captionSize(metrics.horizontalAdvance(QString(caption).remove(QLatin1Char('&'))),
                      metrics.height());
    // paintEvent makes the same choice, so the size measured is that of the picture drawn.
    const QPixmap &glyph = isEnabled() || m_disabledGlyph.isNull() ? m_glyph : m_disabledGlyph;
    // A 32-pixel picture with a device pixel ratio of 2 takes 16 units.
    const QSize glyphSize = glyph.isNull() ? QSize() : glyph.deviceIndependentSize().toSize();
    ButtonLayout layout = CalcButtonLayout(size(), glyphSize, captionSize, m_margin, m_spacing);
    if (isDown()) { // the face moves with the press
        layout.glyph.translate(1, 1);
        layout.caption.translate(1, 1);
    }
    return layout;
}

void TBitBtn::paintEvent(QPaintEvent * /*event*/)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    option.icon = QIcon();
    painter.drawControl(QStyle::CE_PushButtonBevel, option);

    const ButtonLayout layout = Layout();
    const QPixmap &glyph = isEnabled() || m_disabledGlyph.isNull() ? m_glyph : m_disabledGlyph;
    if (!glyph.isNull())
        painter.drawPixmap(layout.glyph.topLeft(), glyph);
    painter.drawItemText(layout.caption, Qt::AlignCenter | Qt::TextShowMnemonic, palette(),
                         isEnabled(), text(), foregroundRole());
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        // Taken from the layout, so the focus frame moves with the pressed caption.
        focus.rect = layout.caption.adjusted(-2, -1, 2, 1);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

bool TBitBtn::event(QEvent *event)
{
    // A mnemonic clicks at once. Qt animates the click and fires it from a
    // timer 100 ms later, which runs inside whatever modal loop a key typed
    // in between has opened: two windows over the main one.
    if (event->type() == QEvent::Shortcut) {
        const auto *shortcut = static_cast<QShortcutEvent *>(event);
        // A mnemonic shared by several widgets is left to Qt, which moves the focus instead of
        // clicking.
        if (!shortcut->isAmbiguous()) {
            if (isEnabled())
                click();
            // Taken even when disabled, so that Qt's delayed click never starts.
            return true;
        }
    }
    return QPushButton::event(event);
}

void TBitBtn::keyPressEvent(QKeyEvent *event)
{
    // Enter counts only on its own, not with Shift, Ctrl or Alt.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // The keypad's own modifier is not in the mask, so its Enter counts too.
    if (enter
        && (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
        event->ignore();
        return;
    }
    QPushButton::keyPressEvent(event);
}
