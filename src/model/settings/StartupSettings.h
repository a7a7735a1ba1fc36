#pragma once
// The startup section's two visibility switches, which never leave both the Dock icon and the
// tray icon off: switching one off while the other is off first switches the other on.

#include "runtime/Published.h"

namespace fingora::StartupSettings {

void setShowInDock(Published<bool> &showInDock, Published<bool> &showInMenuBar, bool value);
void setShowInMenuBar(Published<bool> &showInDock, Published<bool> &showInMenuBar, bool value);

} // namespace fingora::StartupSettings
