#include "notices/mdyduravari.h"

TmdyDuravari *mdyDuravari = nullptr;

namespace {
constexpr QRect MemoGeometry(64, 56, 185, 65);
} // namespace

TmdyDuravari::TmdyDuravari(TForm *owner)
    : TFramedNotice(owner, QStringLiteral("You forgot something"), MemoGeometry,
                    {
                        QStringLiteral("You must first select a month, "),
                        QStringLiteral("a date, and enter a year"),
                        QStringLiteral("before you select the OK "),
                        QStringLiteral("button. "),
                    },
                    true)
{
    setObjectName(QStringLiteral("mdyDuravari"));
}
