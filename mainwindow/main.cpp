#include "mainwindow/application.h"
#include "mainwindow/commandline.h"
#include "platform/fontcheck.h"
#include "platform/sessionbus.h"
#include "platform/threadwatch.h"
#include "platform/x11.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace {

// Qt needs a UTF-8 character set: it switches a C or POSIX locale (or none
// at all) to C.UTF-8 itself, with a four-line warning on every start. Asked
// for here, the switch is the same and silent.
void UseUtf8ForCLocale()
{
    const char *name = std::getenv("LC_ALL");
    const bool all = name != nullptr && *name != '\0';
    for (const char *next : {"LC_CTYPE", "LANG"})
        if (name == nullptr || *name == '\0')
            name = std::getenv(next);
    if (name != nullptr && *name != '\0' && std::strcmp(name, "C") != 0
        && std::strcmp(name, "POSIX") != 0)
        return;
    setenv(all ? "LC_ALL" : "LC_CTYPE", "C.UTF-8", 1);
}

} // namespace

int main(int argc, char *argv[])
{
    // --help, --version, --query and wrong arguments: answered here, with no display.
    if (const std::optional<int> code = RunCommandLine(argc, argv))
        return *code;
    UseUtf8ForCLocale();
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
    sessionbus::AvoidSilentBuses();
    EndWhenQtCannotStartThreads();
    // The program's name for the desktop; window captions stay as they are.
    QCoreApplication::setApplicationName(QStringLiteral("Duravari"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.ruvovaze.duravari"));
    QApplication app(argc, argv);
    ReportMissingFonts();
    display.reset();
    return RunApplication(app);
}
