#pragma once

class QApplication;

// Creates the program's eight windows, once each, main window first.
// Throws what a window's creation throws, after releasing those made so far.
void CreateForms();
void ReleaseForms();

// Start-up to end: names the program, creates its windows, shows the main
// window and runs until it closes. Returns the exit code: 0, or 1 when
// start-up failed (after the error report).
int RunApplication(QApplication &app);
