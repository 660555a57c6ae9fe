#pragma once

// Without a font for Latin text every word is drawn as boxes, and nothing
// says why: says so on stderr in one line, with the package that brings the
// fonts the program is drawn for. Needs the application object.
void ReportMissingFonts();
