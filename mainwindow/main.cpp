// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

#include "mainwindow/main.h"

#include "mainwindow/application.h"
#include "startup/displayprobe.h"
#include "startup/fontcheck.h"
#include "startup/helperthread.h"
#include "startup/sessionbus.h"
#include "startup/sessionmanager.h"
#include "startup/threadwatch.h"

#include <QApplication>

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <utility>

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

// What Qt reads from the environment when the application is made, set
// before any other thread runs: a thread reading the environment while it
// changes can crash.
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

// The display decides Qt's platform (handed to Qt as an argument); false
// (after the line saying why) when there is none the program can run on.
bool ChoosePlatform(const display::Probe &probe)
{
    if (!probe.Failure().empty()) {
        Say(probe.Failure());
        return false;
    }
    if (!probe.Note().empty())
        Say(probe.Note());
    return true;
}

// The session bus tried on a helper thread while the main thread tries the
// display; then the accessibility bus the display names, once it is told.
class BusCheck {
public:
    BusCheck()
        : m_helper([this] { m_variables = sessionbus::BusesToUse([this] { return Heard(); }); })
    {
    }
    // Every way out tells, so that the helper never waits for ever.
    ~BusCheck() { Tell({}); }
    BusCheck(const BusCheck &) = delete;
    BusCheck &operator=(const BusCheck &) = delete;

    void Tell(std::string displayBus)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (m_told)
            return;
        m_told = true;
        m_displayBus = std::move(displayBus);
        m_tellings.notify_one();
    }
    // What to set, once the helper is done.
    const sessionbus::Variables &Wait()
    {
        Tell({});
        m_helper.Join();
        return m_variables;
    }

private:
    std::string Heard()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_tellings.wait(lock, [this] { return m_told; });
        return m_displayBus;
    }

    // A mutex and a condition, not a future: the thread checkers see these.
    std::mutex m_mutex;
    std::condition_variable m_tellings;
    bool m_told = false;
    std::string m_displayBus;
    sessionbus::Variables m_variables;
    HelperThread m_helper; // last: started after what it uses, joined before that goes
};

} // namespace

int RunWindows(int argc, char *argv[])
{
    // The environment Qt reads, settled before any other thread runs.
    SetUpEnvironment();
    EndWhenQtCannotStartThreads();
    // Ahead, on helper threads: the session bus, and fontconfig (until the
    // first font, past the application's making).
    BusCheck buses;
    HelperThread fontconfig(InitialiseFontconfig);
    // The display, and with it Qt's platform and arguments.
    display::Probe probe(argc, argv);
    buses.Tell(probe.AccessibilityBus());
    if (!ChoosePlatform(probe))
        return 1;
    // The session: what the application needs is checked before it is made,
    // what it has after. A bus that does not answer is left out (the
    // environment pointed away from it once no helper runs), a thread Qt
    // cannot start ends the program with a line, and Qt connects to the
    // session manager while the application is made, with no handler of its
    // own for the connection's end.
    //
    // The environment changes once more before the application runs: by the
    // bus variables set here, and where the desktop started the program with
    // startup notification, by Qt, which takes its token out while it makes
    // the application. No helper of ours reads the environment then.
    const sessionbus::Variables &variables = buses.Wait();
    if (variables.sessionBus || variables.accessibilityBus
        || qEnvironmentVariableIsSet("DESKTOP_STARTUP_ID")
        || qEnvironmentVariableIsSet("XDG_ACTIVATION_TOKEN"))
        fontconfig.Join();
    sessionbus::SetVariables(variables);
    session::KeepRunningWithoutManager();
    // The application.
    display::ArgumentList qtArguments = probe.QtArguments();
    QApplication app(qtArguments.Count(), qtArguments.Values());
    probe.Close();
    fontconfig.Join();
    ReportMissingFonts();
    // The windows, until the main one closes.
    const int code = RunApplication(app);
    // Qt's Wayland platform, destroyed, can wait for ever for its event
    // thread (blocked behind a read the main thread prepared and never
    // finished): seen with 6.4 and 6.8, and with 6.11 on a loaded machine.
    // The windows are gone and there is nothing to keep: leave.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        std::fflush(nullptr);
        std::_Exit(code);
    }
    return code;
}
