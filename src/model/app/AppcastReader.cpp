#include "model/app/AppcastReader.h"

#include <QXmlStreamReader>

namespace fingora {

std::optional<QList<AppcastReader::Item>> AppcastReader::read(const QByteArray &data)
{
    QList<Item> items;
    bool inItem = false;
    std::optional<QString> version;
    std::optional<QString> minimum;
    QString text;

    QXmlStreamReader xml(data);
    // Prefixed names are matched literally; a feed need not declare the prefix.
    xml.setNamespaceProcessing(false);
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement: {
            text.clear();
            const QStringView name = xml.qualifiedName();
            if (name == QLatin1String("item")) {
                inItem = true;
                version.reset();
                minimum.reset();
            } else if (inItem && name == QLatin1String("enclosure") && !version) {
                const QXmlStreamAttributes attributes = xml.attributes();
                if (attributes.hasAttribute(QLatin1String("sparkle:version")))
                    version = attributes.value(QLatin1String("sparkle:version")).toString();
            }
            break;
        }
        case QXmlStreamReader::Characters:
            text += xml.text();
            break;
        case QXmlStreamReader::EndElement: {
            if (!inItem)
                break;
            const QStringView name = xml.qualifiedName();
            const QString trimmed = text.trimmed();
            if (name == QLatin1String("sparkle:version")) {
                if (!trimmed.isEmpty())
                    version = trimmed;
            } else if (name == QLatin1String("sparkle:minimumSystemVersion")) {
                if (!trimmed.isEmpty())
                    minimum = trimmed;
            } else if (name == QLatin1String("item")) {
                if (version)
                    items.append({*version, minimum});
                inItem = false;
            }
            break;
        }
        default:
            break;
        }
    }
    if (xml.hasError())
        return std::nullopt;
    return items;
}

} // namespace fingora
