// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

// The executable: the command line answered in the terminal with nothing of
// Qt or X loaded, as quickly as any small tool; the windowed program is a
// library of the program's own (mainwindow/main.cpp), loaded only when a
// window is to open.

#include "query/commandline.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <optional>
#include <string>

namespace {

constexpr char WindowLibrary[] = "duravari-window.so";

// The folder of the executable, links resolved; ends in '/'. Without /proc,
// the one of the name it was started by, before any change of folder.
std::string ExecutableFolder(const char *startedAs)
{
    std::string path(4096, '\0');
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
    if (length > 0 && static_cast<std::size_t>(length) < path.size())
        path.resize(static_cast<std::size_t>(length));
    else
        path = startedAs != nullptr ? startedAs : "";
    return path.substr(0, path.rfind('/') + 1);
}

int RunWindowLibrary(int argc, char *argv[])
{
    // Beside the executable in the build tree (and nowhere else there is
    // one), in the program's own library folder once installed.
    const std::string folder = ExecutableFolder(argv[0]);
    void *library = nullptr;
    for (const std::string &file :
         {folder + WindowLibrary, folder + DURAVARI_PRIVATE_FROM_BIN + "/" + WindowLibrary}) {
        if (access(file.c_str(), F_OK) == 0) {
            // Lazy, as for a program's own libraries: RTLD_NOW would also bind
            // every call of libstdc++, libX11 and the rest at once, about 2,600
            // symbols more. The library itself is linked -z now and still binds
            // all of its own here.
            library = dlopen(file.c_str(), RTLD_LAZY | RTLD_LOCAL);
            break;
        }
    }
    using Entry = int (*)(int, char **);
    const auto run =
        library == nullptr ? nullptr : reinterpret_cast<Entry>(dlsym(library, "RunWindows"));
    if (run == nullptr) {
        const char *why = dlerror();
        std::fprintf(stderr, "duravari: cannot load its window library %s%s%s: %s\n",
                     folder.c_str(), DURAVARI_PRIVATE_FROM_BIN "/", WindowLibrary,
                     why != nullptr ? why : "not found");
        return 1;
    }
    return run(argc, argv);
}

} // namespace

int main(int argc, char *argv[])
{
    // The command line: --help, --version, --query and wrong arguments are
    // answered here, with no display.
    if (const std::optional<int> code = RunCommandLine(argc, argv))
        return *code;
    // The windows.
    return RunWindowLibrary(argc, argv);
}
