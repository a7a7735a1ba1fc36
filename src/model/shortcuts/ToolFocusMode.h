#pragma once
// One tool of a known application that the tool-focus bar can switch to.

#include <QString>

namespace fingora {

struct ToolFocusMode {
    QString id; // unique within its profile
    QString title;
    QString symbolName;
    QString subtitle;

    bool operator==(const ToolFocusMode &) const = default;
};

} // namespace fingora
