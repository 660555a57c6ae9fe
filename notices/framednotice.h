#pragma once

#include "notices/memonotice.h"
#include "notices/noticetext.h"

class TBevel;

// The layout the four notices of a refused query share: an etched frame
// around the memo, and the OK button below.
class TFramedNotice : public TMemoNotice {
    Q_OBJECT
public:
    TBevel *Bevel1;

protected:
    TFramedNotice(TForm *owner, const NoticeText &text, const QRect &memoGeometry,
                  bool memoReadOnly);
};
