#pragma once

#include "notices/noticetext.h"
#include "platform/forms.h"

class TBevel;
class TBitBtn;
class TMemo;

// The layout the four notices of a refused query share: an etched frame,
// the message in an aqua memo, and an OK button below.
class TFramedNotice : public TForm {
    Q_OBJECT
public:
    TBevel *Bevel1;
    TBitBtn *OKBtn;
    TMemo *Memo1;

    void OKBtnClick();

protected:
    TFramedNotice(TForm *owner, const NoticeText &text, const QRect &memoGeometry,
                  bool memoReadOnly);
};
