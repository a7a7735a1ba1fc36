#pragma once
// An application in which the overlay hides. Listed by its application id; two entries are
// equal only when id and name both match.

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace fingora {

class Workspace;

struct ExcludedApp {
    QString appId;
    QString appName;

    const QString &id() const { return appId; }
    // The installed application's own name when it can be found, else the stored name; a
    // trailing ".app" is dropped.
    QString displayName(const Workspace &workspace) const;

    QJsonObject toJson() const;
    // Both members are required strings; the id is read lower-cased.
    static std::optional<ExcludedApp> fromJson(const QJsonValue &json);
    // The saved list without its bad elements (counted in `skipped`); none when the text is
    // no JSON array.
    static std::optional<QList<ExcludedApp>> listFromJson(
        const QByteArray &json, int *skipped = nullptr);
    static QByteArray listToJson(const QList<ExcludedApp> &apps);

    bool operator==(const ExcludedApp &) const = default;
};

} // namespace fingora
