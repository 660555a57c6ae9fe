// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

#include "widgets/controls.h"

#include <QAccessible>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QPlainTextDocumentLayout>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <utility>

TLabel::TLabel(QWidget *parent, QAnyStringView name, const QString &caption, const QRect &geometry,
               bool autoSize)
    : QLabel(caption, parent), m_autoSize(autoSize)
{
    setObjectName(name);
    setGeometry(geometry);
    setMargin(0);
}

void TLabel::SetCaption(const QString &caption)
{
    // QLabel tells screen readers of the new text (the verdict line) itself.
    setText(caption);
    if (m_autoSize && isVisible())
        adjustSize();
}

void TLabel::showEvent(QShowEvent *event)
{
    // Fitted when shown rather than when made: measuring lays the text out,
    // work wasted at start-up on the windows that are not shown yet.
    if (m_autoSize)
        adjustSize();
    QLabel::showEvent(event);
}

QString ToQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QStringList ToLines(std::span<const std::string_view> lines)
{
    QStringList list;
    list.reserve(qsizetype(lines.size()));
    for (const std::string_view line : lines)
        list << ToQString(line);
    return list;
}

namespace {

// The smallest size a text is made to fit in, in pixels.
constexpr int MinimumPixelSize = 6;

// Lays text out only when it is asked for while the memo is hidden: six
// memos in seven hidden windows would otherwise shape every line, and load
// the notices' font, before the main window's first frame. Qt lays a block
// out the first time its size or place is asked for.
class TMemoLayout : public QPlainTextDocumentLayout {
public:
    TMemoLayout(QTextDocument *document, const QWidget *memo)
        : QPlainTextDocumentLayout(document), m_memo(memo)
    {
    }

protected:
    void documentChanged(int from, int charsRemoved, int charsAdded) override
    {
        if (m_memo->isVisible()) {
            QPlainTextDocumentLayout::documentChanged(from, charsRemoved, charsAdded);
            return;
        }
        // Whatever was laid out there is laid out again when next asked for.
        const QTextBlock end = document()->findBlock(std::max(0, from + charsAdded - 1));
        for (QTextBlock b = document()->findBlock(from); b.isValid(); b = b.next()) {
            b.clearLayout();
            if (b == end)
                break;
        }
    }

private:
    const QWidget *m_memo;
};

} // namespace

TMemo::TMemo(QWidget *parent, QAnyStringView name, const QRect &geometry, rtl::TColor color,
             const QStringList &lines, bool readOnly)
    : QPlainTextEdit(nullptr) // made in the application's font, already loaded
{
    setObjectName(name);
    auto *text = new QTextDocument(this);
    text->setDocumentLayout(new TMemoLayout(text, this));
    text->setDocumentMargin(1);
    // Into the document itself, before the edit takes it: the edit's own
    // setPlainText would lay the text out to keep the caret in view, and a
    // caret made before the text would end up after it, on the last row,
    // where typing and a screen reader would start.
    text->setPlainText(lines.join(QLatin1Char('\n')));
    setDocument(text);
    setParent(parent); // the window's font from here on
    setGeometry(geometry);
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette p = palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        p.setColor(group, QPalette::Base, ToQColor(color));
    setPalette(p);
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

bool TMemo::FitsLines() const
{
    const QRect inside = viewport()->rect();
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
        QTextCursor end(b);
        end.movePosition(QTextCursor::EndOfBlock);
        if (cursorRect(end).bottom() > inside.bottom())
            return false;
    }
    return true;
}

