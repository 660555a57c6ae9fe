// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

#pragma once

// The program's windows by the short names the tests' tables give them,
// once CreateForms has made them.

#include "mainwindow/duravariform.h"
#include "notices/aboutbox.h"
#include "notices/framednotice.h"
#include "notices/nolettersform.h"
#include "notices/whatdoform.h"

#include <QString>

#include <map>

inline TForm *Window(const QString &name)
{
    const std::map<QString, TForm *> windows{
        {"main", DuravariForm}, {"about", AboutBox},          {"whatdo", WhatDoForm},
        {"mdy", mdyDuravari},   {"year", YearDuravari},       {"ajsn", AJSNDuravari},
        {"feb", FebDuravari},   {"noletters", NoLettersForm},
    };
    return windows.at(name);
}
