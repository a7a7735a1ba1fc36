#pragma once
// Which finger presses which key: a zone (finger, row, home key) per canonical key name, and the
// built-in Norwegian touch-typing assignment.

#include "model/keymodel/Finger.h"

#include <QHash>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace fingora {

// Rows: -1 function row, 0 number row, 1 top, 2 home, 3 bottom, 4 space and modifier row.
struct KeyZone {
    Finger finger = Finger::leftPinky;
    int row = 0;
    bool isHomeKey = false;

    QJsonObject toJson() const;
    // None when a member is missing, of the wrong type, or the finger is not 0 to 9.
    static std::optional<KeyZone> fromJson(const QJsonObject &json);
    bool operator==(const KeyZone &) const = default;
};

struct FingerMapping {
    QString layoutName;
    QHash<QString, KeyZone> mapping;

    // The key name upper-cased, then lower-cased; none when neither is mapped.
    std::optional<Finger> finger(const QString &keyName) const;

    QJsonObject toJson() const;
    static std::optional<FingerMapping> fromJson(const QJsonObject &json);

    // "Norsk", built once.
    static const FingerMapping &norwegian();

    bool operator==(const FingerMapping &) const = default;
};

} // namespace fingora
