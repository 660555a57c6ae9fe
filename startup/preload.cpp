/*
 * Guesses Qt's platform, turns the guess into a plug-in path and opens that file ahead of Qt. An
 * empty string means nothing to load at each stage, so a platform without a known plug-in passes
 * through PluginFile and Load without a dlopen.
 */
#include "startup/preload.h"

#include <QLibraryInfo>
#include <QString>

#include <fontconfig/fontconfig.h>

#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>
#include <vector>

namespace preload {

namespace {

bool Set(const char *name)
{
    const char *value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

} // namespace

std::string LikelyPlatform(int argc, char **argv)
{
    // Stops one short of the end, so argv[i + 1] exists; a trailing -platform is passed over.
    for (int i = 1; i + 1 < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "-platform" || arg == "--platform")
            return argv[i + 1];
    }
    if (const char *asked = std::getenv("QT_QPA_PLATFORM"); asked != nullptr && *asked != '\0') {
        const std::string_view first = asked;
        // "wayland;xcb" gives "wayland"; with no separator, npos makes substr take the whole text.
        return std::string(first.substr(0, first.find_first_of(":;")));
    }
    if (Set("DISPLAY"))
        return "xcb";
    if (Set("WAYLAND_DISPLAY") || Set("WAYLAND_SOCKET"))
        return "wayland";
    return {};
}

std::string PluginFile(const std::string &platform)
{
    // Qt looks in these first; what it finds there is its business.
    if (Set("QT_PLUGIN_PATH") || Set("QT_QPA_PLATFORM_PLUGIN_PATH"))
        return {};
    std::vector<const char *> names;
    if (platform == "xcb")
        names = {"libqxcb.so"};
    else if (platform == "wayland")
        names = {"libqwayland.so", "libqwayland-generic.so"}; // the latter up to Qt 6.8
    const std::string folder =
        QLibraryInfo::path(QLibraryInfo::PluginsPath).toStdString() + "/platforms/";
    // For other platforms the list is empty, and so is the result.
    for (const char *name : names)
        if (access((folder + name).c_str(), R_OK) == 0)
            return folder + name;
    return {};
}

// The handle is dropped without dlclose, which keeps the library loaded; a failed dlopen is
// ignored.
void Load(const std::string &pluginFile)
{
    // As Qt's plug-in loader opens it, so that its own dlopen finds it done.
    if (!pluginFile.empty())
        dlopen(pluginFile.c_str(), RTLD_LAZY | RTLD_LOCAL);
}

void InitialiseFontconfig()
{
    FcInit();
}

} // namespace preload
