#include "model/settings/StartupSettings.h"

namespace fingora::StartupSettings {

void setShowInDock(Published<bool> &showInDock, Published<bool> &showInMenuBar, bool value)
{
    if (!value && !showInMenuBar())
        showInMenuBar = true;
    showInDock = value;
}

void setShowInMenuBar(Published<bool> &showInDock, Published<bool> &showInMenuBar, bool value)
{
    if (!value && !showInDock())
        showInDock = true;
    showInMenuBar = value;
}

} // namespace fingora::StartupSettings
