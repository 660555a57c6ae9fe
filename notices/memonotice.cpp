// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

#include "notices/memonotice.h"

#include "widgets/buttons.h"
#include "widgets/controls.h"

// Gives the text notices their common font, OK button and memo. A subclass calls AddOKAndMemo in
// its constructor, which makes the button but only stores what the memo needs. Memo1 makes the
// memo from that at first need, be it the first showing or an earlier call.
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
    m_memoGeometry = memoGeometry;
    m_memoLines = lines;
    m_memoReadOnly = memoReadOnly;
    // Called for its effect alone; if the memo has been asked for before, this changes nothing.
    MakeAtFirstShowing([this] { Memo1(); });
    // What a screen reader says when the window opens: the memo's text.
    setAccessibleDescription(lines.join(QLatin1Char('\n')));
    OKBtn->setFocus();
    connect(OKBtn, &TBitBtn::clicked, this, &TMemoNotice::OKBtnClick);
}

// AddOKAndMemo must have run first: it sets the place and lines used here, and the OKBtn the tab
// order starts from. Later calls return the same memo.
TMemo *TMemoNotice::Memo1()
{
    if (m_memo == nullptr) {
        m_memo =
            new TMemo(Client(), "Memo1", m_memoGeometry, rtl::clAqua, m_memoLines, m_memoReadOnly);
        setTabOrder(OKBtn, m_memo);
    }
    return m_memo;
}

void TMemoNotice::OKBtnClick()
{
    close();
}
