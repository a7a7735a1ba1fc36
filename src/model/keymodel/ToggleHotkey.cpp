#include "model/keymodel/ToggleHotkey.h"

namespace fingora::ToggleHotkeys {

QString label(ToggleHotkey hotkey)
{
    switch (hotkey) {
    case ToggleHotkey::ctrlOptCmdK:
        return QStringLiteral("Ctrl+Alt+Super+K");
    case ToggleHotkey::ctrlOptK:
        return QStringLiteral("Ctrl+Alt+K");
    case ToggleHotkey::ctrlOptCmdO:
        return QStringLiteral("Ctrl+Alt+Super+O");
    case ToggleHotkey::cmdShiftO:
        return QStringLiteral("Shift+Super+O");
    }
    return {};
}

QStringList keycaps(ToggleHotkey hotkey)
{
    return label(hotkey).split(QLatin1Char('+'));
}

QString keyName(ToggleHotkey hotkey)
{
    switch (hotkey) {
    case ToggleHotkey::ctrlOptCmdK:
    case ToggleHotkey::ctrlOptK:
        return QStringLiteral("K");
    case ToggleHotkey::ctrlOptCmdO:
    case ToggleHotkey::cmdShiftO:
        return QStringLiteral("O");
    }
    return {};
}

std::uint16_t keyCode(ToggleHotkey hotkey)
{
    return keyName(hotkey) == u"K" ? 40 : 31;
}

ActiveModifiers activeModifiers(ToggleHotkey hotkey)
{
    using M = ActiveModifiers;
    switch (hotkey) {
    case ToggleHotkey::ctrlOptCmdK:
    case ToggleHotkey::ctrlOptCmdO:
        return M {M::control, M::option, M::command};
    case ToggleHotkey::ctrlOptK:
        return M {M::control, M::option};
    case ToggleHotkey::cmdShiftO:
        return M {M::command, M::shift};
    }
    return {};
}

std::uint64_t modifierFlags(ToggleHotkey hotkey)
{
    switch (hotkey) {
    case ToggleHotkey::ctrlOptCmdK:
    case ToggleHotkey::ctrlOptCmdO:
        return 0x1C0000;
    case ToggleHotkey::ctrlOptK:
        return 0xC0000;
    case ToggleHotkey::cmdShiftO:
        return 0x120000;
    }
    return 0;
}

bool matches(ToggleHotkey hotkey, std::uint16_t code, std::uint64_t eventFlags)
{
    return code == keyCode(hotkey) && (eventFlags & chordFlagMask) == modifierFlags(hotkey);
}

} // namespace fingora::ToggleHotkeys
