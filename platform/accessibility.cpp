#include "platform/accessibility.h"

#include "platform/controls.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

// A panel reads as its caption (the clock's time, say).
class PanelAccessible : public QAccessibleWidget {
public:
    explicit PanelAccessible(TPanel *panel) : QAccessibleWidget(panel, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return static_cast<const TPanel *>(widget())->Caption();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface *Factory(const QString &className, QObject *object)
{
    if (className == QLatin1String("TForm")) { // a main window reads as a frame, not a dialog
        auto *form = static_cast<QWidget *>(object);
        return new QAccessibleWidget(form, form->windowType() == Qt::Window ? QAccessible::Window
                                                                            : QAccessible::Dialog);
    }
    if (className == QLatin1String("TPanel"))
        return new PanelAccessible(static_cast<TPanel *>(object));
    if (className == QLatin1String("TImage"))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Graphic);
    if (className == QLatin1String("TBevel")) // an etched frame, nothing to read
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
