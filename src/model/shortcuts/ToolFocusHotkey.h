#pragma once
// One hotkey worth lighting while a tool of an application is in use: the combination as shown,
// what it does, what it acts on, and the key and modifiers that trigger it.

#include "model/keymodel/ActiveModifiers.h"
#include "model/shortcuts/MouseGestureContext.h"

#include <QString>

#include <optional>

namespace fingora {

struct ToolFocusHotkey {
    QString combo;
    QString label;
    MouseGestureContext context = MouseGestureContext::tool;
    // The key to light; none for pure mouse combinations.
    std::optional<QString> normalizedKey;
    std::optional<ActiveModifiers> modifiers;
    // A symbol name; none takes the context's symbol.
    std::optional<QString> symbolName;

    // Context, combo and label joined by "|" (for example "object|⌘J|Duplicate object").
    QString id() const;
    bool operator==(const ToolFocusHotkey &) const = default;
};

} // namespace fingora
