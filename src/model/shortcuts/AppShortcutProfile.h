#pragma once
// One known application's shortcut catalog, as far as the settings state uses it: its tools and
// the single keys that switch the application to each of them.

#include "model/shortcuts/ToolFocusMode.h"

#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace fingora {

struct AppShortcutProfile {
    QString appId;
    QString keyHex;
    QString accentHex;
    QList<ToolFocusMode> toolFocusModes; // in display order
    QMap<QString, QString> toolShortcuts; // canonical key name -> tool-focus mode id

    // The first mode with this id; none for no id or an id no mode has.
    std::optional<ToolFocusMode> toolFocusMode(const std::optional<QString> &id) const
    {
        if (!id)
            return std::nullopt;
        for (const ToolFocusMode &m : toolFocusModes) {
            if (m.id == *id)
                return m;
        }
        return std::nullopt;
    }

    bool operator==(const AppShortcutProfile &) const = default;
};

} // namespace fingora
