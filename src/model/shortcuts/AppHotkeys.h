#pragma once
// An application's own shortcut names: for each held modifier set, key name to the name of the
// shortcut that key performs in that application.

#include "model/keymodel/ActiveModifiers.h"

#include <QHash>
#include <QString>

#include <unordered_map>

namespace fingora {

struct AppHotkeys {
    QString profileId;
    std::unordered_map<ActiveModifiers, QHash<QString, QString>> table;

    bool operator==(const AppHotkeys &) const = default;
};

} // namespace fingora
