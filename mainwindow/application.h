// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

#pragma once

class QApplication;

// The program's eight windows, each created once, in this order: the main
// window, then the seven it owns: AboutBox, WhatDoForm, mdyDuravari,
// YearDuravari, AJSNDuravari, FebDuravari, NoLettersForm, which it hands to
// the main window to show. Throws what the main window's creation throws (its
// timer), and then none of them exists.
void CreateForms();
// Deletes the main window, which takes the others with it; every name is
// then nullptr.
void ReleaseForms();

// Start-up to end: creates the windows, shows the main one and runs until it
// closes. Returns the exit code: 0, or 1 when start-up failed (after the
// error report).
int RunApplication(QApplication &app);
