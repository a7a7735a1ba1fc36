#pragma once
// One key of the on-screen keyboard as the row tables list it.

#include "model/renderer/KeyStyle.h"

#include <QString>

#include <optional>

namespace fingora {

struct KeyDef {
    // The legend printed on the key.
    QString label;
    // Width in key units (1 = a letter key).
    double width = 1;
    // The canonical name key events carry ("A", "SHIFT_L", "RETURN", "F5"); none for a key that
    // no event names.
    std::optional<QString> normalizedKey;
    // A home-row key (and the space bar).
    bool isHome = false;
    // A symbol name drawn instead of the label.
    std::optional<QString> icon;
    KeyStyle style = KeyStyle::normal;

    // The name every per-key lookup uses: the canonical name, else the label.
    QString lookupName() const { return normalizedKey ? *normalizedKey : label; }

    bool operator==(const KeyDef &) const = default;
};

} // namespace fingora
