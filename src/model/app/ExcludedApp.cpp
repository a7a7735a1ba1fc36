#include "model/app/ExcludedApp.h"

#include "platform/ports/Workspace.h"

#include <QJsonDocument>

namespace fingora {

QString ExcludedApp::displayName(const Workspace &workspace) const
{
    QString name = workspace.applicationDisplayName(appId).value_or(appName);
    if (name.endsWith(QLatin1String(".app")))
        name.chop(4);
    return name;
}

QJsonObject ExcludedApp::toJson() const
{
    return QJsonObject{{QStringLiteral("appId"), appId}, {QStringLiteral("appName"), appName}};
}

std::optional<ExcludedApp> ExcludedApp::fromJson(const QJsonValue &json)
{
    if (!json.isObject())
        return std::nullopt;
    const QJsonObject o = json.toObject();
    const QJsonValue id = o.value(QStringLiteral("appId"));
    const QJsonValue name = o.value(QStringLiteral("appName"));
    if (!id.isString() || !name.isString())
        return std::nullopt;
    // Ids compare without regard to case; stored lists of older versions may hold any case.
    return ExcludedApp{id.toString().toLower(), name.toString()};
}

std::optional<QList<ExcludedApp>> ExcludedApp::listFromJson(const QByteArray &json, int *skipped)
{
    if (skipped)
        *skipped = 0;
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !doc.isArray())
        return std::nullopt;
    QList<ExcludedApp> apps;
    for (const QJsonValue &v : doc.array()) {
        if (auto app = fromJson(v))
            apps << *app;
        else if (skipped)
            ++*skipped;
    }
    return apps;
}

QByteArray ExcludedApp::listToJson(const QList<ExcludedApp> &apps)
{
    QJsonArray array;
    for (const ExcludedApp &a : apps)
        array.append(a.toJson());
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

} // namespace fingora
