#include "model/hands/HomeRowCoachPolicy.h"

#include "model/app/StoredCount.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>
#include <utility>

namespace fingora {

namespace HomeRowCoachVariants {

QString rawValue(HomeRowCoachVariant v)
{
    switch (v) {
    case HomeRowCoachVariant::knobs:
        return QStringLiteral("knobs");
    case HomeRowCoachVariant::breathe:
        return QStringLiteral("breathe");
    case HomeRowCoachVariant::wave:
        return QStringLiteral("wave");
    case HomeRowCoachVariant::fingerColors:
        return QStringLiteral("fingerColors");
    case HomeRowCoachVariant::heartbeat:
        return QStringLiteral("heartbeat");
    case HomeRowCoachVariant::knobLift:
        return QStringLiteral("knobLift");
    case HomeRowCoachVariant::praise:
        break;
    }
    return QStringLiteral("praise");
}

std::optional<HomeRowCoachVariant> fromRaw(const QString &raw)
{
    for (HomeRowCoachVariant v : allCases) {
        if (rawValue(v) == raw)
            return v;
    }
    return std::nullopt;
}

} // namespace HomeRowCoachVariants

QString HomeRowCoachHelp::titleKey() const
{
    switch (kind) {
    case Kind::variant:
        return QStringLiteral("coach.help.") + HomeRowCoachVariants::rawValue(variant);
    case Kind::tip:
        return QStringLiteral("coach.tip.") + QString::number(tip + 1);
    case Kind::intro:
        break;
    }
    return QStringLiteral("coach.intro");
}

std::optional<QString> HomeRowCoachHelp::detailKey() const
{
    switch (kind) {
    case Kind::variant:
        if (variant == HomeRowCoachVariant::praise)
            return std::nullopt;
        return QStringLiteral("coach.help.") + HomeRowCoachVariants::rawValue(variant)
            + QStringLiteral(".why");
    case Kind::tip:
        return std::nullopt;
    case Kind::intro:
        break;
    }
    return QStringLiteral("coach.intro.why");
}

bool HomeRowCoachPolicy::allows(double now, const QString &today) const
{
    const double since = now - lastShown;
    // A last cue "in the future" means the clock was set back: that cue is long enough ago.
    const auto waited = [since](double gap) { return since < 0 || since >= gap; };
    if (day != today)
        return waited(firstGap);
    if (shownToday >= cuesPerDay)
        return false;
    return waited(shownToday <= 1 ? firstGap : thirdGap);
}

HomeRowCoachVariant HomeRowCoachPolicy::pick(const HomeRowCoachSignal &signal, double roll) const
{
    using V = HomeRowCoachVariant;
    using Row = std::pair<V, int>;
    static const QList<Row> afterDrift = {{V::knobs, 2}, {V::fingerColors, 2}, {V::knobLift, 2},
        {V::wave, 1}, {V::breathe, 1}, {V::heartbeat, 1}};
    static const QList<Row> afterStress = {{V::knobs, 2}, {V::breathe, 2}, {V::wave, 2},
        {V::heartbeat, 2}, {V::fingerColors, 1}, {V::knobLift, 1}};
    QList<Row> rows = signal.kind == HomeRowCoachSignal::Kind::drift ? afterDrift : afterStress;
    rows.removeIf([this](const Row &r) { return lastVariant == r.first; });
    int total = 0;
    for (const Row &r : rows)
        total += r.second;
    const double r = std::isnan(roll) || roll <= 0 ? 0.0 : std::min(roll, 0.999999);
    double target = total * r;
    for (const Row &row : rows) {
        if (target < row.second)
            return row.first;
        target -= row.second;
    }
    return rows.last().first;
}

std::optional<HomeRowCoachHelp> HomeRowCoachPolicy::help(
    HomeRowCoachVariant variant, double roll, double tipRoll) const
{
    if (variant == HomeRowCoachVariant::praise)
        return HomeRowCoachHelp::explain(variant);
    if (!introduced)
        return HomeRowCoachHelp::introduction();
    if (taught.value(HomeRowCoachVariants::rawValue(variant), 0) >= 2) {
        if (roll >= 0.25)
            return std::nullopt;
        int n = std::min(int(std::max(tipRoll, 0.0) * 6), 5);
        if (lastTip == n)
            n = (n + 1) % 6;
        return HomeRowCoachHelp::tipNumber(n);
    }
    return HomeRowCoachHelp::explain(variant);
}

void HomeRowCoachPolicy::noteHelp(
    const std::optional<HomeRowCoachHelp> &help, HomeRowCoachVariant variant)
{
    if (!help)
        return;
    switch (help->kind) {
    case HomeRowCoachHelp::Kind::variant:
        taught[HomeRowCoachVariants::rawValue(variant)] += 1;
        break;
    case HomeRowCoachHelp::Kind::tip:
        lastTip = help->tip;
        break;
    case HomeRowCoachHelp::Kind::intro:
        introduced = true;
        break;
    }
}

QByteArray HomeRowCoachPolicy::encode() const
{
    QJsonObject taughtJson;
    for (auto it = taught.cbegin(); it != taught.cend(); ++it)
        taughtJson.insert(it.key(), it.value());
    QJsonObject o {{QStringLiteral("day"), day}, {QStringLiteral("shownToday"), shownToday},
        {QStringLiteral("praisedToday"), praisedToday}, {QStringLiteral("lastShown"), lastShown},
        {QStringLiteral("taught"), taughtJson}, {QStringLiteral("introduced"), introduced}};
    if (lastVariant)
        o.insert(QStringLiteral("lastVariant"), HomeRowCoachVariants::rawValue(*lastVariant));
    if (lastTip)
        o.insert(QStringLiteral("lastTip"), *lastTip);
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

namespace {

bool isInteger(const QJsonValue &v)
{
    if (!v.isDouble())
        return false;
    const double d = v.toDouble();
    return std::isfinite(d) && d == std::floor(d) && std::abs(d) < 9.0e15;
}

// A key that is absent or null keeps its default.
bool present(const QJsonObject &o, const char *key)
{
    const QJsonValue v = o.value(QLatin1String(key));
    return !v.isUndefined() && !v.isNull();
}

} // namespace

std::optional<HomeRowCoachPolicy> HomeRowCoachPolicy::decode(const QByteArray &json)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    const QJsonObject o = doc.object();
    HomeRowCoachPolicy p;
    // Counts and the tip number: never below 0.
    const auto integer = [&](const char *key, int &field) {
        if (!present(o, key))
            return true;
        const QJsonValue v = o.value(QLatin1String(key));
        if (!isInteger(v))
            return false;
        field = int(StoredCount::held(v.toInteger()));
        return true;
    };
    if (present(o, "day")) {
        if (!o.value(QLatin1String("day")).isString())
            return std::nullopt;
        p.day = o.value(QLatin1String("day")).toString();
    }
    if (!integer("shownToday", p.shownToday) || !integer("praisedToday", p.praisedToday))
        return std::nullopt;
    if (present(o, "lastShown")) {
        if (!o.value(QLatin1String("lastShown")).isDouble())
            return std::nullopt;
        p.lastShown = o.value(QLatin1String("lastShown")).toDouble();
    }
    if (present(o, "lastVariant"))
        p.lastVariant
            = HomeRowCoachVariants::fromRaw(o.value(QLatin1String("lastVariant")).toString());
    if (present(o, "taught")) {
        const QJsonValue t = o.value(QLatin1String("taught"));
        if (!t.isObject())
            return std::nullopt;
        const QJsonObject taughtJson = t.toObject();
        // A count that cannot be read costs only its own entry.
        for (auto it = taughtJson.begin(); it != taughtJson.end(); ++it) {
            if (isInteger(it.value()))
                p.taught.insert(it.key(), int(StoredCount::held(it.value().toInteger())));
        }
    }
    if (present(o, "lastTip")) {
        int tip = 0;
        if (!integer("lastTip", tip))
            return std::nullopt;
        p.lastTip = tip;
    }
    if (present(o, "introduced")) {
        if (!o.value(QLatin1String("introduced")).isBool())
            return std::nullopt;
        p.introduced = o.value(QLatin1String("introduced")).toBool();
    }
    return p;
}

} // namespace fingora
