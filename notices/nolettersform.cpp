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
    BitBtn1 = new TBitBtn(Client(), "BitBtn1", TBitBtnKind::bkOK, BitBtn1Geometry);
    MakeAtFirstShowing([this] { NoLettersMemo(); });
    // What a screen reader says when the window opens: the memo's text.
    setAccessibleDescription(ToLines(NoLettersFormText.Lines).join(QLatin1Char('\n')));
    BitBtn1->setFocus(); // the disabled memo cannot take it
    connect(BitBtn1, &TBitBtn::clicked, this, &TNoLettersForm::BitBtn1Click);
}

TMemo *TNoLettersForm::NoLettersMemo()
{
    if (m_memo == nullptr) {
        m_memo = new TMemo(Client(), "NoLettersMemo", MemoGeometry, rtl::clLime,
                           ToLines(NoLettersFormText.Lines), false);
        m_memo->SetWantReturns(false);
        m_memo->setEnabled(false);
        setTabOrder(m_memo, BitBtn1);
    }
    return m_memo;
}

void TNoLettersForm::BitBtn1Click()
{
    close();
}
