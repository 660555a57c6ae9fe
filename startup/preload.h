#pragma once

// Qt loads its platform plug-in (and the libraries that pulls in) on the
// main thread while the application is made, and initialises fontconfig
// (3 ms of reading its configuration and caches) when it first needs a
// font. Both can be done earlier on helper threads, while the main thread
// waits on the display's and the session bus's answers and makes the
// application: Qt then finds the plug-in loaded and fontconfig ready.

#include <string>

namespace preload {

// The platform Qt will most likely get, from the arguments and the
// environment alone, before any display is tried: "xcb", "wayland", or
// empty where that cannot be told (another platform, or no display named).
std::string LikelyPlatform(int argc, char **argv);

// That platform's plug-in file in Qt's plug-in folder; empty where there is
// none, or where the user points Qt at other plug-ins.
std::string PluginFile(const std::string &platform);

// Loads the plug-in file, and keeps it loaded. Any thread: it reads the
// environment and changes nothing in it.
void Load(const std::string &pluginFile);

// Initialises fontconfig, as Qt would. Any thread, as above.
void InitialiseFontconfig();

} // namespace preload
