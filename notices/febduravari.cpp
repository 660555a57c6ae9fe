#include "notices/febduravari.h"

TFebDuravari *FebDuravari = nullptr;

namespace {
constexpr QRect MemoGeometry(56, 40, 201, 105);
} // namespace

TFebDuravari::TFebDuravari(TForm *owner)
    : TFramedNotice(owner, QStringLiteral("February is a short month"), MemoGeometry,
                    {
                        QStringLiteral("February only has 28 days per"),
                        QStringLiteral("month, except on leap years"),
                        QStringLiteral("when it has 29. Leap years are"),
                        QStringLiteral("those evenly divisible by four"),
                        QStringLiteral("(no remainder); however, years "),
                        QStringLiteral("ending in hundreds are leap"),
                        QStringLiteral("years only if divisible by 400."),
                    },
                    false)
{
    setObjectName(QStringLiteral("FebDuravari"));
}
