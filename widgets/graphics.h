// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

#pragma once

#include "rtl/colors.h"

#include <QColor>
#include <QFont>
#include <QPalette>

// The QColor of a window-system colour; system colours come from the
// application's palette, the classic one below.
QColor ToQColor(rtl::TColor color);

// The classic light colours of every role in every colour group: Qt's own
// default palette, whatever the desktop's theme or colour scheme.
QPalette ClassicPalette();

// The program keeps its classic look under any desktop theme: a dark
// palette would put the desktop's white text on the windows' own silver,
// aqua and lime, and some styles draw their own colours whatever the
// palette. Fusion honours it. Before the first window is made.
void UseClassicLook();

// A font by family name and character height in pixels. Families of the old
// desktop ("MS Sans Serif", "System") fall back to look-alikes where absent.
QFont MakeFont(const QString &family, int pixelHeight, bool bold = false);

class QIcon;
class QPixmap;

// A picture of the program's resources by name ("tick", "door", ...), at
// the screen's pixel density where a denser drawing exists.
QPixmap LoadPicture(const QString &name);

// The program's own 32 x 32 icon, as a picture and as a window icon.
QPixmap ProgramIcon();
QIcon ProgramWindowIcon();
