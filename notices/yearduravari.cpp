/*
 * The notice for a year out of range; the constructor passes text and memo place to TFramedNotice.
 */
#include "notices/yearduravari.h"

#include "notices/yearduravaritext.h"

TYearDuravari *YearDuravari = nullptr;

namespace {
constexpr QRect MemoGeometry(48, 72, 209, 41);
} // namespace

TYearDuravari::TYearDuravari(TForm *owner)
    : TFramedNotice(owner, YearDuravariText, MemoGeometry, false)
{
    setObjectName(QStringLiteral("YearDuravari"));
}
