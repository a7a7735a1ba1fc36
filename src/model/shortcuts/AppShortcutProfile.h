#pragma once
// One known application's built-in, read-only shortcut catalog: how to recognise it, three
// colours for an application-tinted keyboard, its shortcut labels for every held-modifier set,
// and (for Affinity) its mouse gestures, single-key tools and tool-focus modes. The five
// profiles are built once, on first use, and never change.

#include "model/shortcuts/AppHotkeys.h"
#include "model/shortcuts/MouseGesture.h"
#include "model/shortcuts/ToolFocusMode.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>
#include <unordered_map>

namespace fingora {

struct AppShortcutProfile {
    enum class Behavior { popup, typing };
    using GestureTable = std::unordered_map<ActiveModifiers, QList<MouseGesture>>;

    QString id;
    QString displayName;
    // Lower-case fragments searched for in the application's id.
    QStringList bundleMatchers;
    // Lower-case names compared with the application's whole name.
    QStringList nameMatchers;
    Behavior behavior = Behavior::popup;
    QString panelHex;
    QString keyHex;
    QString accentHex;
    ShortcutTable shortcuts;
    GestureTable mouseGestures;
    std::unordered_map<ActiveModifiers, QString> dragGestures;
    // Canonical key name, pressed without modifiers -> id of the tool that key selects.
    QMap<QString, QString> toolShortcuts;
    QMap<QString, GestureTable> toolIdleOverrides;
    QList<ToolFocusMode> toolFocusModes; // in display order
    // The ids this application has on a Linux desktop, compared whole: its desktop-file id or
    // window class, or the executable name its windows carry under Wine.
    QStringList linuxIds;

    // The five profiles, in matching order.
    static const QList<AppShortcutProfile> &all();
    static const AppShortcutProfile &affinity();
    static const AppShortcutProfile &photoshop();
    static const AppShortcutProfile &davinciResolve();
    static const AppShortcutProfile &premierePro();
    static const AppShortcutProfile &notion();

    // The profile of a running application from its id and name: each profile in turn, its id
    // fragments, then its names, then its Linux ids; none when nothing matches.
    static std::optional<AppShortcutProfile> match(
        const std::optional<QString> &bundleId, const std::optional<QString> &name);

    // The first mode with this id; none for no id or an id no mode has.
    std::optional<ToolFocusMode> toolFocusMode(const std::optional<QString> &modeId) const;
    // The shortcuts as the keyboard draws them.
    AppHotkeys hotkeys() const { return AppHotkeys {id, shortcuts}; }

    bool operator==(const AppShortcutProfile &) const = default;
};

} // namespace fingora

