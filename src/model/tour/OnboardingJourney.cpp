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
    // Held to what the tour counts: its sections, and typing up to the 300 s that end the offer
    // to resume.
    p.furthestSection
        = static_cast<int>(std::clamp<qint64>(furthest.toInteger(), 0, sectionCount - 1));
    p.activeSeconds = std::clamp(seconds.toDouble(), 0.0, 300.0);
    for (const char *name : {"started", "dismissed", "completed", "reminderDismissed"}) {
        const QJsonValue v = o.value(QLatin1String(name));
        if (!v.isBool())
            return std::nullopt;
    }
    p.started = o.value(QStringLiteral("started")).toBool();
    p.dismissed = o.value(QStringLiteral("dismissed")).toBool();
    p.completed = o.value(QStringLiteral("completed")).toBool();
    p.reminderDismissed = o.value(QStringLiteral("reminderDismissed")).toBool();
    // A name that is no text costs only itself.
    for (const QJsonValue &v : edited.toArray()) {
        if (v.isString())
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

int OnboardingJourney::section(Page page)
{
    static constexpr int sections[12] = {0, 1, 2, 2, 2, 2, 2, 2, 2, 2, 3, 4};
    const int raw = static_cast<int>(page);
    return raw >= 0 && raw < 12 ? sections[raw] : 5;
}

bool OnboardingJourney::isPlacement(Page page)
{
    return page == Page::room || page == Page::follow || page == Page::pause;
}

std::optional<OnboardingJourney::Page> OnboardingJourney::pageFromRaw(int raw)
{
    if (raw < 0 || raw >= pageCount)
        return std::nullopt;
    return static_cast<Page>(raw);
}

void OnboardingJourney::start()
{
    change([](Progress &p) {
        p.started = true;
        p.dismissed = false;
    });
    m_lastUse.reset();
    save();
}

void OnboardingJourney::restart()
{
    needsAnswer = false;
    Progress fresh;
    fresh.editedSettings = progress().editedSettings;
    progress = std::move(fresh);
    start();
}

void OnboardingJourney::dismiss(bool completed)
{
    change([completed](Progress &p) {
        p.dismissed = true;
        p.completed = p.completed || completed;
    });
    m_lastUse.reset();
    save();
}

void OnboardingJourney::go(Page page)
{
    needsAnswer = false;
    change([page](Progress &p) {
        p.page = page;
        p.furthestSection = std::max(p.furthestSection, section(page));
    });
    save();
}

void OnboardingJourney::next()
{
    if (!canAdvance()) {
        needsAnswer = true;
        return;
    }
    if (const auto following = pageFromRaw(static_cast<int>(progress().page) + 1))
        go(*following);
}

bool OnboardingJourney::canAdvance() const
{
    switch (progress().page) {
    case Page::gaze:
        return progress().gaze.has_value();
    case Page::hands:
        return progress().hands.has_value();
    default:
        return true;
    }
}

QString OnboardingJourney::profile() const
{
    const Progress &p = progress();
    if (p.hands == QStringLiteral("home") && p.gaze == QStringLiteral("rarely"))
        return QStringLiteral("flow");
    if (p.hands == QStringLiteral("home") && p.gaze == QStringLiteral("sometimes"))
        return QStringLiteral("support");
    return QStringLiteral("learn");
}

void OnboardingJourney::noteActiveUse(Date now)
{
    if (!shouldOfferResume())
        return;
    if (m_lastUse) {
        const double gap = now - *m_lastUse;
        if (gap > 0 && gap <= 15)
            change([gap](Progress &p) { p.activeSeconds = std::min(p.activeSeconds + gap, 300.0); });
    }
    m_lastUse = now;
    const double counted = progress().activeSeconds;
    if (counted - m_lastSavedUse >= 10 || counted >= 300) {
        m_lastSavedUse = counted;
        save();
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
