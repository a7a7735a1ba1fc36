#include "model/keymodel/FingerMapping.h"

#include <gtest/gtest.h>

#include <QJsonDocument>

using namespace fingora;

TEST(FingerMapping, NorwegianLookup)
{
    const auto &m = FingerMapping::norwegian();
    EXPECT_EQ(m.layoutName, QStringLiteral("Norsk"));
    EXPECT_EQ(m.mapping.size(), 116);
    struct Case {
        const char *key;
        std::optional<Finger> finger;
    };
    const Case cases[] = {
        {"a", Finger::leftPinky},     {"A", Finger::leftPinky},      {"Space", Finger::leftThumb},
        {" ", Finger::leftThumb},     {"Caps", Finger::leftPinky},   {"ø", Finger::rightPinky},
        {"OPTION", Finger::leftThumb}, {"OPTION_L", Finger::leftPinky}, {"OPTION_R", Finger::rightRing},
        {"COMMAND", Finger::leftThumb}, {"COMMAND_R", Finger::rightThumb}, {"\"", Finger::leftRing},
        {"|", Finger::leftPinky},     {"\\", Finger::rightPinky},    {"`", Finger::rightPinky},
        {"touchid", Finger::rightPinky}, {"É", std::nullopt},        {"F13", std::nullopt},
        {"UNKNOWN", std::nullopt},    {"", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(m.finger(QString::fromUtf8(c.key)), c.finger) << c.key;
    EXPECT_FALSE(FingerMapping{}.finger(QStringLiteral("A")));
}

TEST(FingerMapping, HomeKeysAndRows)
{
    const auto &m = FingerMapping::norwegian().mapping;
    QStringList home;
    for (auto it = m.cbegin(); it != m.cend(); ++it)
        if (it->isHomeKey)
            home << it.key();
    home.sort();
    EXPECT_EQ(home, (QStringList{QStringLiteral(" "), QStringLiteral("A"), QStringLiteral("D"),
                                 QStringLiteral("F"), QStringLiteral("J"), QStringLiteral("K"),
                                 QStringLiteral("L"), QStringLiteral("S"), QStringLiteral("SPACE"),
                                 QStringLiteral("Ø")}));
    EXPECT_EQ(m.value(QStringLiteral("ESCAPE")).row, -1);
    EXPECT_EQ(m.value(QStringLiteral("RETURN")).row, 2);
    EXPECT_EQ(m.value(QStringLiteral("DOWN")).row, 4);
}

TEST(Finger, CasesHandsAndThumbs)
{
    for (int raw = 0; raw < 10; ++raw) {
        const Finger f = *Fingers::fromRaw(raw);
        EXPECT_EQ(Fingers::rawValue(f), raw);
        EXPECT_EQ(Fingers::isThumb(f), raw == 4 || raw == 5);
        EXPECT_EQ(Fingers::hand(f), raw <= 4 ? Hand::left : Hand::right);
    }
    EXPECT_FALSE(Fingers::fromRaw(10));
    EXPECT_FALSE(Fingers::fromRaw(-1));
    EXPECT_EQ(Hands::fromRaw(QStringLiteral("left")), Hand::left);
    EXPECT_FALSE(Hands::fromRaw(QStringLiteral("Left")));
}

TEST(FingerMapping, JsonRoundTripAndInvalidZones)
{
    const auto &m = FingerMapping::norwegian();
    const auto back = FingerMapping::fromJson(m.toJson());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->layoutName, m.layoutName);
    EXPECT_EQ(back->mapping, m.mapping);

    const char *bad[] = {
        R"({"finger":10,"row":1,"isHomeKey":false})",
        R"({"finger":-1,"row":1,"isHomeKey":false})",
        R"({"finger":1.5,"row":1,"isHomeKey":false})",
        R"({"finger":"1","row":1,"isHomeKey":false})",
        R"({"finger":1,"isHomeKey":false})",
    };
    for (const char *json : bad)
        EXPECT_FALSE(KeyZone::fromJson(QJsonDocument::fromJson(json).object())) << json;
    EXPECT_TRUE(KeyZone::fromJson(QJsonDocument::fromJson(R"({"finger":9,"row":-1,"isHomeKey":true})").object()));
}
