// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

#pragma once

// The windowed program, from the start-up checks to the main window's close;
// returns the exit code. The program's window library exports it for the
// executable, which loads that library only when a window is to open.
extern "C" __attribute__((visibility("default"))) int RunWindows(int argc, char *argv[]);
