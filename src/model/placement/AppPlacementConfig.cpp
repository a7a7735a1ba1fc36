#include "model/placement/AppPlacementConfig.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace fingora {

QJsonObject AppPlacementConfig::toJson() const
{
    return QJsonObject {
        {QStringLiteral("appId"), appId},
        {QStringLiteral("appName"), appName},
        {QStringLiteral("anchor"), PlacementAnchors::rawValue(anchor)},
        {QStringLiteral("offsetX"), offsetX},
        {QStringLiteral("offsetY"), offsetY},
    };
}

std::optional<AppPlacementConfig> AppPlacementConfig::fromJson(const QJsonValue &json)
{
    if (!json.isObject())
        return std::nullopt;
    const QJsonObject o = json.toObject();
    const QJsonValue id = o.value(QStringLiteral("appId"));
    const QJsonValue name = o.value(QStringLiteral("appName"));
    const QJsonValue anchor = o.value(QStringLiteral("anchor"));
    const QJsonValue x = o.value(QStringLiteral("offsetX"));
    const QJsonValue y = o.value(QStringLiteral("offsetY"));
    if (!id.isString() || !name.isString() || !anchor.isString() || !x.isDouble() || !y.isDouble())
        return std::nullopt;
    const auto a = PlacementAnchors::fromRaw(anchor.toString());
    if (!a)
        return std::nullopt;
    return AppPlacementConfig {id.toString(), name.toString(), *a, x.toDouble(), y.toDouble()};
}

std::optional<QList<AppPlacementConfig>> AppPlacementConfig::listFromJson(
    const QByteArray &json, int *skipped)
{
    if (skipped)
        *skipped = 0;
    QJsonParseError error {};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !doc.isArray())
        return std::nullopt;
    QList<AppPlacementConfig> list;
    for (const QJsonValue &v : doc.array()) {
        if (auto p = fromJson(v))
            list << *p;
        else if (skipped)
            ++*skipped;
    }
    return list;
}

QByteArray AppPlacementConfig::listToJson(const QList<AppPlacementConfig> &placements)
{
    QJsonArray array;
    for (const AppPlacementConfig &p : placements)
        array.append(p.toJson());
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

} // namespace fingora
