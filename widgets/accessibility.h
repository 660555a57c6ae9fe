#pragma once

// Gives the program's windows and bevels the roles a screen reader expects:
// a main window reads as a frame, a bevel as a separator. Labels, panels and
// pictures are Qt's own labels and need nothing.
void InstallAccessibility();
