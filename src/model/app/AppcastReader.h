#pragma once
// Reads the releases an update feed lists: an RSS document whose items carry their version in a
// "sparkle:version" element or, failing that, in the "sparkle:version" attribute of their first
// enclosure that has one, and optionally the oldest system they run on in
// "sparkle:minimumSystemVersion". Names are matched with their prefix, as written.

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace fingora {

class AppcastReader {
public:
    struct Item {
        QString version;
        std::optional<QString> minimumSystemVersion;

        bool operator==(const Item &) const = default;
    };

    AppcastReader() = delete;

    // The items that name a version, in document order; none when the document is not
    // well-formed XML.
    static std::optional<QList<Item>> read(const QByteArray &data);
};

} // namespace fingora
