// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

#pragma once

// Without a font for Latin text every word is drawn as boxes, and nothing
// says why: says so on stderr in one line, with the package that brings the
// fonts the program is drawn for. Needs the application object.
void ReportMissingFonts();

// Initialises fontconfig as Qt would when it first needs a font: 3 ms of
// reading its configuration and caches, done on a helper thread while the
// main thread waits on the display and the bus and makes the application.
// Any thread: it reads the environment and changes nothing in it.
void InitialiseFontconfig();
