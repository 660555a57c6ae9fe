#include "graphics.h"

#include <QApplication>
#include <QPalette>
#include <QPixmap>
#include <QStringList>

QColor ToQColor(TColor color)
{
    if (engine::IsSystemColor(color)) {
        const QPalette palette = QApplication::palette();
        switch (color) {
        case engine::clWindowText:
            return palette.color(QPalette::WindowText);
        case engine::clBtnFace:
        default:
            return palette.color(QPalette::Button);
        }
    }
    return {engine::RedOf(color), engine::GreenOf(color), engine::BlueOf(color)};
}

QFont MakeFont(const QString &family, int pixelHeight, bool bold)
{
    QFont font;
    // Metric look-alikes first, so that texts laid out in pixels still fit.
    font.setFamilies({family, QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                      QStringLiteral("DejaVu Sans"), QStringLiteral("Sans Serif")});
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

QPixmap ProgramIcon()
{
    QPixmap icon(QStringLiteral(":/platform/duravari.xpm"));
    return icon;
}
