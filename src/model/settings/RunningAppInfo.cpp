#include "model/settings/RunningAppInfo.h"

#include <algorithm>

namespace fingora {

QList<RunningAppInfo> RunningAppInfo::addable(const std::vector<RunningApplication> &running,
    const QSet<QString> &excluded, const QString &ownAppId)
{
    const QString own = ownAppId.toLower();
    QList<RunningAppInfo> apps;
    for (const RunningApplication &app : running) {
        if (app.localizedName.isEmpty() || app.appId.isEmpty())
            continue;
        const QString id = app.appId.toLower();
        if ((!own.isEmpty() && id == own) || excluded.contains(id)
            || excluded.contains(app.localizedName.toLower()))
            continue;
        apps.append({app.localizedName, app.appId});
    }
    std::stable_sort(apps.begin(), apps.end(), [](const RunningAppInfo &a, const RunningAppInfo &b) {
        return a.name.toLower() < b.name.toLower();
    });
    return apps;
}

} // namespace fingora
