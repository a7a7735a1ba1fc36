#pragma once
// One key press as every consumer sees it. Two events are the same press exactly when their ids
// are equal; the derived names are pure functions of the value.

#include "model/keymodel/KeyModifiers.h"
#include "runtime/Date.h"

#include <QString>
#include <QUuid>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace fingora {

struct KeyEvent {
    QUuid id;
    std::uint16_t keyCode = 0;
    QString characters; // at most four UTF-16 units; empty for modifier keys
    KeyModifiers modifiers;
    Date timestamp;
    bool isAutorepeat = false;

    // A new press with a fresh id.
    static KeyEvent make(std::uint16_t keyCode, QString characters, KeyModifiers modifiers,
                         Date timestamp, bool isAutorepeat = false);

    // The canonical key name that keys every per-key table.
    QString normalizedKey() const;
    // The short text shown for the pressed key.
    QString displayName() const;
    // The key's position name on the built-in Norwegian layout, or normalizedKey.
    QString physicalKey() const;

    // The position name of a key code on the built-in layout, when it has one.
    static std::optional<QString> physicalName(std::uint16_t keyCode);
    // The 50 (key code, position name) pairs in row order.
    static const std::vector<std::pair<std::uint16_t, QString>> &physicalKeysInRowOrder();

    bool operator==(const KeyEvent &other) const { return id == other.id; }
};

} // namespace fingora
