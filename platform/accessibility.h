#pragma once

// Makes the pictures and panels of the program's windows known to assistive
// technology with a fitting role; plain Qt widgets would show as empty panes.
void InstallAccessibility();
