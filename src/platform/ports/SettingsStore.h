#pragma once
// The user-defaults store: typed values under string keys. A value is one of the kinds below;
// the typed getters answer only for their own kind, so a value of the wrong kind reads as absent
// (an Integer is also a valid Double, as a stored number is).

#include "runtime/Date.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace fingora {

enum class StoreKind { Bool, Integer, Double, String, Data, Date, Array, Dictionary };

// The kind of a value as the store holds it, or none for a value the store cannot hold.
// Dates are QDateTime (UTC), arrays QVariantList, dictionaries QVariantMap.
std::optional<StoreKind> storeKindOf(const QVariant &value);

class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    // The stored value, or an invalid QVariant when the key is absent.
    virtual QVariant object(const QString &key) const = 0;
    // Stores `value` (ignored when it is not of a store kind).
    virtual void setObject(const QString &key, const QVariant &value) = 0;
    virtual void remove(const QString &key) = 0;
    // Sets the members of `changed` in the dictionary under `key` and keeps its others; where
    // the key holds no dictionary, one of `changed` takes its place. A store may then write only
    // the members changed, not the whole dictionary.
    virtual void setDictionaryMembers(const QString &key, const QVariantMap &changed);
    virtual QStringList keys() const = 0;
    // Waits until every write so far has reached its backing storage.
    virtual void flush() {}

    bool exists(const QString &key) const { return object(key).isValid(); }

    std::optional<bool> boolValue(const QString &key) const;
    std::optional<qint64> integerValue(const QString &key) const;
    std::optional<double> doubleValue(const QString &key) const;
    std::optional<QString> stringValue(const QString &key) const;
    std::optional<QByteArray> dataValue(const QString &key) const;
    std::optional<Date> dateValue(const QString &key) const;
    std::optional<QVariantList> arrayValue(const QString &key) const;
    // Only when every element is a string.
    std::optional<QStringList> stringArrayValue(const QString &key) const;
    std::optional<QVariantMap> dictionaryValue(const QString &key) const;
    // Only when every value is a string.
    std::optional<QMap<QString, QString>> stringDictionaryValue(const QString &key) const;

    void setBool(const QString &key, bool v) { setObject(key, QVariant(v)); }
    void setInteger(const QString &key, qint64 v) { setObject(key, QVariant(static_cast<qlonglong>(v))); }
    void setDouble(const QString &key, double v) { setObject(key, QVariant(v)); }
    void setString(const QString &key, const QString &v) { setObject(key, QVariant(v)); }
    void setData(const QString &key, const QByteArray &v) { setObject(key, QVariant(v)); }
    void setDate(const QString &key, Date v);
    void setStringArray(const QString &key, const QStringList &v);
    void setDictionary(const QString &key, const QVariantMap &v) { setObject(key, QVariant(v)); }
    void setStringDictionary(const QString &key, const QMap<QString, QString> &v);
};

} // namespace fingora
