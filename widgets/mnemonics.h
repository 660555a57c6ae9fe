// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

#pragma once

// Mnemonics by key position: Alt and a letter of a layout without Latin ones
// (a Cyrillic one alone, say) clicks the button whose mnemonic is the Latin
// letter a US keyboard has on that key, as if the keyboard had it.

class QKeyEvent;
class TForm;

// The button of this window the key is the mnemonic of, clicked; whether there was one.
bool ClickMnemonicAtKey(const TForm *form, const QKeyEvent *event);

// Has every key of the program's windows looked at so, before the focused
// control types it (the year field takes Alt and a letter as the letter).
void InstallMnemonicKeys();
