#include "mainwindow/application.h"
#include "mainwindow/commandline.h"

#include <QApplication>

#include <xcb/xcb.h>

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

bool IsOption(const char *arg, const char *name)
{
    return arg[0] == '-' && std::strcmp(arg + (arg[1] == '-' ? 2 : 1), name) == 0;
}

// Tries the X display the program would use. Without one Qt aborts with
// advice to reinstall, which helps nobody; this names what is missing.
class DisplayCheck {
public:
    DisplayCheck(int argc, char *argv[])
    {
        std::string name = qEnvironmentVariable("DISPLAY").toStdString();
        for (int i = 1; i + 1 < argc; ++i) {
            if (IsOption(argv[i], "platform"))
                return; // the user's choice, and Qt's to report
            if (IsOption(argv[i], "display"))
                name = argv[i + 1];
        }
        if (name.empty()) {
            m_missing = qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
                            ? "no display (neither DISPLAY nor WAYLAND_DISPLAY is set); it needs "
                              "an X11 or XWayland display"
                            : "no X display in this Wayland session (DISPLAY is not set); it "
                              "needs XWayland";
            return;
        }
        m_connection = xcb_connect(name.c_str(), nullptr);
        if (xcb_connection_has_error(m_connection) != 0)
            m_missing =
                "cannot open the X display \"" + name + "\"; it needs an X11 or XWayland display";
    }
    // Held until Qt has its own connection: an X server whose last client
    // leaves starts over, and would refuse Qt meanwhile.
    ~DisplayCheck() { xcb_disconnect(m_connection); }
    DisplayCheck(const DisplayCheck &) = delete;
    DisplayCheck &operator=(const DisplayCheck &) = delete;

    const std::string &Missing() const { return m_missing; }

private:
    xcb_connection_t *m_connection = nullptr;
    std::string m_missing;
};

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
    std::optional<DisplayCheck> display;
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
