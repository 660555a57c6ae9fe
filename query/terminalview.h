// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <string>

// What the program prints in a terminal and the exit code it ends with.
struct TerminalOutput {
    int ExitCode = 0;
    std::string Out; // for stdout
    std::string Err; // for stderr
};

// The main window's date query with a terminal for its view: the verdict
// sentence on Out and exit code 0, or a refused query's notice (caption, then
// its text line by line) on Err and exit code 1. MonthIndex and DateIndex are
// list rows, -1 for none; YearText is what the year field would hold.
TerminalOutput AnswerInTerminal(std::int16_t MonthIndex, std::int16_t DateIndex,
                                std::string YearText);
