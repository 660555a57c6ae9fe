#include "application.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // Windows are placed at given screen positions, which a Wayland
    // compositor does not allow: run through XWayland there.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    // The program's name for the desktop; window captions stay as they are.
    QCoreApplication::setApplicationName(QStringLiteral("Duravari"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.ruvovaze.duravari"));
    QApplication app(argc, argv);
    return RunApplication(app);
}
