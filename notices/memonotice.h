// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

#pragma once

#include "widgets/forms.h"

#include <QRect>
#include <QStringList>

class TBitBtn;
class TMemo;

// What the notices and the how-to window share: their text in an aqua memo,
// which a screen reader reads when the window opens, and an OK button that
// has the focus and closes the window.
class TMemoNotice : public TForm {
    Q_OBJECT
public:
    TBitBtn *OKBtn = nullptr;
    // Made at the window's first showing, or here if asked for before: a
    // text edit is most of what a hidden window costs at start-up, in time
    // and in the toolkit's code it pages in.
    TMemo *Memo1();

    void OKBtnClick();

protected:
    TMemoNotice(TForm *owner, const QString &caption, QSize clientSize);
    // After whatever lies beneath them.
    void AddOKAndMemo(const QRect &okGeometry, const QRect &memoGeometry, const QStringList &lines,
                      bool memoReadOnly);

private:
    TMemo *m_memo = nullptr;
    QRect m_memoGeometry;
    QStringList m_memoLines;
    bool m_memoReadOnly = true;
};
