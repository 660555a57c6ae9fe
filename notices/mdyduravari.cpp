#include "notices/mdyduravari.h"

#include "notices/mdyduravaritext.h"

TmdyDuravari *mdyDuravari = nullptr;

namespace {
constexpr QRect MemoGeometry(64, 56, 185, 65);
} // namespace

TmdyDuravari::TmdyDuravari() : TFramedNotice(mdyDuravariText, MemoGeometry, true)
{
    setObjectName(QStringLiteral("mdyDuravari"));
}
