// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

#include "widgets/mnemonics.h"

#include "widgets/forms.h"
#include "windowsystem/x11keyboard.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QKeySequence>

namespace {

// Clicks a form's button for Alt and a letter where the key pressed gives no Latin letter under
// the layout in use. A filter on the application sees the key press before its widget does, finds
// the form around that widget and matches the key's scan code, not its symbol, against the
// buttons' mnemonics. A click ends the event; otherwise it goes on as usual.
class MnemonicKeys : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        auto *form = qobject_cast<TForm *>(static_cast<QWidget *>(watched)->window());
        return form != nullptr && ClickMnemonicAtKey(form, static_cast<QKeyEvent *>(event));
    }
};

} // namespace

bool ClickMnemonicAtKey(const TForm *form, const QKeyEvent *event)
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
    // The letter is lower case: 'c' is 2 past 'a', which gives Alt+C, as mnemonic() makes of
    // "&Close".
    const QKeySequence wanted(Qt::ALT | Qt::Key(Qt::Key_A + (letter - 'a')));
    for (QAbstractButton *button : form->findChildren<QAbstractButton *>()) {
        // A dialog owned by the form is its child too, so the search also finds that dialog's
        // buttons; window() leaves them out.
        if (button->window() == form && button->isVisible() && button->isEnabled()
            && QKeySequence::mnemonic(button->text()) == wanted) {
            button->click();
            return true;
        }
    }
    return false;
}

void InstallMnemonicKeys()
{
    // Needs the application object to exist already; it owns the filter.
    QCoreApplication::instance()->installEventFilter(
        new MnemonicKeys(QCoreApplication::instance()));
}
