#include "platform/controls.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QPainter>
#include <QTextBlock>

#include <algorithm>
#include <utility>

TLabel::TLabel(QWidget *parent, const QString &caption, const QRect &geometry, bool autoSize)
    : QLabel(caption, parent), m_autoSize(autoSize)
{
    setGeometry(geometry);
    setAutoFillBackground(false); // shows whatever colour its window has
    setMargin(0);
    if (m_autoSize)
        adjustSize();
}

void TLabel::SetCaption(const QString &caption)
{
    if (caption == text())
        return;
    setText(caption);
    if (m_autoSize)
        adjustSize();
    // Screen readers learn of a new caption (the verdict line) this way.
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

TMemo::TMemo(QWidget *parent, const QRect &geometry, rtl::TColor color, const QStringList &lines,
             bool readOnly)
    : QPlainTextEdit(parent)
{
    setGeometry(geometry);
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    document()->setDocumentMargin(1);
    QPalette p = palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        p.setColor(group, QPalette::Base, ToQColor(color));
    setPalette(p);
    setPlainText(lines.join(QLatin1Char('\n')));
    setReadOnly(readOnly);
    if (readOnly) {
        // Still a caret and keyboard selection, like a read-only edit control.
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    }
    setFocusPolicy(Qt::StrongFocus);
    setTabChangesFocus(true);
}

QStringList TMemo::Lines() const
{
    QStringList lines;
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next())
        lines << b.text();
    return lines;
}

void TMemo::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && !m_wantReturns) {
        event->ignore();
        return;
    }
    if (enter && isReadOnly()) {
        event->accept(); // taken, though it changes nothing
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

TBevel::TBevel(QWidget *parent, const QRect &geometry) : QWidget(parent)
{
    setGeometry(geometry);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TBevel::paintEvent(QPaintEvent * /*event*/)
{
    QPainter p(this);
    const int w = width();
    const int h = height();
    p.setPen(palette().color(QPalette::Light));
    p.drawRect(1, 1, w - 2, h - 2);
    p.setPen(palette().color(QPalette::Dark));
    p.drawRect(0, 0, w - 2, h - 2);
}

TPanel::TPanel(QWidget *parent, const QRect &geometry, TPanelBevel outer, TPanelBevel inner,
               int bevelWidth, rtl::TColor color)
    : QWidget(parent), m_outer(outer), m_inner(inner), m_bevelWidth(bevelWidth), m_color(color)
{
    setGeometry(geometry);
    QPalette p = palette();
    p.setColor(QPalette::Window, ToQColor(color));
    setPalette(p);
    setAutoFillBackground(true);
}

void TPanel::SetCaption(const QString &caption)
{
    if (caption == m_caption)
        return;
    m_caption = caption;
    update();
}

namespace {

// Draws `width` rings inside r: top-left in one colour, bottom-right in the other.
QRect DrawBevel(QPainter &p, QRect r, TPanelBevel bevel, int width, const QPalette &palette)
{
    if (bevel == TPanelBevel::bvNone)
        return r;
    const QColor light = palette.color(QPalette::Light);
    const QColor dark = palette.color(QPalette::Dark);
    const QColor &topLeft = bevel == TPanelBevel::bvRaised ? light : dark;
    const QColor &bottomRight = bevel == TPanelBevel::bvRaised ? dark : light;
    for (int i = 0; i < width; ++i) {
        p.setPen(topLeft);
        p.drawLine(r.left(), r.top(), r.right(), r.top());
        p.drawLine(r.left(), r.top(), r.left(), r.bottom());
        p.setPen(bottomRight);
        p.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
        p.drawLine(r.right(), r.top(), r.right(), r.bottom());
        r.adjust(1, 1, -1, -1);
    }
    return r;
}

} // namespace

void TPanel::paintEvent(QPaintEvent * /*event*/)
{
    QPainter p(this);
    QRect r = DrawBevel(p, rect(), m_outer, m_bevelWidth, palette());
    r = DrawBevel(p, r, m_inner, m_bevelWidth, palette());
    if (!m_caption.isEmpty()) {
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, m_caption);
    }
}

TImage::TImage(QWidget *parent, const QRect &geometry, QPixmap picture)
    : QWidget(parent), m_picture(std::move(picture))
{
    setGeometry(geometry);
}

void TImage::paintEvent(QPaintEvent * /*event*/)
{
    QPainter p(this);
    p.drawPixmap(0, 0, m_picture); // an icon is never stretched
}

TListBox::TListBox(QWidget *parent, const QRect &geometry, int itemHeight, const QStringList &items)
    : QListWidget(parent)
{
    setGeometry(geometry);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    for (const QString &text : items) {
        auto *item = new QListWidgetItem(text, this);
        item->setSizeHint(QSize(0, itemHeight));
    }
    SetItemIndex(-1);
}

int TListBox::ItemIndex() const
{
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.first().row();
}

void TListBox::SetItemIndex(int index)
{
    if (index < 0 || index >= count()) {
        clearSelection();
        setCurrentIndex(QModelIndex());
    } else {
        setCurrentRow(index);
    }
}

namespace {

// Characters, not UTF-16 units: a surrogate pair counts once.
qsizetype CountCharacters(const QString &text)
{
    qsizetype count = 0;
    for (qsizetype i = 0; i < text.size(); ++i, ++count)
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
    return count;
}

} // namespace

TEdit::TEdit(QWidget *parent, const QRect &geometry, int maxLength)
    : QLineEdit(parent), m_maxLength(maxLength)
{
    setGeometry(geometry);
    // Every way in (keys, input method, paste, drop, setText, insert) ends here.
    connect(this, &QLineEdit::textChanged, this, &TEdit::KeepWithinMaxLength);
}

void TEdit::KeepWithinMaxLength()
{
    QString kept = text();
    qsizetype count = CountCharacters(kept);
    if (m_trimming || count <= m_maxLength)
        return;
    // Removes the whole character that ends at `end`; returns where it began.
    const auto removeBefore = [&kept](qsizetype end) {
        qsizetype start = end - 1;
        if (start > 0 && kept.at(start).isLowSurrogate() && kept.at(start - 1).isHighSurrogate())
            --start;
        kept.remove(start, end - start);
        return start;
    };
    // What came in ends at the cursor: its last characters go, as if the
    // field had taken no more.
    qsizetype end = cursorPosition() > 0 ? cursorPosition() : kept.size();
    for (; count > m_maxLength && end > 0; --count)
        end = removeBefore(end);
    for (; count > m_maxLength; --count) // more after the cursor: the end goes
        removeBefore(kept.size());
    m_trimming = true;
    setText(kept);
    setCursorPosition(int(std::min(end, kept.size())));
    m_trimming = false;
}
