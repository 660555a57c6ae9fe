// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

#include "notices/memonotice.h"

#include "widgets/buttons.h"
#include "widgets/controls.h"

TMemoNotice::TMemoNotice(TForm *owner, const QString &caption, QSize clientSize)
    : TForm(caption, TBorderStyle::bsDialog, TPosition::poScreenCenter, clientSize, owner)
{
    SetFont(MakeFont(QStringLiteral("MS Sans Serif"), 11, true), rtl::clBlack);
}

void TMemoNotice::AddOKAndMemo(const QRect &okGeometry, const QRect &memoGeometry,
                               const QStringList &lines, bool memoReadOnly)
{
    OKBtn = new TBitBtn(Client(), "OKBtn", TBitBtnKind::bkOK, okGeometry);
    OKBtn->SetMargin(2);
    OKBtn->SetSpacing(-1);
    Memo1 = new TMemo(Client(), "Memo1", memoGeometry, rtl::clAqua, lines, memoReadOnly);
    // What a screen reader says when the window opens.
    setAccessibleDescription(Memo1->toPlainText());
    setTabOrder(OKBtn, Memo1);
    OKBtn->setFocus();
    connect(OKBtn, &TBitBtn::clicked, this, &TMemoNotice::OKBtnClick);
}

void TMemoNotice::OKBtnClick()
{
    close();
}
