#include "model/app/AppcastReader.h"

#include <gtest/gtest.h>

using namespace fingora;

namespace appcast_reader_test {

using Item = AppcastReader::Item;

namespace {

QByteArray feed(const char *items)
{
    return QByteArray(R"(<?xml version="1.0" encoding="utf-8"?>
<rss version="2.0" xmlns:sparkle="http://www.andymatuschak.org/xml-namespaces/sparkle">
<channel><title>Fingora</title><sparkle:version>999</sparkle:version>)")
        + items + "</channel></rss>";
}

struct Case {
    const char *name;
    QByteArray document;
    std::optional<QList<Item>> expected;
};

} // namespace

TEST(AppcastReader, ReadsEachItemsVersionAndMinimumSystem)
{
    const QString none;
    const Case cases[] = {
        {"element version and minimum system",
            feed("<item><sparkle:version>101</sparkle:version>"
                 "<sparkle:minimumSystemVersion> 6.1 </sparkle:minimumSystemVersion></item>"),
            QList<Item> {{"101", QStringLiteral("6.1")}}},
        {"enclosure attribute", feed(R"(<item><enclosure url="x" sparkle:version="102"/></item>)"),
            QList<Item> {{"102", std::nullopt}}},
        {"first enclosure carrying a version wins",
            feed(R"(<item><enclosure url="a"/><enclosure sparkle:version="7"/>)"
                 R"(<enclosure sparkle:version="8"/></item>)"),
            QList<Item> {{"7", std::nullopt}}},
        {"element overrides enclosure",
            feed(R"(<item><enclosure sparkle:version="5"/>)"
                 "<sparkle:version>\n  6\n</sparkle:version></item>"),
            QList<Item> {{"6", std::nullopt}}},
        {"empty element keeps the enclosure's version",
            feed(
                R"(<item><sparkle:version>  </sparkle:version><enclosure sparkle:version="9"/></item>)"),
            QList<Item> {{"9", std::nullopt}}},
        {"item without a version is ignored",
            feed("<item><title>Notes</title></item><item><sparkle:version>3</sparkle:version></"
                 "item>"),
            QList<Item> {{"3", std::nullopt}}},
        {"minimum system does not leak into the next item",
            feed("<item><sparkle:version>1</sparkle:version>"
                 "<sparkle:minimumSystemVersion>9</sparkle:minimumSystemVersion></item>"
                 "<item><sparkle:version>2</sparkle:version></item>"),
            QList<Item> {{"1", QStringLiteral("9")}, {"2", std::nullopt}}},
        {"undeclared prefix is read literally",
            "<rss><channel><item><sparkle:version>4</sparkle:version></item></channel></rss>",
            QList<Item> {{"4", std::nullopt}}},
        {"another prefix does not count",
            "<rss xmlns:s='u'><channel><item><s:version>4</s:version></item></channel></rss>",
            QList<Item> {}},
        {"CDATA text", feed("<item><sparkle:version><![CDATA[12]]></sparkle:version></item>"),
            QList<Item> {{"12", std::nullopt}}},
        {"no items", feed(""), QList<Item> {}},
        {"not well-formed", "<rss><channel><item></channel></rss>", std::nullopt},
        {"HTML error page", "<html><body><p>Not found<br></body></html>", std::nullopt},
        {"empty reply", "", std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(AppcastReader::read(c.document), c.expected) << c.name;
}

} // namespace appcast_reader_test
