#include "model/tour/OnboardingJourney.h"

#include "platform/ports/SettingsStore.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace fingora {

QByteArray OnboardingJourney::Progress::toJson() const
{
    QJsonObject o;
    o.insert(QStringLiteral("page"), static_cast<int>(page));
    o.insert(QStringLiteral("furthestSection"), furthestSection);
    if (gaze)
        o.insert(QStringLiteral("gaze"), *gaze);
    if (hands)
        o.insert(QStringLiteral("hands"), *hands);
    o.insert(QStringLiteral("started"), started);
    o.insert(QStringLiteral("dismissed"), dismissed);
    o.insert(QStringLiteral("completed"), completed);
    o.insert(QStringLiteral("reminderDismissed"), reminderDismissed);
    o.insert(QStringLiteral("activeSeconds"), activeSeconds);
    QStringList edited(editedSettings.cbegin(), editedSettings.cend());
    std::sort(edited.begin(), edited.end());
    o.insert(QStringLiteral("editedSettings"), QJsonArray::fromStringList(edited));
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

std::optional<OnboardingJourney::Progress> OnboardingJourney::Progress::fromJson(
    const QByteArray &json)
{
    QJsonParseError error {};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    const QJsonObject o = doc.object();
    const auto isInteger = [](const QJsonValue &v) {
        return v.isDouble() && v.toDouble() == static_cast<double>(v.toInteger());
    };
    const QJsonValue page = o.value(QStringLiteral("page"));
    const QJsonValue furthest = o.value(QStringLiteral("furthestSection"));
    const QJsonValue edited = o.value(QStringLiteral("editedSettings"));
    const QJsonValue seconds = o.value(QStringLiteral("activeSeconds"));
    if (!isInteger(page) || page.toInteger() < 0 || page.toInteger() > 15 || !isInteger(furthest)
        || !seconds.isDouble() || !edited.isArray())
        return std::nullopt;
    Progress p;
    p.page = static_cast<Page>(page.toInteger());
    p.furthestSection = static_cast<int>(furthest.toInteger());
    p.activeSeconds = seconds.toDouble();
    for (const char *name : {"started", "dismissed", "completed", "reminderDismissed"}) {
        const QJsonValue v = o.value(QLatin1String(name));
        if (!v.isBool())
            return std::nullopt;
    }
    p.started = o.value(QStringLiteral("started")).toBool();
    p.dismissed = o.value(QStringLiteral("dismissed")).toBool();
    p.completed = o.value(QStringLiteral("completed")).toBool();
    p.reminderDismissed = o.value(QStringLiteral("reminderDismissed")).toBool();
    for (const QJsonValue &v : edited.toArray()) {
        if (!v.isString())
            return std::nullopt;
        p.editedSettings.insert(v.toString());
    }
    // The answers are optional, but present ones must be text.
    for (const char *name : {"gaze", "hands"}) {
        const QJsonValue v = o.value(QLatin1String(name));
        if (v.isUndefined() || v.isNull())
            continue;
        if (!v.isString())
            return std::nullopt;
        (QLatin1String(name) == QLatin1String("gaze") ? p.gaze : p.hands) = v.toString();
    }
    return p;
}

OnboardingJourney::OnboardingJourney(SettingsStore &defaults)
    : m_defaults(defaults)
{
    if (const auto data = defaults.dataValue(storeKey)) {
        if (auto saved = Progress::fromJson(*data))
            progress = std::move(*saved); // no observer can exist yet
    }
}

bool OnboardingJourney::shouldOfferResume() const
{
    const Progress &p = progress();
    return p.dismissed && !p.completed && !p.reminderDismissed && p.furthestSection <= 4
        && p.activeSeconds < 300.0;
}

void OnboardingJourney::save()
{
    m_defaults.setData(storeKey, progress().toJson());
}

} // namespace fingora
