/*
 * Fills the shared framed layout with the February text under the object name that the notice
 * table looks for.
 */
#include "notices/febduravari.h"

#include "notices/febduravaritext.h"

TFebDuravari *FebDuravari = nullptr;

namespace {
constexpr QRect MemoGeometry(56, 40, 201, 105);
} // namespace

TFebDuravari::TFebDuravari(TForm *owner)
    : TFramedNotice(owner, FebDuravariText, MemoGeometry, false)
{
    setObjectName(QStringLiteral("FebDuravari"));
}
