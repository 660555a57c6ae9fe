// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

// Prints, one a line, what QApplication leaves of its arguments. With --list
// alone it prints the Qt options the program passes over instead, as
// "value NAME", "attached NAME" or "flag NAME".
#include "query/commandline.h"

#include <QApplication>

#include <cstdio>

namespace {
template <std::size_t N> void List(const char *kind, const std::string_view (&names)[N])
{
    for (const std::string_view name : names)
        std::printf("%s %.*s\n", kind, static_cast<int>(name.size()), name.data());
}
} // namespace

int main(int argc, char *argv[])
{
    if (argc == 2 && std::string_view(argv[1]) == "--list") {
        List("value", commandline::QtOptionsWithValue);
        List("attached", commandline::QtOptionsWithAttachedValue);
        List("flag", commandline::QtFlags);
        return 0;
    }
    const QApplication app(argc, argv);
    for (int i = 1; i < argc; ++i)
        std::printf("%s\n", argv[i]);
    return 0;
}
