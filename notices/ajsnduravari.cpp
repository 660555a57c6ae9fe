#include "notices/ajsnduravari.h"

TAJSNDuravari *AJSNDuravari = nullptr;

namespace {
constexpr QRect MemoGeometry(56, 48, 201, 73);
} // namespace

TAJSNDuravari::TAJSNDuravari(TForm *owner)
    : TFramedNotice(owner, QStringLiteral("Some months have only 30 days"), MemoGeometry,
                    {
                        QStringLiteral("April, June, September and "),
                        QStringLiteral("November have only 30 days"),
                        QStringLiteral("each. Enter a value between"),
                        QStringLiteral("1 and 30, inclusive, for these "),
                        QStringLiteral("months."),
                    },
                    false)
{
    setObjectName(QStringLiteral("AJSNDuravari"));
}
