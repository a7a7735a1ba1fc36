#include "platform/ports/SettingsStore.h"

#include <QDateTime>

#include <cmath>

namespace fingora {

std::optional<StoreKind> storeKindOf(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        return StoreKind::Bool;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
        return StoreKind::Integer;
    case QMetaType::Double:
        return StoreKind::Double;
    case QMetaType::QString:
        return StoreKind::String;
    case QMetaType::QByteArray:
        return StoreKind::Data;
    case QMetaType::QDateTime:
        return StoreKind::Date;
    case QMetaType::QVariantList:
    case QMetaType::QStringList:
        return StoreKind::Array;
    case QMetaType::QVariantMap:
        return StoreKind::Dictionary;
    default:
        return std::nullopt;
    }
}

std::optional<bool> SettingsStore::boolValue(const QString &key) const
{
    const QVariant v = object(key);
    if (storeKindOf(v) != StoreKind::Bool)
        return std::nullopt;
    return v.toBool();
}

std::optional<qint64> SettingsStore::integerValue(const QString &key) const
{
    const QVariant v = object(key);
    if (storeKindOf(v) != StoreKind::Integer)
        return std::nullopt;
    return v.toLongLong();
}

std::optional<double> SettingsStore::doubleValue(const QString &key) const
{
    const QVariant v = object(key);
    const auto kind = storeKindOf(v);
    if (kind != StoreKind::Double && kind != StoreKind::Integer)
        return std::nullopt;
    return v.toDouble();
}

std::optional<QString> SettingsStore::stringValue(const QString &key) const
{
    const QVariant v = object(key);
    if (storeKindOf(v) != StoreKind::String)
        return std::nullopt;
    return v.toString();
}

std::optional<QByteArray> SettingsStore::dataValue(const QString &key) const
{
    const QVariant v = object(key);
    if (storeKindOf(v) != StoreKind::Data)
        return std::nullopt;
    return v.toByteArray();
}

std::optional<Date> SettingsStore::dateValue(const QString &key) const
{
    const QVariant v = object(key);
    if (storeKindOf(v) != StoreKind::Date)
        return std::nullopt;
    return Date::fromSecondsSince1970(static_cast<double>(v.toDateTime().toMSecsSinceEpoch()) / 1000.0);
}

std::optional<QVariantList> SettingsStore::arrayValue(const QString &key) const
{
    const QVariant v = object(key);
    if (storeKindOf(v) != StoreKind::Array)
        return std::nullopt;
    return v.toList();
}

std::optional<QStringList> SettingsStore::stringArrayValue(const QString &key) const
{
    const auto list = arrayValue(key);
    if (!list)
        return std::nullopt;
    QStringList out;
    for (const QVariant &e : *list) {
        if (storeKindOf(e) != StoreKind::String)
            return std::nullopt;
        out << e.toString();
    }
    return out;
}

std::optional<QVariantMap> SettingsStore::dictionaryValue(const QString &key) const
{
    const QVariant v = object(key);
    if (storeKindOf(v) != StoreKind::Dictionary)
        return std::nullopt;
    return v.toMap();
}

std::optional<QMap<QString, QString>> SettingsStore::stringDictionaryValue(const QString &key) const
{
    const auto dict = dictionaryValue(key);
    if (!dict)
        return std::nullopt;
    QMap<QString, QString> out;
    for (auto it = dict->cbegin(); it != dict->cend(); ++it) {
        if (storeKindOf(it.value()) != StoreKind::String)
            return std::nullopt;
        out.insert(it.key(), it.value().toString());
    }
    return out;
}

void SettingsStore::setDate(const QString &key, Date v)
{
    const auto ms = static_cast<qint64>(std::llround(v.secondsSince1970 * 1000.0));
    setObject(key, QVariant(QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC)));
}

void SettingsStore::setDictionaryMembers(const QString &key, const QVariantMap &changed)
{
    QVariantMap members = dictionaryValue(key).value_or(QVariantMap {});
    for (auto it = changed.cbegin(); it != changed.cend(); ++it)
        members.insert(it.key(), it.value());
    setObject(key, members);
}

void SettingsStore::setStringArray(const QString &key, const QStringList &v)
{
    QVariantList list;
    list.reserve(v.size());
    for (const QString &s : v)
        list << s;
    setObject(key, list);
}

void SettingsStore::setStringDictionary(const QString &key, const QMap<QString, QString> &v)
{
    QVariantMap map;
    for (auto it = v.cbegin(); it != v.cend(); ++it)
        map.insert(it.key(), it.value());
    setObject(key, map);
}

} // namespace fingora
