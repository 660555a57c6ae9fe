#include "notices/yearduravari.h"

TYearDuravari *YearDuravari = nullptr;

namespace {
constexpr QRect MemoGeometry(48, 72, 209, 41);
} // namespace

TYearDuravari::TYearDuravari(TForm *owner)
    : TFramedNotice(owner, QStringLiteral("Year Out of Range"), MemoGeometry,
                    {
                        QStringLiteral("You must enter a year between"),
                        QStringLiteral("    1901 and 2099, inclusive."),
                    },
                    false)
{
    setObjectName(QStringLiteral("YearDuravari"));
}
