#include "model/keymodel/KeyLegend.h"

#include <QJsonDocument>
#include <QSet>

#include <gtest/gtest.h>

#include <limits>

using namespace fingora;

namespace {

std::optional<KeyLegend> decode(const char *json)
{
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray(json));
    return KeyLegend::fromJson(doc.isObject() ? QJsonValue(doc.object()) : QJsonValue());
}

} // namespace

TEST(KeyLegend, KindRawValuesInOrder)
{
    const char *raw[] = {"text", "symbol", "brand", "image"};
    for (size_t i = 0; i < KeyLegend::allKinds.size(); ++i) {
        EXPECT_EQ(KeyLegend::rawValue(KeyLegend::allKinds[i]), QLatin1String(raw[i]));
        EXPECT_EQ(KeyLegend::kindFromRaw(QLatin1String(raw[i])), KeyLegend::allKinds[i]);
    }
    EXPECT_FALSE(KeyLegend::kindFromRaw(QStringLiteral("Text")));
    EXPECT_FALSE(KeyLegend::kindFromRaw(QStringLiteral("logo")));
}

TEST(KeyLegend, EncodingWritesColourOnlyWhenSet)
{
    const KeyLegend plain {KeyLegend::Kind::brand, QString(), 1.0, std::nullopt};
    const QJsonObject o = *plain.toJson();
    EXPECT_EQ(o.keys(), (QStringList {"kind", "scale", "value"}));
    EXPECT_EQ(o.value("kind").toString(), QStringLiteral("brand"));

    const KeyLegend coloured {
        KeyLegend::Kind::text, QStringLiteral("é⌘"), 0.75, QStringLiteral("#EE6A35")};
    EXPECT_EQ(coloured.toJson()->value("colorHex").toString(), QStringLiteral("#EE6A35"));

    for (const KeyLegend &legend : {plain, coloured})
        EXPECT_EQ(KeyLegend::fromJson(*legend.toJson()), legend);
}

TEST(KeyLegend, NonFiniteScaleIsNotEncoded)
{
    for (double scale :
        {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()})
        EXPECT_FALSE((KeyLegend {KeyLegend::Kind::text, QStringLiteral("A"), scale}.toJson()));
}

TEST(KeyLegend, Decoding)
{
    struct Case {
        const char *json;
        bool decodes;
        std::optional<QString> colour;
    };
    const Case cases[] = {
        {R"({"kind":"symbol","value":"star.fill","scale":1.2})", true, std::nullopt},
        {R"({"kind":"symbol","value":"star.fill","scale":1,"colorHex":null})", true, std::nullopt},
        {R"({"kind":"image","value":"x","scale":1,"colorHex":"#zz","extra":3})", true, "#zz"},
        {R"({"kind":"logo","value":"x","scale":1})", false, std::nullopt},
        {R"({"kind":"TEXT","value":"x","scale":1})", false, std::nullopt},
        {R"({"value":"x","scale":1})", false, std::nullopt},
        {R"({"kind":"text","scale":1})", false, std::nullopt},
        {R"({"kind":"text","value":"x"})", false, std::nullopt},
        {R"({"kind":"text","value":3,"scale":1})", false, std::nullopt},
        {R"({"kind":"text","value":"x","scale":"1"})", false, std::nullopt},
        {R"({"kind":"text","value":"x","scale":null})", false, std::nullopt},
        {R"({"kind":"text","value":"x","scale":1,"colorHex":255})", false, std::nullopt},
        {R"([])", false, std::nullopt},
    };
    for (const Case &c : cases) {
        const auto legend = decode(c.json);
        ASSERT_EQ(legend.has_value(), c.decodes) << c.json;
        if (legend) {
            EXPECT_EQ(legend->colorHex, c.colour) << c.json;
        }
    }
    EXPECT_EQ(decode(R"({"kind":"symbol","value":"star.fill","scale":1.2})"),
        (KeyLegend {KeyLegend::Kind::symbol, QStringLiteral("star.fill"), 1.2, std::nullopt}));
}

// The editor gives every legend the size 1; a stored size far from it (a damaged design) is read
// within a few times larger or smaller, never as a legend wider than the screen or below zero.
TEST(KeyLegend, AStoredSizeIsReadWithinItsLimits)
{
    const struct {
        const char *scale;
        double read;
    } cases[] = {{"1e308", KeyLegend::maxScale}, {"-2", KeyLegend::minScale},
        {"0", KeyLegend::minScale}, {"0.5", 0.5}, {"1.2", 1.2}};
    for (const auto &c : cases) {
        const QByteArray json
            = QByteArray(R"({"kind":"brand","value":"","scale":)") + c.scale + "}";
        const auto legend = decode(json.constData());
        ASSERT_TRUE(legend) << c.scale;
        EXPECT_DOUBLE_EQ(legend->scale, c.read) << c.scale;
    }
}

TEST(KeyLegend, EqualityAndHashCoverEveryField)
{
    const KeyLegend base {KeyLegend::Kind::text, QStringLiteral("A"), 1.0, std::nullopt};
    const KeyLegend variants[] = {
        {KeyLegend::Kind::symbol, QStringLiteral("A"), 1.0, std::nullopt},
        {KeyLegend::Kind::text, QStringLiteral("B"), 1.0, std::nullopt},
        {KeyLegend::Kind::text, QStringLiteral("A"), 1.5, std::nullopt},
        {KeyLegend::Kind::text, QStringLiteral("A"), 1.0, QString()},
        {KeyLegend::Kind::text, QStringLiteral("A"), 1.0, QStringLiteral("#000000")},
    };
    QSet<KeyLegend> set {base};
    for (const KeyLegend &v : variants) {
        EXPECT_NE(v, base);
        set.insert(v);
    }
    EXPECT_EQ(set.size(), 6);
    EXPECT_TRUE(set.contains(KeyLegend {KeyLegend::Kind::text, QStringLiteral("A"), 1.0}));
    EXPECT_EQ(qHash(KeyLegend {KeyLegend::Kind::text, {}, 0.0}),
        qHash(KeyLegend {KeyLegend::Kind::text, {}, -0.0}));
}

TEST(KeyLegend, ColourFallsBackToTheAutomaticOne)
{
    const Color automatic = Color::gray(0.16);
    struct Case {
        std::optional<QString> hex;
        Color expected;
    };
    const Case cases[] = {
        {std::nullopt, automatic},
        {QStringLiteral("#FF0000"), Color(1, 0, 0)},
        {QStringLiteral("00FF0080"), Color(0, 1, 0, 128 / 255.0)},
        {QStringLiteral("#F00"), automatic},
        {QStringLiteral("red"), automatic},
        {QString(), automatic},
    };
    for (const Case &c : cases) {
        const Color got
            = KeyLegend {KeyLegend::Kind::text, QStringLiteral("A"), 1.0, c.hex}.color(automatic);
        EXPECT_DOUBLE_EQ(got.red(), c.expected.red()) << c.hex.value_or("none").toStdString();
        EXPECT_DOUBLE_EQ(got.green(), c.expected.green());
        EXPECT_DOUBLE_EQ(got.alpha(), c.expected.alpha());
    }
}
