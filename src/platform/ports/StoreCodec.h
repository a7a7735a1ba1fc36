#pragma once
// The saved form of store values: JSON in which every value names its kind, so an Integer, a
// Double, a Date and a Bool read back as what was written.
//   {"bool": true} {"int": 3} {"double": 0.5} {"double": "nan"} {"string": "x"}
//   {"data": "<base64>"} {"date": <seconds since 2001-01-01>} {"array": [...]} {"dict": {...}}

#include <QByteArray>
#include <QJsonValue>
#include <QMap>
#include <QString>
#include <QVariant>

#include <optional>

namespace fingora::StoreCodec {

QJsonValue encode(const QVariant &value);
std::optional<QVariant> decode(const QJsonValue &json);

// A whole store document. Decoding skips entries, and members of dictionaries, it cannot read;
// an unreadable document gives no value.
QByteArray encodeDocument(const QMap<QString, QVariant> &values);

// One entry of a document as it stands in it ("key":value), none for a value that cannot be
// saved; and the document of such entries, read by decodeDocument like any other.
std::optional<QByteArray> encodeEntry(const QString &key, const QVariant &value);
QByteArray documentOfEntries(const QMap<QString, QByteArray> &entries);
std::optional<QMap<QString, QVariant>> decodeDocument(const QByteArray &bytes);

} // namespace fingora::StoreCodec
