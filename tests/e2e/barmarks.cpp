// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

// What is drawn on a title bar in a screenshot: the runs of columns in a
// strip of the picture where some pixel differs from the strip's first
// column in its row (the bar's plain ground, which may shade from top to
// bottom but not across).
//   barmarks FILE.png X Y W H      prints "FIRST LAST" per run, in picture columns
#include <QImage>
#include <QStringList>

#include <cstdio>
#include <cstdlib>

int main(int argc, char *argv[])
{
    if (argc != 6) {
        std::fprintf(stderr, "usage: barmarks FILE.png X Y W H\n");
        return 2;
    }
    const QImage image =
        QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_RGB32);
    const int x = std::atoi(argv[2]);
    const int y = std::atoi(argv[3]);
    const int w = std::atoi(argv[4]);
    const int h = std::atoi(argv[5]);
    if (image.isNull() || w <= 0 || h <= 0 || !image.rect().contains(QRect(x, y, w, h))) {
        std::fprintf(stderr, "barmarks: no such strip in %s\n", argv[1]);
        return 1;
    }
    const auto differs = [&](int column) {
        for (int row = y; row < y + h; ++row) {
            const QRgb ground = image.pixel(x, row);
            const QRgb here = image.pixel(column, row);
            const int d = std::abs(qRed(here) - qRed(ground))
                          + std::abs(qGreen(here) - qGreen(ground))
                          + std::abs(qBlue(here) - qBlue(ground));
            if (d > 48) // more than a gradient's step or a dither
                return true;
        }
        return false;
    };
    int first = -1;
    for (int column = x; column <= x + w; ++column) {
        const bool on = column < x + w && differs(column);
        if (on && first < 0)
            first = column;
        else if (!on && first >= 0) {
            std::printf("%d %d\n", first, column - 1);
            first = -1;
        }
    }
    return 0;
}
