#include "model/shortcuts/AppShortcutModifiers.h"

#include "model/shortcuts/AppShortcutProfile.h"

namespace fingora {

ActiveModifiers AppShortcutModifiers::onLinux(ActiveModifiers written)
{
    ActiveModifiers held = written;
    held.remove(ActiveModifiers::command);
    held.remove(ActiveModifiers::control);
    if (written.contains(ActiveModifiers::command))
        held.insert(ActiveModifiers::control);
    if (written.contains(ActiveModifiers::control))
        held.insert(ActiveModifiers::command);
    return held;
}

AppHotkeys AppShortcutModifiers::linuxHotkeys(const AppShortcutProfile &profile)
{
    AppHotkeys hotkeys {profile.id, {}};
    for (const auto &[modifiers, labels] : profile.shortcuts)
        hotkeys.table[onLinux(modifiers)] = labels;
    return hotkeys;
}

AppKeyboardSkin AppShortcutModifiers::skin(
    const AppShortcutProfile &profile, std::shared_ptr<const QImage> icon)
{
    const Color key = Color::fromHex(profile.keyHex).value_or(Color::gray(0.32));
    return AppKeyboardSkin {profile.id, Color::fromHex(profile.panelHex).value_or(Color::gray(0.12)),
        key, Color::fromHex(profile.accentHex).value_or(Color(0.0, 0.48, 1.0)),
        key.readableText(), std::move(icon)};
}

} // namespace fingora
