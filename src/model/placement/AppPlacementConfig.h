#pragma once
// A fixed placement of the overlay for one application: an anchor of the application's window
// and an offset from it. The saved list is a JSON array; an entry missing a member, or with a
// member of the wrong type or an unknown anchor, is skipped and the others are kept.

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
    // None when the text is not a JSON array; `skipped` counts the entries left out.
    static std::optional<QList<AppPlacementConfig>> listFromJson(
        const QByteArray &json, int *skipped = nullptr);
    static QByteArray listToJson(const QList<AppPlacementConfig> &placements);

    bool operator==(const AppPlacementConfig &) const = default;
};

} // namespace fingora
