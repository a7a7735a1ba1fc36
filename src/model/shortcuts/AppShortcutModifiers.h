#pragma once
// A profile's shortcuts as a Linux keyboard reaches them. The catalog writes them with the
// Command key; the Linux builds and Wine put those on Control, while the chords written with
// Control move to Super (the command set here), as the desktop's own shortcuts do.

#include "model/keymodel/ActiveModifiers.h"
#include "model/shortcuts/AppHotkeys.h"
#include "model/shortcuts/AppKeyboardSkin.h"

#include <QImage>

#include <memory>

namespace fingora {

struct AppShortcutProfile;

namespace AppShortcutModifiers {
// Command and Control swapped; the other modifiers as they are.
ActiveModifiers onLinux(ActiveModifiers written);
// The profile's shortcut table keyed by the modifiers held on Linux.
AppHotkeys linuxHotkeys(const AppShortcutProfile &profile);
// The tinted look: the profile's panel, key and accent colours, labels readable on the keys,
// and the application's icon (or none).
AppKeyboardSkin skin(const AppShortcutProfile &profile, std::shared_ptr<const QImage> icon);
} // namespace AppShortcutModifiers

} // namespace fingora
