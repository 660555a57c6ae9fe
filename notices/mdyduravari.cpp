/*
 * The notice for a missing month, date or year; the constructor passes text and memo place to
 * TFramedNotice.
 */
#include "notices/mdyduravari.h"

#include "notices/mdyduravaritext.h"

TmdyDuravari *mdyDuravari = nullptr;

namespace {
constexpr QRect MemoGeometry(64, 56, 185, 65);
} // namespace

TmdyDuravari::TmdyDuravari(TForm *owner) : TFramedNotice(owner, mdyDuravariText, MemoGeometry, true)
{
    setObjectName(QStringLiteral("mdyDuravari"));
}
