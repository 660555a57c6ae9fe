// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

#pragma once

// Included by a test whose windows show dates and times: before its
// QApplication is made, the regional format is a fixed one, the same on
// every machine (German).

#include <QByteArray>
#include <QtGlobal>

inline void UseGermanFormats()
{
    qputenv("LC_ALL", "de_DE.UTF-8");
}
Q_CONSTRUCTOR_FUNCTION(UseGermanFormats)
