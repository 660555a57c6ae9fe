#include "widgets/graphics.h"

#include "widgets/picturedata.h"

#include <QApplication>
#include <QFontDatabase>
#include <QIcon>
#include <QImage>
#include <QPalette>
#include <QPixmap>
#include <QStringList>

QColor ToQColor(rtl::TColor color)
{
    if (rtl::IsSystemColor(color)) {
        const QPalette palette = QApplication::palette();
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
    // Metric look-alikes first, so that texts laid out in pixels still fit.
    const QStringList wanted{family, QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                             QStringLiteral("DejaVu Sans"), QStringLiteral("Sans Serif")};
    // Only the families installed here. Qt would take the same one, the first
    // installed, but only after asking fontconfig for substitutes of each
    // missing one ("MS Sans Serif", "System"): a few milliseconds at start-up.
    static const QStringList installed = QFontDatabase::families();
    QStringList families;
    for (const QString &name : wanted) {
        if (installed.contains(name, Qt::CaseInsensitive))
            families << name;
    }
    QFont font;
    font.setFamilies(families.isEmpty() ? wanted : families);
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

namespace {

// The built-in picture of that name; a null pixmap if there is none.
QPixmap BuiltInPicture(const QString &name)
{
    for (int i = 0; i < PictureCount; ++i) {
        const PictureData &p = Pictures[i];
        if (name == QLatin1String(p.name)) {
            const QImage image(reinterpret_cast<const uchar *>(p.pixels), p.width, p.height,
                               qsizetype(sizeof(std::uint32_t)) * p.width,
                               QImage::Format_ARGB32_Premultiplied);
            return QPixmap::fromImage(image); // a copy: the table stays read-only
        }
    }
    return {};
}

} // namespace

QPixmap LoadPicture(const QString &name)
{
    // On a high-density screen the picture drawn at twice the size, if any.
    if (qApp != nullptr && qApp->devicePixelRatio() > 1.0) {
        QPixmap sharp = BuiltInPicture(name + QStringLiteral("@2x"));
        if (!sharp.isNull()) {
            sharp.setDevicePixelRatio(2.0);
            return sharp;
        }
    }
    return BuiltInPicture(name);
}

QPixmap ProgramIcon()
{
    return LoadPicture(QStringLiteral("duravari"));
}

QIcon ProgramWindowIcon()
{
    QIcon icon;
    icon.addPixmap(BuiltInPicture(QStringLiteral("duravari")));
    icon.addPixmap(BuiltInPicture(QStringLiteral("duravari@2x")));
    return icon;
}
