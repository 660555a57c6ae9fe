// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

#include "widgets/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QStringList>
#include <QWidget>

namespace {

QAccessibleInterface *Factory(const QString &className, QObject *object)
{
    if (className == QLatin1String("TForm")) { // a main window reads as a frame, not a dialog
        auto *form = static_cast<QWidget *>(object);
        return new QAccessibleWidget(form, form->windowType() == Qt::Window ? QAccessible::Window
                                                                            : QAccessible::Dialog);
    }
    if (className == QLatin1String("TBevel")) // a frame, nothing to read
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Separator);
    return nullptr;
}

// Puts iface in the place of the interface Qt made, or would make, for its
// object: a label has one from its first text on while a reader listens.
void Replace(QAccessibleInterface *iface)
{
    if (QAccessibleInterface *made = QAccessible::queryAccessibleInterface(iface->object()))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    QAccessible::registerAccessibleInterface(iface);
}

// A label's text under another role; no children (the panel's inner bevel).
class TextAccessible : public QAccessibleWidget {
public:
    TextAccessible(QLabel *label, QAccessible::Role role) : QAccessibleWidget(label, role) {}
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<const QLabel *>(widget())->text();
        return QAccessibleWidget::text(t);
    }
    int childCount() const override { return 0; }
    QAccessibleInterface *child(int /*index*/) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface * /*child*/) const override { return -1; }
};

// A message box whose texts are also its own text. A reader that takes the
// box for what had the focus before it (one box opened as another closed)
// speaks neither its role nor its description, but still reads its text.
class AlertAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit AlertAccessible(QWidget *box) : QAccessibleWidget(box, QAccessible::AlertMessage) {}
    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    QString text(QAccessible::Text t) const override { return QAccessibleWidget::text(t); }
    QString text(int startOffset, int endOffset) const override
    {
        return All().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(All().size()); }
    void selection(int /*selectionIndex*/, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int /*startOffset*/, int /*endOffset*/) override {}
    void removeSelection(int /*selectionIndex*/) override {}
    void setSelection(int /*selectionIndex*/, int /*startOffset*/, int /*endOffset*/) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int /*position*/) override {}
    QRect characterRect(int /*offset*/) const override { return {}; }
    int offsetAtPoint(const QPoint & /*point*/) const override { return -1; }
    void scrollToSubstring(int /*startIndex*/, int /*endIndex*/) override {}
    QString attributes(int /*offset*/, int *startOffset, int *endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

private:
    QString All() const { return widget()->accessibleDescription(); }
};

} // namespace

void InstallAccessibility()
{
    static bool installed = false;
    if (!installed) {
        QAccessible::installFactory(Factory);
        installed = true;
    }
}

void Announce(QWidget *source, const QString &sentence)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent announcement(source, sentence);
    QAccessible::updateAccessibility(&announcement);
#else
    // Qt 6.4 has no announcement event; readers speak a notification as it
    // shows. This one has no size and takes neither clicks nor the focus.
    QWidget *parent = source->parentWidget();
    auto *note =
        parent->findChild<QWidget *>(QStringLiteral("Notification"), Qt::FindDirectChildrenOnly);
    if (note == nullptr) {
        note = new QWidget(parent);
        note->setObjectName(QStringLiteral("Notification"));
        note->setGeometry(QRect(source->pos(), QSize(0, 0)));
        note->setAttribute(Qt::WA_TransparentForMouseEvents);
        note->hide();
        Replace(new QAccessibleWidget(note, QAccessible::Notification));
    }
    note->hide();
    note->setAccessibleName(sentence);
    note->show();
#endif
}

void ReadAsStatusBar(QLabel *panel)
{
    Replace(new TextAccessible(panel, QAccessible::StatusBar));
}

void DescribeByTexts(QWidget *window, std::initializer_list<QLabel *> texts)
{
    QStringList description;
    for (QLabel *text : texts) {
        description << text->text();
        Replace(new TextAccessible(text, QAccessible::Paragraph));
    }
    window->setAccessibleDescription(description.join(QLatin1Char('\n')));
    QAccessibleInterface *made = QAccessible::queryAccessibleInterface(window);
    if (made != nullptr && made->role() == QAccessible::AlertMessage)
        Replace(new AlertAccessible(window));
}