void TMemo::showEvent(QShowEvent *event)
{
    QPlainTextEdit::showEvent(event);
    if (m_fitted)
        return;
    // The given lines, wrapped as they come, all inside the memo: a fallback
    // font wider or taller than the one they were written for is made
    // smaller until they are. Once, when first shown: typed text scrolls.
    m_fitted = true;
    QFont smaller = font();
    while (!FitsLines() && smaller.pixelSize() > MinimumPixelSize) {
        smaller.setPixelSize(smaller.pixelSize() - 1);
        setFont(smaller);
    }
    verticalScrollBar()->setValue(0);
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

TBevel::TBevel(QWidget *parent, QAnyStringView name, const QRect &geometry, QFrame::Shape shape,
               QFrame::Shadow shadow, int lineWidth)
    : QFrame(parent)
{
    setObjectName(name);
    setGeometry(geometry);
    setFrameStyle(shape | shadow);
    setLineWidth(lineWidth);
    setMidLineWidth(0);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QLabel *MakePanel(QWidget *parent, QAnyStringView name, const QRect &geometry, QFrame::Shadow outer,
                  QFrame::Shadow inner, int bevelWidth, rtl::TColor color)
{
    auto *panel = new QLabel(parent);
    panel->setObjectName(name);
    panel->setGeometry(geometry);
    panel->setFrameStyle(QFrame::Panel | outer);
    panel->setLineWidth(bevelWidth);
    // The inner bevel is a frame of its own inside the outer one; the
    // caption is centred within both.
    const QMargins bevel(bevelWidth, bevelWidth, bevelWidth, bevelWidth);
    new TBevel(panel, "", QRect(QPoint(), geometry.size()).marginsRemoved(bevel), QFrame::Panel,
               inner, bevelWidth);
    panel->setContentsMargins(bevel);
    panel->setAlignment(Qt::AlignCenter);
    QPalette p = panel->palette();
    p.setColor(QPalette::Window, ToQColor(color));
    panel->setPalette(p);
    panel->setAutoFillBackground(true);
    return panel;
}

namespace {

// Where a caption's glyphs land when drawn in `line` as a label draws it:
// measured in pixels, since a fallback font's glyphs (a mark of another
// script) are not in the font's own metrics. Room around the line for
// glyphs that reach out of it.
QRect InkOf(const QString &caption, const QFont &font, const QRect &line, Qt::Alignment alignment)
{
    const QPoint room(line.height(), line.height());
    QImage image(line.size() + 2 * QSize(room.x(), room.y()), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRect(room, line.size()), int(alignment), caption);
    painter.end();
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(row[x]) != 0)
                ink |= QRect(x, y, 1, 1);
    }
    return ink.translated(line.topLeft() - room);
}

struct CaptionPlace {
    Qt::Alignment alignment = Qt::AlignCenter;
    int indent = 0; // from the edge the caption is aligned to
    bool fits = true;
};

// Centred, or where its glyphs would reach a bevel, drawn from the top or
// the bottom and moved by an indent (which a label adds at the side it
// aligns its text to) so that they are centred between the bevels.
CaptionPlace PlaceCaption(const QString &caption, const QFont &font, const QRect &line,
                          const QRect &free)
{
    const QRect centred = InkOf(caption, font, line, Qt::AlignCenter);
    if (centred.isEmpty() || free.contains(centred))
        return {};
    CaptionPlace place;
    const int above = (free.height() - centred.height()) / 2; // room above the glyphs
    if (centred.top() < free.top()) {
        place.alignment = Qt::AlignHCenter | Qt::AlignTop;
        const QRect ink = InkOf(caption, font, line, place.alignment);
        place.indent = free.top() + above - ink.top();
    } else {
        place.alignment = Qt::AlignHCenter | Qt::AlignBottom;
        const QRect ink = InkOf(caption, font, line, place.alignment);
        place.indent = ink.bottom() - (free.top() + above + centred.height() - 1);
    }
    place.fits = above >= 0 && centred.width() <= free.width() && place.indent >= 0;
    return place;
}

} // namespace

