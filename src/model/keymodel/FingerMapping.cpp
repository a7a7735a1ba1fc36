#include "model/keymodel/FingerMapping.h"

#include <QJsonValue>

namespace fingora {

QJsonObject KeyZone::toJson() const
{
    return QJsonObject{{QStringLiteral("finger"), Fingers::rawValue(finger)},
                       {QStringLiteral("row"), row},
                       {QStringLiteral("isHomeKey"), isHomeKey}};
}

std::optional<KeyZone> KeyZone::fromJson(const QJsonObject &json)
{
    const QJsonValue f = json.value(QStringLiteral("finger"));
    const QJsonValue r = json.value(QStringLiteral("row"));
    const QJsonValue h = json.value(QStringLiteral("isHomeKey"));
    if (!f.isDouble() || !r.isDouble() || !h.isBool())
        return std::nullopt;
    if (f.toDouble() != static_cast<double>(f.toInteger()) || r.toDouble() != static_cast<double>(r.toInteger()))
        return std::nullopt;
    const auto finger = Fingers::fromRaw(f.toInteger());
    if (!finger)
        return std::nullopt;
    return KeyZone{*finger, static_cast<int>(r.toInteger()), h.toBool()};
}

std::optional<Finger> FingerMapping::finger(const QString &keyName) const
{
    if (auto it = mapping.constFind(keyName.toUpper()); it != mapping.cend())
        return it->finger;
    if (auto it = mapping.constFind(keyName.toLower()); it != mapping.cend())
        return it->finger;
    return std::nullopt;
}

QJsonObject FingerMapping::toJson() const
{
    QJsonObject zones;
    for (auto it = mapping.cbegin(); it != mapping.cend(); ++it)
        zones.insert(it.key(), it->toJson());
    return QJsonObject{{QStringLiteral("layoutName"), layoutName}, {QStringLiteral("mapping"), zones}};
}

std::optional<FingerMapping> FingerMapping::fromJson(const QJsonObject &json)
{
    const QJsonValue name = json.value(QStringLiteral("layoutName"));
    const QJsonValue zones = json.value(QStringLiteral("mapping"));
    if (!name.isString() || !zones.isObject())
        return std::nullopt;
    FingerMapping m{name.toString(), {}};
    const QJsonObject obj = zones.toObject();
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        if (!it.value().isObject())
            return std::nullopt;
        auto zone = KeyZone::fromJson(it.value().toObject());
        if (!zone)
            return std::nullopt;
        m.mapping.insert(it.key(), *zone);
    }
    return m;
}

const FingerMapping &FingerMapping::norwegian()
{
    static const FingerMapping instance = [] {
        FingerMapping m{QStringLiteral("Norsk"), {}};
        auto add = [&m](int row, Finger finger, std::initializer_list<const char *> keys,
                        bool home = false) {
            for (const char *k : keys)
                m.mapping.insert(QString::fromUtf8(k), KeyZone{finger, row, home});
        };
        using F = Finger;
        add(-1, F::leftPinky, {"ESCAPE"});
        add(-1, F::leftRing, {"F1"});
        add(-1, F::leftMiddle, {"F2"});
        add(-1, F::leftIndex, {"F3", "F4"});
        add(-1, F::rightIndex, {"F5", "F6"});
        add(-1, F::rightMiddle, {"F7"});
        add(-1, F::rightRing, {"F8"});
        add(-1, F::rightPinky, {"F9", "F10", "F11", "F12", "TOUCHID"});

        add(0, F::leftPinky, {"§", "|", "1", "!"});
        add(0, F::leftRing, {"2", "@", "\""});
        add(0, F::leftMiddle, {"3", "#", "£"});
        add(0, F::leftIndex, {"4", "5", "¤", "%", "$"});
        add(0, F::rightIndex, {"6", "7", "&", "/"});
        add(0, F::rightMiddle, {"8", "(", "[", "{"});
        add(0, F::rightRing, {"9", ")", "]", "}"});
        add(0, F::rightPinky, {"0", "+", "´", "\\", "¥", "BACKSPACE", "=", "?", "`"});

        add(1, F::leftPinky, {"TAB", "Q"});
        add(1, F::leftRing, {"W"});
        add(1, F::leftMiddle, {"E"});
        add(1, F::leftIndex, {"R", "T"});
        add(1, F::rightIndex, {"Y", "U"});
        add(1, F::rightMiddle, {"I"});
        add(1, F::rightRing, {"O"});
        add(1, F::rightPinky, {"P", "Å", "¨", "^"});

        add(2, F::leftPinky, {"CAPSLOCK", "CAPS"});
        add(2, F::leftPinky, {"A"}, true);
        add(2, F::leftRing, {"S"}, true);
        add(2, F::leftMiddle, {"D"}, true);
        add(2, F::leftIndex, {"F"}, true);
        add(2, F::leftIndex, {"G"});
        add(2, F::rightIndex, {"H"});
        add(2, F::rightIndex, {"J"}, true);
        add(2, F::rightMiddle, {"K"}, true);
        add(2, F::rightRing, {"L"}, true);
        add(2, F::rightPinky, {"Ø"}, true);
        add(2, F::rightPinky, {"Æ", "'", "RETURN", "ENTER", "*"});

        add(3, F::leftPinky, {"SHIFT_L", "<", ">", "Z"});
        add(3, F::leftRing, {"X"});
        add(3, F::leftMiddle, {"C"});
        add(3, F::leftIndex, {"V", "B"});
        add(3, F::rightIndex, {"N", "M"});
        add(3, F::rightMiddle, {",", ";"});
        add(3, F::rightRing, {".", ":"});
        add(3, F::rightPinky, {"-", "_", "SHIFT_R"});

        add(4, F::leftThumb, {"SPACE", " "}, true);
        add(4, F::leftThumb, {"EISU", "COMMAND_L", "OPTION", "COMMAND"});
        add(4, F::rightThumb, {"KANA", "COMMAND_R"});
        add(4, F::leftPinky, {"FN", "CONTROL_L", "OPTION_L", "CONTROL"});
        add(4, F::rightRing, {"OPTION_R"});
        add(4, F::rightPinky, {"CONTROL_R", "LEFT", "RIGHT", "UP", "DOWN"});
        return m;
    }();
    return instance;
}

} // namespace fingora
