#include "notices/framednotice.h"

#include "widgets/controls.h"

namespace {
constexpr QSize ClientSize(317, 214);
constexpr QRect BevelGeometry(8, 8, 300, 161);
constexpr QRect OKBtnGeometry(112, 180, 77, 27);
} // namespace

TFramedNotice::TFramedNotice(TForm *owner, const NoticeText &text, const QRect &memoGeometry,
                             bool memoReadOnly)
    : TMemoNotice(owner, ToQString(text.Caption), ClientSize)
{
    Bevel1 = new TBevel(Client(), "Bevel1", BevelGeometry);
    AddOKAndMemo(OKBtnGeometry, memoGeometry, ToLines(text.Lines), memoReadOnly);
}
