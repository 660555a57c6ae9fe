#include "notices/framednotice.h"

#include "platform/buttons.h"
#include "platform/controls.h"

namespace {
constexpr QSize ClientSize(317, 214);
constexpr QRect BevelGeometry(8, 8, 300, 161);
constexpr QRect OKBtnGeometry(112, 180, 77, 27);
} // namespace

TFramedNotice::TFramedNotice(TForm *owner, const NoticeText &text, const QRect &memoGeometry,
                             bool memoReadOnly)
    : TForm(ToQString(text.Caption), TBorderStyle::bsDialog, TPosition::poScreenCenter, ClientSize,
            owner)
{
    SetFont(MakeFont(QStringLiteral("MS Sans Serif"), 11, true), rtl::clBlack);
    Bevel1 = new TBevel(Client(), "Bevel1", BevelGeometry);
    OKBtn = new TBitBtn(Client(), "OKBtn", TBitBtnKind::bkOK, OKBtnGeometry);
    OKBtn->SetMargin(2);
    OKBtn->SetSpacing(-1);
    Memo1 =
        new TMemo(Client(), "Memo1", memoGeometry, rtl::clAqua, ToLines(text.Lines), memoReadOnly);
    // What a screen reader says when the window opens.
    setAccessibleDescription(Memo1->toPlainText());
    setTabOrder(OKBtn, Memo1);
    OKBtn->setFocus();
    connect(OKBtn, &TBitBtn::clicked, this, &TFramedNotice::OKBtnClick);
}

void TFramedNotice::OKBtnClick()
{
    close();
}
