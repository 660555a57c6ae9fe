// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

// Converts one of the program's XPM drawings to PNG: topng IN.xpm OUT.png
#include <QImage>

int main(int argc, char *argv[])
{
    if (argc != 3)
        return 2;
    const QImage image(QString::fromLocal8Bit(argv[1]));
    return !image.isNull() && image.save(QString::fromLocal8Bit(argv[2]), "PNG") ? 0 : 1;
}
