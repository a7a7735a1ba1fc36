#include "model/keymodel/KeyLegend.h"

#include <algorithm>
#include <cmath>

namespace fingora {

namespace {

const char *const kRawKinds[] = {"text", "symbol", "brand", "image"};

} // namespace

QString KeyLegend::rawValue(Kind kind)
{
    return QString::fromLatin1(kRawKinds[static_cast<int>(kind)]);
}

std::optional<KeyLegend::Kind> KeyLegend::kindFromRaw(const QString &raw)
{
    for (Kind kind : allKinds) {
        if (raw == QLatin1String(kRawKinds[static_cast<int>(kind)]))
            return kind;
    }
    return std::nullopt;
}

Color KeyLegend::color(const Color &autoColor) const
{
    if (!colorHex)
        return autoColor;
    return Color::fromHex(*colorHex).value_or(autoColor);
}

std::optional<QJsonObject> KeyLegend::toJson() const
{
    if (!std::isfinite(scale))
        return std::nullopt;
    QJsonObject o {{QStringLiteral("kind"), rawValue(kind)}, {QStringLiteral("value"), value},
        {QStringLiteral("scale"), scale}};
    if (colorHex)
        o.insert(QStringLiteral("colorHex"), *colorHex);
    return o;
}

std::optional<KeyLegend> KeyLegend::fromJson(const QJsonValue &json)
{
    if (!json.isObject())
        return std::nullopt;
    const QJsonObject o = json.toObject();
    const QJsonValue kind = o.value(QStringLiteral("kind"));
    const QJsonValue value = o.value(QStringLiteral("value"));
    const QJsonValue scale = o.value(QStringLiteral("scale"));
    const QJsonValue color = o.value(QStringLiteral("colorHex"));
    if (!kind.isString() || !value.isString() || !scale.isDouble())
        return std::nullopt;
    const std::optional<Kind> k = kindFromRaw(kind.toString());
    if (!k)
        return std::nullopt;
    KeyLegend legend {
        *k, value.toString(), std::clamp(scale.toDouble(), minScale, maxScale), std::nullopt};
    if (color.isString())
        legend.colorHex = color.toString();
    else if (!color.isUndefined() && !color.isNull())
        return std::nullopt;
    return legend;
}

size_t qHash(const KeyLegend &legend, size_t seed) noexcept
{
    // 0.0 and -0.0 are equal, so they must hash alike.
    const double scale = legend.scale == 0.0 ? 0.0 : legend.scale;
    return qHashMulti(seed, static_cast<int>(legend.kind), legend.value, scale,
        legend.colorHex.has_value(), legend.colorHex.value_or(QString()));
}

} // namespace fingora