void SetPanelCaption(QLabel *panel, const QString &caption)
{
    // Inside both bevels, one pixel clear of them.
    const int bevel = panel->lineWidth();
    const QRect free =
        panel->rect().adjusted(2 * bevel + 1, 2 * bevel + 1, -2 * bevel - 1, -2 * bevel - 1);
    const QRect line = panel->rect().adjusted(bevel, bevel, -bevel, -bevel);
    // The window's font, or smaller where the text is too big even so.
    QFont font = panel->parentWidget()->font();
    CaptionPlace place = PlaceCaption(caption, font, line, free);
    while (!place.fits && font.pixelSize() > MinimumPixelSize) {
        font.setPixelSize(font.pixelSize() - 1);
        place = PlaceCaption(caption, font, line, free);
    }
    if (font != panel->font())
        panel->setFont(font);
    panel->setAlignment(place.alignment);
    panel->setIndent(place.indent);
    panel->setText(caption);
}

QLabel *MakeImage(QWidget *parent, QAnyStringView name, const QRect &geometry,
                  const QPixmap &picture)
{
    auto *image = new QLabel(parent);
    image->setObjectName(name);
    image->setGeometry(geometry);
    image->setAlignment(Qt::AlignLeft | Qt::AlignTop); // an icon is never stretched
    image->setPixmap(picture);
    return image;
}

TListBox::TListBox(QWidget *parent, QAnyStringView name, const QRect &geometry, int itemHeight,
                   const QStringList &items)
    : QListWidget(parent)
{
    setObjectName(name);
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

// Qt selects an already selected row on the button's release, and a release
// beside or below the rows clears the selection; a list box's selection only
// moves to another row.
QItemSelectionModel::SelectionFlags TListBox::selectionCommand(const QModelIndex &index,
                                                               const QEvent *event) const
{
    if (!index.isValid())
        return QItemSelectionModel::NoUpdate;
    return QListWidget::selectionCommand(index, event);
}

// Without a current row Qt takes every move to the first row; a list box
// moves from the first row, so End reaches the last and Page Down a page on.
QModelIndex TListBox::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    if (currentIndex().isValid() || count() == 0
        || (cursorAction != MoveEnd && cursorAction != MovePageDown))
        return QListWidget::moveCursor(cursorAction, modifiers);
    if (cursorAction == MoveEnd)
        return model()->index(count() - 1, 0);
    // Qt's own page arithmetic, from the first row made current for the
    // moment without the view hearing of it.
    const QSignalBlocker quiet(selectionModel());
    selectionModel()->setCurrentIndex(model()->index(0, 0), QItemSelectionModel::NoUpdate);
    const QModelIndex target = QListWidget::moveCursor(cursorAction, modifiers);
    selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    return target;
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

TEdit::TEdit(QWidget *parent, QAnyStringView name, const QRect &geometry, int maxLength)
    : QLineEdit(parent), m_maxLength(maxLength)
{
    setObjectName(name);
    setGeometry(geometry);
    // Every way in (keys, input method, paste, drop, setText, insert) ends here.
    connect(this, &QLineEdit::textChanged, this, &TEdit::KeepWithinMaxLength);
}

namespace {

QAccessible::UpdateHandler &PassedOn()
{
    static QAccessible::UpdateHandler handler = nullptr;
    return handler;
}

// Passes every accessibility event on but a text selection's.
void DropSelection(QAccessibleEvent *event)
{
    if (event->type() == QAccessible::TextSelectionChanged
        || event->type() == QAccessible::TextCaretMoved)
        return;
    QAccessible::installUpdateHandler(PassedOn()); // nullptr: to the platform
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(DropSelection);
}

} // namespace

void TEdit::focusInEvent(QFocusEvent *event)
{
    // On Tab Qt selects the text, and tells of it, before it tells of the
    // focus; a screen reader told of a caret in the field first takes it as
    // focused already and never says its label. The selection is read with
    // the field when the focus comes.
    PassedOn() = QAccessible::installUpdateHandler(DropSelection);
    QLineEdit::focusInEvent(event);
    QAccessible::installUpdateHandler(std::exchange(PassedOn(), nullptr));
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
