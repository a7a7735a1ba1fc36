#pragma once
// An application's own shortcut names: for each held modifier set, key name to the name of the
// shortcut that key performs in that application. Two values are equal when they belong to the
// same profile: a profile's table never changes, so comparing it would only cost time per key.

#include "model/keymodel/ActiveModifiers.h"

#include <QHash>
#include <QString>

#include <unordered_map>

namespace fingora {

using ShortcutTable = std::unordered_map<ActiveModifiers, QHash<QString, QString>>;

struct AppHotkeys {
    QString profileId;
    ShortcutTable table;

    bool operator==(const AppHotkeys &o) const { return profileId == o.profileId; }
};

} // namespace fingora
