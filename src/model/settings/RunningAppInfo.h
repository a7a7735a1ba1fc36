#pragma once
// A running application as the settings offer it for adding to a list (the per-app placements,
// the applications the overlay hides in): its name and its id as the system reports it.

#include "platform/ports/RunningApplication.h"

#include <QList>
#include <QSet>
#include <QString>

#include <vector>

namespace fingora {

struct RunningAppInfo {
    QString name;
    QString appId;
    bool operator==(const RunningAppInfo &) const = default;

    // The applications that may be added: those with a name and an id, not the program itself
    // (`ownAppId`, any case; empty: none left out on that account), and whose lower-cased id or
    // name is not in `excluded` (lower-cased strings), sorted by lower-cased name keeping the
    // system's order among equals.
    static QList<RunningAppInfo> addable(const std::vector<RunningApplication> &running,
        const QSet<QString> &excluded, const QString &ownAppId);
};

} // namespace fingora
