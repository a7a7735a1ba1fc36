#pragma once
// A fixed placement of the overlay for one application: an anchor on the screen and an offset
// from it. The saved list is JSON; an entry missing any member makes the whole list unreadable.

#include "model/placement/PlacementAnchor.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace fingora {

struct AppPlacementConfig {
    QString appId;
    QString appName;
    PlacementAnchor anchor = PlacementAnchor::bottomCenter;
    double offsetX = 0;
    double offsetY = 0;

    QJsonObject toJson() const;
    // All five members are required, with their own types; the anchor must name a case.
    static std::optional<AppPlacementConfig> fromJson(const QJsonValue &json);
    static std::optional<QList<AppPlacementConfig>> listFromJson(const QByteArray &json);
    static QByteArray listToJson(const QList<AppPlacementConfig> &placements);

    bool operator==(const AppPlacementConfig &) const = default;
};

} // namespace fingora
