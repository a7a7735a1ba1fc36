#pragma once
// What each key does or types while modifiers are held: for each held-modifier set, key name to
// the short label drawn on that key. Built from a fixed table of the desktop's system-wide
// shortcuts (labels looked up in the language in effect when the table is built) and the
// characters the current layout types under Shift and Option.
//
// The shortcuts hang under the modifiers a Linux desktop uses: application shortcuts (copy,
// paste, new tab, ...) under Control, window-manager chords under Super (the command set) and
// Control+Alt; shortcuts of other desktops that have no counterpart here are left out.

#include "model/keymodel/ActiveModifiers.h"

#include <QHash>
#include <QString>

#include <map>

namespace fingora {

class KeyboardLayoutSource;

class HotkeyMapping {
public:
    using Labels = QHash<QString, QString>;
    using Mappings = std::map<ActiveModifiers, Labels>;

    HotkeyMapping(QString layoutName, QString layoutIdentifier, Mappings mappings);

    const QString &layoutName() const { return m_layoutName; }
    const QString &layoutIdentifier() const { return m_layoutIdentifier; }
    const Mappings &mappings() const { return m_mappings; }
    // The labels under a modifier set; none when the set has no table.
    const Labels *labels(ActiveModifiers modifiers) const;

    // The fixed shortcut table, keyed by the character of each shortcut (and the names of
    // named keys), built anew on each call in the language in effect; the
    // Control+Space label depends on whether several input sources are enabled.
    static Mappings actionMappings(const KeyboardLayoutSource &source);
    // The mapping for the current layout and input source: the application shortcuts sit on
    // the keys that type their characters in that layout.
    static HotkeyMapping forCurrentLayout(const KeyboardLayoutSource &source);

    // A copy in which `keyName` under `modifiers` shows `label` (the set is created when
    // missing, an existing label for the key replaced).
    HotkeyMapping adding(
        const QString &label, const QString &keyName, ActiveModifiers modifiers) const;

    bool operator==(const HotkeyMapping &) const = default;

private:
    QString m_layoutName;
    QString m_layoutIdentifier;
    Mappings m_mappings;
};

} // namespace fingora
