#pragma once

class QApplication;

// The program's eight windows, each created once, main window first.
// CreateMainForm throws what the main window's creation throws (its timer).
void CreateMainForm();
void CreateNoticeForms(); // the other seven, in order; does nothing once they exist
void CreateForms();       // both of the above
void ReleaseForms();

// Start-up to end: creates the main window, shows it, creates the other
// windows right after its first frame, and runs until it closes. Returns
// the exit code: 0, or 1 when start-up failed (after the error report).
int RunApplication(QApplication &app);
