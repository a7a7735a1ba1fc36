#pragma once
// One tool shortcut of an application profile: the key combination, the tool's name, what it
// acts on, and the key and modifiers that trigger it.

#include "model/keymodel/ActiveModifiers.h"
#include "model/shortcuts/MouseGestureContext.h"

#include <QString>

#include <optional>

namespace fingora {

struct ToolFocusHotkey {
    QString combo;
    // The tool's name.
    QString label;
    MouseGestureContext context = MouseGestureContext::tool;
    std::optional<QString> normalizedKey;
    std::optional<ActiveModifiers> modifiers;
    // A symbol name; none takes the context's symbol.
    std::optional<QString> symbolName;

    bool operator==(const ToolFocusHotkey &) const = default;
};

} // namespace fingora
