// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

#pragma once

#include "widgets/forms.h"

class TBitBtn;
class TMemo;

// Tells that the year must be typed as digits. Unlike the other notices it
// is a resizable window at a place of its own, with a taskbar entry: its
// owner's, but not its child.
class TNoLettersForm : public TForm {
    Q_OBJECT
public:
    explicit TNoLettersForm(TForm *owner = nullptr);

    // Made at the window's first showing, or here if asked for before.
    TMemo *NoLettersMemo();
    TBitBtn *BitBtn1;

    void BitBtn1Click();

private:
    TMemo *m_memo = nullptr;
};

extern TNoLettersForm *NoLettersForm;
