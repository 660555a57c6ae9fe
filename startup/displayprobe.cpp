// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

#include "startup/displayprobe.h"

#include <QByteArray>
#include <QDir>
#include <QLibraryInfo>
#include <QString>
#include <QStringList>

#include <xcb/xcb.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <utility>

namespace display {

namespace {

// Settles which platform Qt is to use, tries the display behind it, and builds the argument list
// that carries the choice. The constructor reads the command line and the environment, then goes
// through ChooseForUser or ChooseAsked to TryX and TryWayland. Those two return an empty string
// for success and otherwise the reason, which ends up in m_failure or m_note. An X connection
// stays in m_connection while its screens are read, and until Close. QtArguments only adds what
// the constructor has left in m_visual and m_platform.
bool IsOption(const char *arg, const char *name)
{
    return arg[0] == '-' && std::strcmp(arg + (arg[1] == '-' ? 2 : 1), name) == 0;
}

std::string Environment(const char *name)
{
    return qEnvironmentVariable(name).toStdString();
}

std::string Quoted(const std::string &text)
{
    return '"' + text + '"';
}

// What runs meanwhile on the standard error stream, as text: libxcb writes
// there the reason an X server gives for a refusal.
template <typename Run> std::string StandardErrorOf(Run run)
{
    // Descriptor 2 belongs to the whole process, so what other threads write during run is caught
    // as well.
    int ends[2];
    const int saved = dup(STDERR_FILENO);
    // Non-blocking, because nothing reads until run has returned: a full pipe must not stall the
    // writer, nor an empty one the reader.
    if (saved < 0 || pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
        if (saved >= 0)
            close(saved);
        // Run must happen even without a pipe, since its effect is what the caller needs; only the
        // text is lost.
        run();
        return {};
    }
    dup2(ends[1], STDERR_FILENO);
    close(ends[1]);
    run();
    // This also closes the last write end held here, so the reading below ends after the buffered
    // text.
    dup2(saved, STDERR_FILENO);
    close(saved);
    std::string text;
    char buffer[512];
    for (ssize_t n = 0; (n = read(ends[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    close(ends[0]);
    // The text goes inside a one-line message, in brackets: "No protocol specified\n" becomes "No
    // protocol specified".
    std::replace(text.begin(), text.end(), '\n', ' ');
    while (!text.empty() && (text.back() == ' ' || text.back() == '.'))
        text.pop_back();
    return text;
}

std::string AuthorityFile()
{
    const std::string file = Environment("XAUTHORITY");
    if (!file.empty())
        return "the authority file is " + Quoted(file) + " (XAUTHORITY)";
    const std::string home = Environment("HOME");
    if (home.empty())
        return "there is no authority file (neither XAUTHORITY nor HOME is set)";
    return "the authority file is " + Quoted(home + "/.Xauthority")
           + " (the default: XAUTHORITY is not set)";
}

bool WaylandPlatformInstalled()
{
    QStringList folders = qEnvironmentVariable("QT_PLUGIN_PATH").split(u':', Qt::SkipEmptyParts);
    folders.append(QLibraryInfo::path(QLibraryInfo::PluginsPath));
    // libqwayland-generic.so and libqwayland-egl.so, or one for both.
    const QStringList plugins{QStringLiteral("libqwayland*.so")};
    return std::any_of(folders.cbegin(), folders.cend(), [&](const QString &folder) {
        return !QDir(folder + QLatin1String("/platforms"))
                    .entryList(plugins, QDir::Files)
                    .isEmpty();
    });
}

constexpr char OnWayland[] = "running on Wayland, where the compositor places the windows";

} // namespace

bool Paintable(const Visual &visual)
{
    constexpr int depths[] = {15, 16, 24, 30, 32};
    return visual.trueColor
           && std::find(std::begin(depths), std::end(depths), visual.depth) != std::end(depths);
}

VisualChoice ChooseVisual(const Visual &defaultVisual, const std::vector<Visual> &offered)
{
    // Visual 0 stands for keeping the default; CheckVisual then sets no -visual argument.
    if (Paintable(defaultVisual))
        return {true, 0};
    // Depth is the outer loop, so a 24-bit visual wins even when a 32-bit one is offered before
    // it.
    for (const int depth : {24, 32})
        for (const Visual &v : offered)
            if (v.depth == depth && v.trueColor)
                return {true, v.id};
    return {};
}

// The pointers go into m_texts, not the moved-from parameter, and hold only while those strings
// stay unchanged. The closing nullptr follows the argv convention and is not in m_count.
ArgumentList::ArgumentList(std::vector<std::string> texts)
    : m_texts(std::move(texts)), m_count(static_cast<int>(m_texts.size()))
{
    for (std::string &text : m_texts)
        m_values.push_back(text.data());
    m_values.push_back(nullptr);
}

Probe::Probe(int argc, char **argv) : m_arguments(argv, argv + argc)
{
    std::string xName = Environment("DISPLAY");
    // An option in last place has no value and is passed over. With several -display options the
    // last one counts, and any of them overrides DISPLAY.
    for (int i = 1; i + 1 < argc; ++i) {
        if (IsOption(argv[i], "platform"))
            return; // the user's choice, and Qt's to report
        if (IsOption(argv[i], "display"))
            xName = argv[i + 1];
    }
    const QStringList asked =
        qEnvironmentVariable("QT_QPA_PLATFORM").split(u';', Qt::SkipEmptyParts);
    if (asked.isEmpty())
        ChooseForUser(xName);
    else
        ChooseAsked(asked, xName);
}

// Once an X display is named, a failure there is final: Wayland is not tried in its place.
// m_platform is set even when the attempt failed, so m_failure is what tells the outcome.
void Probe::ChooseForUser(const std::string &xName)
{
    // Windows are placed where the program means them, which a Wayland
    // compositor does not allow: XWayland first, where there is one.
    if (!xName.empty()) {
        m_failure = TryX(xName);
        m_platform = "xcb";
    } else if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
               || !qEnvironmentVariableIsEmpty("WAYLAND_SOCKET")) {
        m_failure = TryWayland();
        if (!m_failure.empty())
            m_failure += ", and there is no X display (DISPLAY is not set)";
        m_note = std::string("no X display (DISPLAY is not set): ") + OnWayland;
        m_platform = "wayland";
    } else {
        m_failure = "no display (neither DISPLAY nor WAYLAND_DISPLAY is set); it needs an X11 "
                    "or Wayland display";
    }
}

void Probe::ChooseAsked(const QStringList &asked, const std::string &xName)
{
    // The whole list is checked before anything is opened: "xcb;offscreen" returns here with no
    // connection made and the choice left to Qt. The part after a colon is ignored for the
    // comparison.
    for (const QString &entry : asked) {
        const QString name = entry.section(u':', 0, 0);
        if (name != u"xcb" && !name.startsWith(u"wayland"))
            return; // a platform of Qt's own choosing: offscreen, vnc, ...
    }
    // The first of the user's platforms that starts; X11 where none does.
    std::string firstProblem;
    std::string problems;
    bool xTried = false;
    for (const QString &entry : asked) {
        const bool x = entry.section(u':', 0, 0) == u"xcb";
        xTried = xTried || x;
        const std::string problem = x ? TryX(xName) : TryWayland();
        if (problem.empty()) {
            // The entry is kept whole, so parameters after the colon still reach Qt.
            m_platform = entry.toStdString();
            const std::string where =
                x ? "running on the X display " + Quoted(xName) + " instead" : OnWayland;
            // The user's own first choice goes without a word.
            if (!firstProblem.empty())
                m_note = firstProblem.append(": ").append(where);
            return;
        }
        if (firstProblem.empty())
            firstProblem = problem;
        problems += (problems.empty() ? "" : ", and ") + problem;
    }
    // X11 is the last resort only if the list did not name it, which avoids a second attempt and
    // the same reason twice in m_failure.
    if (!xTried) {
        const std::string problem = TryX(xName);
        if (problem.empty()) {
            m_platform = "xcb";
            m_note = firstProblem + ": running on the X display " + Quoted(xName) + " instead";
            return;
        }
        problems += ", and " + problem;
    }
    m_failure = problems;
}

Probe::~Probe()
{
    Close();
}

void Probe::Close()
{
    // Needed after a failed xcb_connect too, which returns an object to be released rather than
    // null. Resetting the pointer makes repeated calls harmless.
    if (m_connection != nullptr)
        xcb_disconnect(m_connection);
    m_connection = nullptr;
}

ArgumentList Probe::QtArguments() const
{
    std::vector<std::string> texts = m_arguments;
    // Right after the program name, which must therefore be present. CheckVisual leaves m_visual
    // alone if the user gave a -visual, so the two don't compete.
    if (!m_visual.empty())
        texts.insert(texts.begin() + 1, {"-visual", m_visual});
    // An argument, not QT_QPA_PLATFORM: the environment stays as it was
    // while helper threads read it. Qt takes the last -platform given.
    if (!m_platform.empty())
        texts.insert(texts.end(), {"-platform", m_platform});
    return ArgumentList(std::move(texts));
}

std::string Probe::TryX(const std::string &name)
{
    if (name.empty())
        return "there is no X display (DISPLAY is not set)";
    // A display that opened but had no usable visual leaves its connection behind; a further
    // attempt must end it first.
    Close();
    int screen = 0;
    // A server that refuses says why, and libxcb writes that to the
    // terminal: kept for the program's own line.
    const std::string refusal =
        StandardErrorOf([&] { m_connection = xcb_connect(name.c_str(), &screen); });
    if (xcb_connection_has_error(m_connection) == 0) {
        ReadAccessibilityBus(screen);
        return CheckVisual(screen);
    }
    Close();
    if (refusal.empty())
        return "cannot open the X display " + Quoted(name);
    // The part "uthori" matches "Authorization" as well as "authorised". These words point to the
    // authority file, so the message names the one in force.
    const QString why = QString::fromStdString(refusal);
    if (why.contains(u"uthori", Qt::CaseInsensitive) || why.contains(u"cookie", Qt::CaseInsensitive)
        || why.contains(u"protocol", Qt::CaseInsensitive))
        return "the X display " + Quoted(name) + " refused authorization (" + refusal + "); "
               + AuthorityFile();
    return "the X display " + Quoted(name) + " refused the connection (" + refusal + ")";
}

// Connects only to see whether a compositor answers, and closes the socket at once; Qt makes its
// own connection later.
std::string Probe::TryWayland() const
{
    if (!qEnvironmentVariableIsEmpty("WAYLAND_SOCKET"))
        return {}; // a connection handed down, Qt's alone to use
    std::string name = Environment("WAYLAND_DISPLAY");
    if (name.empty())
        name = "wayland-0"; // as libwayland looks for it
    const std::string cannot = "cannot connect to the Wayland display " + Quoted(name);
    std::string path = name;
    // An absolute name is the path itself; "wayland-0" with the folder /run/user/1000 becomes
    // /run/user/1000/wayland-0.
    if (name.front() != '/') {
        const std::string folder = Environment("XDG_RUNTIME_DIR");
        if (folder.empty())
            return cannot + " (XDG_RUNTIME_DIR is not set)";
        path = folder + '/' + name;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Equal length is refused too, as the terminating zero needs the last byte; the zeroed
    // structure supplies it.
    if (path.size() >= sizeof address.sun_path)
        return cannot + " (its path is too long)";
    std::copy(path.begin(), path.end(), address.sun_path);
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0)
        return cannot + " (" + std::strerror(errno) + ")";
    const int connected =
        ::connect(socket, reinterpret_cast<const sockaddr *>(&address), sizeof address);
    // Saved first, because close may change errno.
    const int error = errno;
    close(socket);
    if (connected != 0)
        return cannot + " (" + std::strerror(error) + ")";
    if (!WaylandPlatformInstalled())
        return "Qt's Wayland platform is not installed (Debian: qt6-wayland)";
    return {};
}

// Returns nullptr if the display has fewer screens than number asks for. The result points into
// the connection's setup data, so it must not be used after Close.
const xcb_screen_t *Probe::Screen(int number) const
{
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
    for (; screens.rem > 0 && number > 0; --number)
        xcb_screen_next(&screens);
    return screens.rem > 0 ? screens.data : nullptr;
}

void Probe::ReadAccessibilityBus(int screenNumber)
{
    // Drops what an earlier attempt may have read, so the address belongs to the display now open.
    m_accessibilityBus.clear();
    if (!qEnvironmentVariableIsEmpty("AT_SPI_BUS_ADDRESS"))
        return; // Qt takes that one, and reads no other
    const xcb_screen_t *screen = Screen(screenNumber);
    if (screen == nullptr)
        return;
    static constexpr char name[] = "AT_SPI_BUS";
    // The 1 asks for an existing atom only: the server answers XCB_ATOM_NONE instead of creating
    // it. The length leaves out the terminating zero.
    xcb_intern_atom_reply_t *atom = xcb_intern_atom_reply(
        m_connection, xcb_intern_atom(m_connection, 1, sizeof name - 1, name), nullptr);
    if (atom == nullptr)
        return;
    const xcb_atom_t id = atom->atom;
    std::free(atom);
    if (id == XCB_ATOM_NONE)
        return; // no service has named one on this display
    // The length is counted in units of four bytes, so up to 4096 bytes are read.
    xcb_get_property_reply_t *property = xcb_get_property_reply(
        m_connection, xcb_get_property(m_connection, 0, screen->root, id, XCB_ATOM_STRING, 0, 1024),
        nullptr);
    if (property == nullptr)
        return;
    // A property that is not set comes back with format 0 and leaves the address empty. The value
    // lies inside the reply, so it is copied before the free.
    if (property->format == 8)
        m_accessibilityBus.assign(
            static_cast<const char *>(xcb_get_property_value(property)),
            static_cast<std::size_t>(xcb_get_property_value_length(property)));
    std::free(property);
}

std::string Probe::CheckVisual(int screenNumber)
{
    for (std::size_t i = 1; i < m_arguments.size(); ++i)
        if (IsOption(m_arguments[i].c_str(), "visual"))
            return {}; // chosen by the user
    const xcb_screen_t *screen = Screen(screenNumber);
    if (screen == nullptr)
        return {}; // Qt's to report
    Visual defaultVisual;
    std::vector<Visual> offered;
    // Visuals are listed under their depth and don't carry it themselves, hence the nested loops.
    // DirectColor counts as true colour here.
    for (auto depths = xcb_screen_allowed_depths_iterator(screen); depths.rem > 0;
         xcb_depth_next(&depths)) {
        for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem > 0;
             xcb_visualtype_next(&visuals)) {
            const Visual v{visuals.data->visual_id, depths.data->depth,
                           visuals.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR
                               || visuals.data->_class == XCB_VISUAL_CLASS_DIRECT_COLOR};
            offered.push_back(v);
            if (v.id == screen->root_visual)
                defaultVisual = v;
        }
    }
    const VisualChoice choice = ChooseVisual(defaultVisual, offered);
    if (!choice.usable)
        return "the X display's default visual is " + std::to_string(defaultVisual.depth)
               + " bits deep and it offers no colour visual of 24 or 32 bits; it needs one of "
                 "15, 16, 24 or 32 bits";
    if (choice.visual != 0) {
        // An id of 33 becomes "0x21"; a 32-bit id takes at most ten characters and the zero, so 16
        // are enough.
        char id[16];
        std::snprintf(id, sizeof id, "0x%x", choice.visual);
        m_visual = id;
    }
    return {};
}

} // namespace display
