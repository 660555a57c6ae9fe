// SPDX-FileCopyrightText: 2026 The Duravari developers
// SPDX-License-Identifier: MIT

#include "widgets/applicationhooks.h"

#include "widgets/accessibility.h"
#include "widgets/forms.h"
#include "widgets/graphics.h"
#include "widgets/mnemonics.h"

void InstallApplicationHooks()
{
    static bool installed = false; // a test calls it, then runs the program too
    if (installed)
        return;
    installed = true;
    UseClassicLook();
    InstallAccessibility();
    InstallMnemonicKeys();
    KeepFormsOnScreens();
}
