// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

#pragma once

// Included by a test of the windows: before its QApplication is made, Qt's
// headless platform is chosen, unless another was asked for, so that the test
// runs alone as it does under ctest.

#include <QByteArray>
#include <QtGlobal>

inline void UseHeadlessPlatform()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}
Q_CONSTRUCTOR_FUNCTION(UseHeadlessPlatform)
