// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

// Writes the program's XPM drawings as C++ tables of pixels, which the
// program shows without decoding anything: topixels OUT.cpp IN.xpm...
// A picture is named by its file's base name ("tick", "tick@2x").
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTextStream>

int main(int argc, char *argv[])
{
    if (argc < 3)
        return 2;
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return 1;
    QTextStream out(&file);
    out << "// Made by topixels from widgets/pictures; do not edit.\n"
           "#include \"widgets/picturedata.h\"\n\n"
           "namespace {\n";
    QStringList entries;
    for (int i = 2; i < argc; ++i) {
        const QString path = QString::fromLocal8Bit(argv[i]);
        const QImage image = QImage(path).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        if (image.isNull())
            return 1;
        const QString id = QStringLiteral("p%1").arg(i - 2);
        out << "constexpr std::uint32_t " << id << "[] = {";
        for (int y = 0; y < image.height(); ++y) {
            const auto *row = reinterpret_cast<const quint32 *>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x)
                out << (x % 8 == 0 ? "\n    " : " ") << "0x" << QString::number(row[x], 16) << "u,";
        }
        out << "\n};\n";
        entries << QStringLiteral("    {\"%1\", %2, %3, %4},\n")
                       .arg(QFileInfo(path).completeBaseName())
                       .arg(image.width())
                       .arg(image.height())
                       .arg(id);
    }
    out << "} // namespace\n\n"
           "const PictureData Pictures[] = {\n"
        << entries.join(QString()) << "};\nconst int PictureCount = " << entries.size() << ";\n";
    return out.status() == QTextStream::Ok ? 0 : 1;
}
