#pragma once
// What a custom keyboard design prints on one key instead of its normal label: a short text, a
// symbol name, the bolt mark, or a picture from the key-legend image store. Stored as JSON.

#include "model/renderer/Color.h"

#include <QHashFunctions>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <array>
#include <optional>

namespace fingora {

struct KeyLegend {
    // The raw values are the strings "text", "symbol", "brand", "image".
    enum class Kind { text, symbol, brand, image };
    static constexpr std::array<Kind, 4> allKinds
        = {Kind::text, Kind::symbol, Kind::brand, Kind::image};

    Kind kind = Kind::text;
    // The text, the symbol name, nothing used (brand) or the stored picture's file name.
    QString value;
    // Size factor applied to the key face's base size. The editor gives every legend 1; a
    // stored one is read within minScale...maxScale, so a damaged design cannot draw a legend
    // thousands of keys wide.
    double scale = 1.0;
    static constexpr double minScale = 0.1;
    static constexpr double maxScale = 4.0;
    // Hex colour text; none means the key face's automatic colour.
    std::optional<QString> colorHex;

    static QString rawValue(Kind kind);
    static std::optional<Kind> kindFromRaw(const QString &raw);

    // The legend's own colour when its text parses, else the key face's automatic one.
    Color color(const Color &autoColor) const;

    // {"kind", "value", "scale"} plus "colorHex" only when a colour is set. None when the scale
    // is not a finite number: JSON cannot carry it, and writing null instead would make the
    // whole saved design unreadable on the next load.
    std::optional<QJsonObject> toJson() const;
    // "kind", "value" and "scale" are required and must have their types; "colorHex" may be
    // absent or null. Anything else gives none, never a default.
    static std::optional<KeyLegend> fromJson(const QJsonValue &json);

    bool operator==(const KeyLegend &) const = default;
};

size_t qHash(const KeyLegend &legend, size_t seed = 0) noexcept;

} // namespace fingora
