#include "platform/ports/StoreCodec.h"

#include "platform/ports/SettingsStore.h"
#include "runtime/Date.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <limits>

namespace fingora::StoreCodec {

namespace {
constexpr auto kFormat = "fingora-settings";

QJsonValue encodeDouble(double d)
{
    if (std::isnan(d))
        return QStringLiteral("nan");
    if (std::isinf(d))
        return d > 0 ? QStringLiteral("inf") : QStringLiteral("-inf");
    return d;
}

std::optional<double> decodeDouble(const QJsonValue &v)
{
    if (v.isDouble())
        return v.toDouble();
    const QString s = v.toString();
    if (s == QLatin1String("nan"))
        return std::numeric_limits<double>::quiet_NaN();
    if (s == QLatin1String("inf"))
        return std::numeric_limits<double>::infinity();
    if (s == QLatin1String("-inf"))
        return -std::numeric_limits<double>::infinity();
    return std::nullopt;
}
} // namespace

QJsonValue encode(const QVariant &value)
{
    const auto kind = storeKindOf(value);
    if (!kind)
        return QJsonValue(QJsonValue::Undefined);
    QJsonObject o;
    switch (*kind) {
    case StoreKind::Bool:
        o.insert(QStringLiteral("bool"), value.toBool());
        break;
    case StoreKind::Integer:
        o.insert(QStringLiteral("int"), value.toLongLong());
        break;
    case StoreKind::Double:
        o.insert(QStringLiteral("double"), encodeDouble(value.toDouble()));
        break;
    case StoreKind::String:
        o.insert(QStringLiteral("string"), value.toString());
        break;
    case StoreKind::Data:
        o.insert(QStringLiteral("data"), QString::fromLatin1(value.toByteArray().toBase64()));
        break;
    case StoreKind::Date: {
        const double s = static_cast<double>(value.toDateTime().toMSecsSinceEpoch()) / 1000.0;
        o.insert(QStringLiteral("date"), Date::fromSecondsSince1970(s).timeIntervalSinceReferenceDate());
        break;
    }
    case StoreKind::Array: {
        QJsonArray a;
        for (const QVariant &e : value.toList()) {
            const QJsonValue ev = encode(e);
            if (!ev.isUndefined())
                a.append(ev);
        }
        o.insert(QStringLiteral("array"), a);
        break;
    }
    case StoreKind::Dictionary: {
        QJsonObject d;
        const QVariantMap map = value.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            const QJsonValue ev = encode(it.value());
            if (!ev.isUndefined())
                d.insert(it.key(), ev);
        }
        o.insert(QStringLiteral("dict"), d);
        break;
    }
    }
    return o;
}

std::optional<QVariant> decode(const QJsonValue &json)
{
    if (!json.isObject())
        return std::nullopt;
    const QJsonObject o = json.toObject();
    if (o.size() != 1)
        return std::nullopt;
    const QString tag = o.begin().key();
    const QJsonValue v = o.begin().value();
    if (tag == QLatin1String("bool") && v.isBool())
        return QVariant(v.toBool());
    if (tag == QLatin1String("int") && v.isDouble()) {
        const double d = v.toDouble();
        if (d != std::floor(d))
            return std::nullopt;
        return QVariant(static_cast<qlonglong>(v.toInteger()));
    }
    if (tag == QLatin1String("double")) {
        if (auto d = decodeDouble(v))
            return QVariant(*d);
        return std::nullopt;
    }
    if (tag == QLatin1String("string") && v.isString())
        return QVariant(v.toString());
    if (tag == QLatin1String("data") && v.isString()) {
        auto result = QByteArray::fromBase64Encoding(v.toString().toLatin1(),
                                                     QByteArray::AbortOnBase64DecodingErrors);
        if (!result)
            return std::nullopt;
        return QVariant(*result);
    }
    if (tag == QLatin1String("date") && v.isDouble()) {
        const Date d = Date::fromReferenceSeconds(v.toDouble());
        const auto ms = static_cast<qint64>(std::llround(d.secondsSince1970 * 1000.0));
        return QVariant(QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC));
    }
    if (tag == QLatin1String("array") && v.isArray()) {
        QVariantList list;
        for (const QJsonValue &e : v.toArray()) {
            auto dv = decode(e);
            if (!dv)
                return std::nullopt;
            list << *dv;
        }
        return QVariant(list);
    }
    if (tag == QLatin1String("dict") && v.isObject()) {
        QVariantMap map;
        const QJsonObject d = v.toObject();
        // A member that cannot be read costs only itself. (A list stays whole or nothing: its
        // elements are read by their places.)
        for (auto it = d.begin(); it != d.end(); ++it) {
            if (auto dv = decode(it.value()))
                map.insert(it.key(), *dv);
        }
        return QVariant(map);
    }
    return std::nullopt;
}

QByteArray encodeDocument(const QMap<QString, QVariant> &values)
{
    QJsonObject entries;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const QJsonValue v = encode(it.value());
        if (!v.isUndefined())
            entries.insert(it.key(), v);
    }
    QJsonObject root;
    root.insert(QStringLiteral("format"), QLatin1String(kFormat));
    root.insert(QStringLiteral("version"), 1);
    root.insert(QStringLiteral("values"), entries);
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

namespace {
// A JSON value's compact text, taken from inside a one-element array.
QByteArray compactText(const QJsonValue &value)
{
    const QByteArray array = QJsonDocument(QJsonArray {value}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}
} // namespace

std::optional<QByteArray> encodeEntry(const QString &key, const QVariant &value)
{
    const QJsonValue v = encode(value);
    if (v.isUndefined())
        return std::nullopt;
    return compactText(key) + ':' + compactText(v);
}

QByteArray documentOfEntries(const QMap<QString, QByteArray> &entries)
{
    qsizetype size = 128;
    for (const QByteArray &entry : entries)
        size += entry.size() + 10;
    QByteArray out;
    out.reserve(size);
    out += "{\n    \"format\": \"";
    out += kFormat;
    out += "\",\n    \"values\": {";
    bool first = true;
    for (const QByteArray &entry : entries) {
        out += first ? "\n        " : ",\n        ";
        out += entry;
        first = false;
    }
    out += "\n    },\n    \"version\": 1\n}\n";
    return out;
}

std::optional<QMap<QString, QVariant>> decodeDocument(const QByteArray &bytes)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    const QJsonObject root = doc.object();
    if (root.value(QStringLiteral("format")).toString() != QLatin1String(kFormat)
        || !root.value(QStringLiteral("values")).isObject())
        return std::nullopt;
    QMap<QString, QVariant> values;
    const QJsonObject entries = root.value(QStringLiteral("values")).toObject();
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        if (auto v = decode(it.value()))
            values.insert(it.key(), *v);
    }
    return values;
}

} // namespace fingora::StoreCodec
