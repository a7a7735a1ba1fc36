#pragma once
// One tool of a known application that the tool-focus bar can switch to, with the hotkeys worth
// lighting while it is in use.

#include "model/shortcuts/ToolFocusHotkey.h"

#include <QList>
#include <QString>

namespace fingora {

struct ToolFocusMode {
    QString id; // unique within its profile
    QString title;
    QString symbolName;
    QString subtitle;
    QList<ToolFocusHotkey> hotkeys;

    bool operator==(const ToolFocusMode &) const = default;
};

} // namespace fingora
