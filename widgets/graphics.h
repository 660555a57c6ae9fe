#pragma once

#include "rtl/colors.h"

#include <QColor>
#include <QFont>

// The QColor of a window-system colour; system colours come from the
// desktop palette.
QColor ToQColor(rtl::TColor color);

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
