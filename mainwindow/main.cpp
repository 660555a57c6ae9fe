#include "mainwindow/application.h"
#include "query/commandline.h"
#include "startup/displayprobe.h"
#include "startup/fontcheck.h"
#include "startup/sessionbus.h"
#include "startup/sessionmanager.h"
#include "startup/threadwatch.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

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

// What Qt reads from the environment when the application is made.
void SetUpEnvironment()
{
    UseUtf8ForCLocale();
    // Each clock tick repaints a 160 x 24 panel. Shared-memory images make
    // every repaint wait for a completion event: two more wakeups a second,
    // for no gain at this size.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", "1");
    // The program's name for the desktop; window captions stay as they are.
    QCoreApplication::setApplicationName(QStringLiteral("Duravari"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.ruvovaze.duravari"));
}

void Say(const std::string &line)
{
    std::fprintf(stderr, "duravari: %s\n", line.c_str());
}

// The display decides Qt's platform; false (after the line saying why) when
// there is none the program can run on.
bool ChoosePlatform(const display::Probe &probe)
{
    if (!probe.Failure().empty()) {
        Say(probe.Failure());
        return false;
    }
    if (!probe.Note().empty())
        Say(probe.Note());
    if (!probe.Platform().empty())
        qputenv("QT_QPA_PLATFORM", probe.Platform().c_str());
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    // The command line: --help, --version, --query and wrong arguments are
    // answered here, with no display.
    if (const std::optional<int> code = RunCommandLine(argc, argv))
        return *code;
    // The environment Qt reads.
    SetUpEnvironment();
    // The display, and with it Qt's platform and arguments.
    display::Probe probe(argc, argv);
    if (!ChoosePlatform(probe))
        return 1;
    // The session: what the application needs is checked before it is made,
    // what it has after. A bus that does not answer is left out, a thread Qt
    // cannot start ends the program with a line, and Qt connects to the
    // session manager while the application is made, with no handler of its
    // own for the connection's end. The accessibility bus the display names
    // is tried with the session bus.
    sessionbus::SetVariables(sessionbus::BusesToUse(probe.AccessibilityBus()));
    EndWhenQtCannotStartThreads();
    session::KeepRunningWithoutManager();
    // The application.
    display::ArgumentList qtArguments = probe.QtArguments();
    QApplication app(qtArguments.Count(), qtArguments.Values());
    probe.Close();
    ReportMissingFonts();
    // The windows, until the main one closes.
    const int code = RunApplication(app);
#if QT_VERSION < QT_VERSION_CHECK(6, 9, 0)
    // Qt's Wayland platform before 6.9 (seen with 6.4 and 6.8), destroyed,
    // can wait for ever for its event thread (blocked behind a read the main
    // thread prepared and never finished). The windows are gone and there is
    // nothing to keep: leave.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        std::fflush(nullptr);
        std::_Exit(code);
    }
#endif
    return code;
}
