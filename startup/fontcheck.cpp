// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

#include "startup/fontcheck.h"

#include "widgets/graphics.h"

#include <QFontInfo>

#include <fontconfig/fontconfig.h>

#include <cstdio>

void ReportMissingFonts()
{
    // The windows' own font (the application's, from MakeFont), which their
    // first text loads anyway. Qt always lists its generic families, so the
    // list of families cannot tell; a font that matched nothing has no family.
    if (!QFontInfo(MakeFont(QStringLiteral("System"), 13)).family().isEmpty())
        return;
    std::fprintf(stderr,
                 "duravari: no font is installed, so texts show as boxes; install the package "
                 "%s\n",
                 DURAVARI_FONT_PACKAGE);
}

void InitialiseFontconfig()
{
    FcInit();
}
