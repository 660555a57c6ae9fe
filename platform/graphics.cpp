/*
 * Resolves the program's colours, fonts and pictures into Qt objects. System colours are looked up
 * in the application's palette at each call, and pictures come from Qt resources, where a picture
 * may have a second file marked "@2x".
 */
#include "platform/graphics.h"

#include <QApplication>
#include <QIcon>
#include <QPalette>
#include <QPixmap>
#include <QStringList>

QColor ToQColor(rtl::TColor color)
{
    if (rtl::IsSystemColor(color)) {
        const QPalette palette = QApplication::palette();
        // Only the window text has an entry of its own; every other system colour falls to the
        // button colour.
        switch (color) {
        case rtl::clWindowText:
            return palette.color(QPalette::WindowText);
        case rtl::clBtnFace:
        default:
            return palette.color(QPalette::Button);
        }
    }
    return {rtl::RedOf(color), rtl::GreenOf(color), rtl::BlueOf(color)};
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

QPixmap LoadPicture(const QString &name)
{
    // On a high-density screen the picture drawn at twice the size, if any.
    if (qApp != nullptr && qApp->devicePixelRatio() > 1.0) {
        QPixmap sharp(QStringLiteral(":/platform/%1@2x.png").arg(name));
        if (!sharp.isNull()) {
            // Without the ratio the picture would be laid out at double size: 64 pixels at 2.0
            // cover 32 logical ones.
            sharp.setDevicePixelRatio(2.0);
            return sharp;
        }
    }
    QPixmap picture(QStringLiteral(":/platform/%1.png").arg(name));
    // Null when the resource does not exist.
    return picture;
}

QPixmap ProgramIcon()
{
    return LoadPicture(QStringLiteral("duravari"));
}

QIcon ProgramWindowIcon()
{
    QIcon icon;
    icon.addFile(QStringLiteral(":/platform/duravari.png"), QSize(32, 32));
    icon.addFile(QStringLiteral(":/platform/duravari@2x.png"), QSize(64, 64));
    return icon;
}
