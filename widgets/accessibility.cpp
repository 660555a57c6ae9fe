#include "widgets/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace {

QAccessibleInterface *Factory(const QString &className, QObject *object)
{
    if (className == QLatin1String("TForm")) { // a main window reads as a frame, not a dialog
        auto *form = static_cast<QWidget *>(object);
        return new QAccessibleWidget(form, form->windowType() == Qt::Window ? QAccessible::Window
                                                                            : QAccessible::Dialog);
    }
    if (className == QLatin1String("TBevel")) // a frame, nothing to read
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Separator);
    return nullptr;
}

} // namespace

void InstallAccessibility()
{
    static bool installed = false;
    if (!installed) {
        QAccessible::installFactory(Factory);
        installed = true;
    }
}
