// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

#include "notices/whatdoform.h"

TWhatDoForm *WhatDoForm = nullptr;

namespace {
constexpr QSize ClientSize(361, 289);
constexpr QRect OKBtnGeometry(136, 244, 77, 27);
// As wide as the client area. It ends at 233, which leaves 11 pixels above the button at 244.
constexpr QRect MemoGeometry(0, 0, 361, 233);
} // namespace

TWhatDoForm::TWhatDoForm(TForm *owner)
    : TMemoNotice(owner, QStringLiteral("What do I do?"), ClientSize)
{
    setObjectName(QStringLiteral("WhatDoForm"));
    // Each string is one row and an empty QString a blank one. The final true makes the memo
    // read-only, so its text can still be selected.
    AddOKAndMemo(
        OKBtnGeometry, MemoGeometry,
        {
            QStringLiteral("To find the day of the week for either a past or future date: "),
            QString(),
            QStringLiteral("1) Select a month in the \"Month\" list box by highlighting"),
            QStringLiteral("the appropriate month with the mouse."),
            QString(),
            QStringLiteral("2) Select a date from the \"Date\" list box by highlighting"),
            QStringLiteral("the appropriate date with the mouse."),
            QString(),
            QStringLiteral("3) Enter the year in the \"Enter a Year between 1901 and "),
            QStringLiteral("2099\" text box."),
            QString(),
            QStringLiteral("4) Click the OK button. The answer will appear near the "),
            QStringLiteral("bottom of the form."),
            QString(),
            QStringLiteral("To exit Duravari:"),
            QStringLiteral("Click the \"Close\" button."),
            QString(),
        },
        true);
}
