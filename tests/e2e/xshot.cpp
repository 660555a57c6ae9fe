// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

// Grabs an X screen, for end-to-end checks and the README's pictures.
//   xshot FILE.png                 the whole screen
//   xshot FILE.png X Y W H         a rectangle of it
//   xshot --pixel X Y              prints the colour there as #rrggbb
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTextStream>

#include <cstdio>

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    // No session bus, whatever the test's: a bus that is silent or launched
    // on demand would hold up the grab (Qt 6.8 asks the desktop portal for
    // its colour scheme at start), and the session manager is the program's.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/dev/null/no-session-bus");
    qunsetenv("SESSION_MANAGER");
    qputenv("NO_AT_BRIDGE", "1");
    QGuiApplication app(argc, argv);
    const QStringList args = QGuiApplication::arguments();
    QScreen *screen = QGuiApplication::primaryScreen();
    if (screen == nullptr || args.size() < 2)
        return 2;
    if (args.at(1) == QLatin1String("--pixel") && args.size() == 4) {
        const QImage image =
            screen->grabWindow(0, args.at(2).toInt(), args.at(3).toInt(), 1, 1).toImage();
        std::printf("%s\n", qPrintable(image.pixelColor(0, 0).name()));
        return 0;
    }
    QPixmap shot = args.size() == 6 ? screen->grabWindow(0, args.at(2).toInt(), args.at(3).toInt(),
                                                         args.at(4).toInt(), args.at(5).toInt())
                                    : screen->grabWindow(0);
    return shot.save(args.at(1), "PNG") ? 0 : 1;
}
