#include "mainwindow/application.h"
#include "platform/x11.h"

#include <QApplication>

#include <cstdio>
#include <optional>

int main(int argc, char *argv[])
{
    // Windows are placed at given screen positions, which a Wayland
    // compositor does not allow: run through XWayland there.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    std::optional<x11::DisplayProbe> display;
    if (qgetenv("QT_QPA_PLATFORM") == "xcb") {
        display.emplace(argc, argv);
        if (!display->Missing().empty()) {
            std::fprintf(stderr, "duravari: %s\n", display->Missing().c_str());
            return 1;
        }
    }
    // Each clock tick repaints a 160 x 24 panel. Shared-memory images make
    // every repaint wait for a completion event: two more wakeups a second,
    // for no gain at this size.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", "1");
    // The program's name for the desktop; window captions stay as they are.
    QCoreApplication::setApplicationName(QStringLiteral("Duravari"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.ruvovaze.duravari"));
    QApplication app(argc, argv);
    display.reset();
    return RunApplication(app);
}
