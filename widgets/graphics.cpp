// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

#include "widgets/graphics.h"

#include "widgets/picturedata.h"

#include <QApplication>
#include <QFontDatabase>
#include <QIcon>
#include <QImage>
#include <QPalette>
#include <QPixmap>
#include <QStringList>
#include <QStyle>
#include <QStyleFactory>

#include <algorithm>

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

namespace {

struct RoleColors {
    QPalette::ColorRole role;
    QRgb active;
    QRgb inactive;
    QRgb disabled;
};

// Qt's default palette (the same in Qt 6.4, 6.8 and 6.11), as every window
// showed it under the desktop's default theme.
constexpr RoleColors ClassicColors[] = {
    RoleColors{QPalette::WindowText, 0xff000000, 0xff000000, 0xffbebebe},
    RoleColors{QPalette::Button, 0xffefefef, 0xffefefef, 0xffefefef},
    RoleColors{QPalette::Light, 0xffffffff, 0xffffffff, 0xffffffff},
    RoleColors{QPalette::Midlight, 0xffcacaca, 0xffcacaca, 0xffcacaca},
    RoleColors{QPalette::Dark, 0xff9f9f9f, 0xff9f9f9f, 0xffbebebe},
    RoleColors{QPalette::Mid, 0xffb8b8b8, 0xffb8b8b8, 0xffb8b8b8},
    RoleColors{QPalette::Text, 0xff000000, 0xff000000, 0xffbebebe},
    RoleColors{QPalette::BrightText, 0xffffffff, 0xffffffff, 0xffffffff},
    RoleColors{QPalette::ButtonText, 0xff000000, 0xff000000, 0xffbebebe},
    RoleColors{QPalette::Base, 0xffffffff, 0xffffffff, 0xffefefef},
    RoleColors{QPalette::Window, 0xffefefef, 0xffefefef, 0xffefefef},
    RoleColors{QPalette::Shadow, 0xff767676, 0xff767676, 0xffb1b1b1},
    RoleColors{QPalette::Highlight, 0xff308cc6, 0xff308cc6, 0xff919191},
    RoleColors{QPalette::HighlightedText, 0xffffffff, 0xffffffff, 0xffffffff},
    RoleColors{QPalette::Link, 0xff0000ff, 0xff0000ff, 0xff0000ff},
    RoleColors{QPalette::LinkVisited, 0xffff00ff, 0xffff00ff, 0xffff00ff},
    RoleColors{QPalette::AlternateBase, 0xfff7f7f7, 0xfff7f7f7, 0xfff7f7f7},
    RoleColors{QPalette::NoRole, 0xff000000, 0xff000000, 0xff000000},
    RoleColors{QPalette::ToolTipBase, 0xffffffdc, 0xffffffdc, 0xffffffdc},
    RoleColors{QPalette::ToolTipText, 0xff000000, 0xff000000, 0xff000000},
    RoleColors{QPalette::PlaceholderText, 0x80000000, 0x80000000, 0x80000000},
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    // A role of its own from Qt 6.6 on, which desktops set to their accent.
    RoleColors{QPalette::Accent, 0xff308cc6, 0xff308cc6, 0xff919191},
#endif
};

} // namespace

QPalette ClassicPalette()
{
    QPalette palette;
    for (const RoleColors &c : ClassicColors) {
        palette.setColor(QPalette::Active, c.role, QColor::fromRgba(c.active));
        palette.setColor(QPalette::Inactive, c.role, QColor::fromRgba(c.inactive));
        palette.setColor(QPalette::Disabled, c.role, QColor::fromRgba(c.disabled));
    }
    return palette;
}

void UseClassicLook()
{
    // Qt's own Fusion, not a proxy of it (qt6ct's), which draws as it likes.
    if (qstrcmp(QApplication::style()->metaObject()->className(), "QFusionStyle") != 0)
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // Every role set: none is taken from the desktop's palette, now or when
    // its theme changes while the program runs.
    QApplication::setPalette(ClassicPalette());
}

QFont MakeFont(const QString &family, int pixelHeight, bool bold)
{
    // Families with Arial's metrics first (Liberation Sans, Arimo), then
    // Helvetica's, which are nearly the same (Nimbus Sans, FreeSans), so that
    // texts laid out in pixels still fit; wider and taller ones (DejaVu,
    // Noto) only where none of these is installed.
    const QStringList wanted{family,
                             QStringLiteral("Liberation Sans"),
                             QStringLiteral("Arimo"),
                             QStringLiteral("Arial"),
                             QStringLiteral("Nimbus Sans"),
                             QStringLiteral("Helvetica"),
                             QStringLiteral("FreeSans"),
                             QStringLiteral("DejaVu Sans"),
                             QStringLiteral("Sans Serif")};
    // Only the families installed here. Qt would take the same one, the first
    // installed, but only after asking fontconfig for substitutes of each
    // missing one ("MS Sans Serif", "System"): a few milliseconds at start-up.
    // A family that more than one foundry makes is listed once for each, as
    // "Nimbus Sans [URW ]": the family is the name before the bracket.
    static const QStringList installed = [] {
        QStringList names = QFontDatabase::families();
        for (QString &name : names)
            name = name.section(QStringLiteral(" ["), 0, 0);
        return names;
    }();
    // The first of them alone: Qt's fallbacks for a glyph it lacks are
    // fontconfig's, asked for when such a glyph is first drawn; with further
    // families named, Qt sorts every installed font for each font it loads,
    // 1 ms at start-up for the windows' two.
    const auto first = std::find_if(wanted.cbegin(), wanted.cend(), [](const QString &name) {
        return installed.contains(name, Qt::CaseInsensitive);
    });
    QFont font;
    font.setFamilies(first == wanted.cend() ? wanted : QStringList{*first});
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
