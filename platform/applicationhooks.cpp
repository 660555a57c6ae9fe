#include "platform/applicationhooks.h"

#include "platform/accessibility.h"
#include "platform/forms.h"
#include "platform/mnemonics.h"

void InstallApplicationHooks()
{
    static bool installed = false; // a test calls it, then runs the program too
    if (installed)
        return;
    installed = true;
    InstallAccessibility();
    InstallMnemonicKeys();
    KeepFormsOnScreens();
}
