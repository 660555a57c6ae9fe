/*
 * Fills the shared framed layout with the thirty-day-month text and sets the object name that the
 * notice table looks for.
 */
#include "notices/ajsnduravari.h"

#include "notices/ajsnduravaritext.h"

TAJSNDuravari *AJSNDuravari = nullptr;

namespace {
constexpr QRect MemoGeometry(56, 48, 201, 73);
} // namespace

TAJSNDuravari::TAJSNDuravari(TForm *owner)
    : TFramedNotice(owner, AJSNDuravariText, MemoGeometry, false)
{
    setObjectName(QStringLiteral("AJSNDuravari"));
}
