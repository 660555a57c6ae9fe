// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

#include "notices/nolettersform.h"

#include "notices/nolettersformtext.h"

#include "widgets/buttons.h"
#include "widgets/controls.h"

TNoLettersForm *NoLettersForm = nullptr;

namespace {
constexpr QPoint OuterPosition(273, 104); // from the corner of its owner's monitor
constexpr QSize OuterSize(264, 232);
constexpr QRect MemoGeometry(32, 8, 169, 129);
constexpr QRect BitBtn1Geometry(72, 144, 89, 33);
} // namespace

TNoLettersForm::TNoLettersForm(TForm *owner)
    : TForm(ToQString(NoLettersFormText.Caption), TBorderStyle::bsSizeable, TPosition::poDesigned,
            OuterSize, owner, OuterPosition)
{
    setObjectName(QStringLiteral("NoLettersForm"));
    SetFont(MakeFont(QStringLiteral("System"), 13), rtl::clWindowText);
    NoLettersMemo = new TMemo(Client(), "NoLettersMemo", MemoGeometry, rtl::clLime,
                              ToLines(NoLettersFormText.Lines), false);
    NoLettersMemo->SetWantReturns(false);
    NoLettersMemo->setEnabled(false);
    BitBtn1 = new TBitBtn(Client(), "BitBtn1", TBitBtnKind::bkOK, BitBtn1Geometry);
    // What a screen reader says when the window opens.
    setAccessibleDescription(NoLettersMemo->toPlainText());
    setTabOrder(NoLettersMemo, BitBtn1);
    BitBtn1->setFocus(); // the disabled memo cannot take it
    connect(BitBtn1, &TBitBtn::clicked, this, &TNoLettersForm::BitBtn1Click);
}

void TNoLettersForm::BitBtn1Click()
{
    close();
}
