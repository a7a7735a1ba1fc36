#include "model/renderer/CustomColorScheme.h"
#include "model/renderer/FingerColors.h"

#include <gtest/gtest.h>

using namespace fingora;

namespace {

KeyDef key(const QString &label, std::optional<QString> name)
{
    return KeyDef{label, 1, std::move(name), false, std::nullopt, KeyStyle::normal};
}

} // namespace

TEST(CustomColorScheme, BackgroundColourLookupOrder)
{
    CustomColorScheme s;
    s.keyColors = {{"A", "#FF0000"}, {"B", "not a colour"}, {"ESC", "00FF00"}};
    s.fingerColors = {{"3", "#0000FF"}, {"6", "#12"}};

    struct Case {
        const char *what;
        KeyDef key;
        std::optional<Finger> finger;
        Color expected;
    };
    const Case cases[] = {
        {"own colour by upper-cased name", key("a", QString("a")), std::nullopt, Color(1, 0, 0)},
        {"own colour wins over finger", key("a", QString("A")), Finger::leftIndex, Color(1, 0, 0)},
        {"label when no name", key("esc", std::nullopt), Finger::leftPinky, Color(0, 1, 0)},
        {"unreadable own colour, no finger", key("b", QString("B")), std::nullopt, Color::gray(0.4)},
        {"unreadable own colour, finger colour", key("b", QString("B")), Finger::leftIndex,
         Color(0, 0, 1)},
        {"unreadable finger colour -> palette", key("c", QString("C")), Finger::rightIndex,
         FingerColors::palette()[Finger::rightIndex]},
        {"missing finger colour -> palette", key("c", QString("C")), Finger::leftPinky,
         FingerColors::palette()[Finger::leftPinky]},
    };
    for (const Case &c : cases)
        EXPECT_EQ(s.backgroundColor(c.key, c.finger), c.expected) << c.what;
}

TEST(CustomColorScheme, LegendByUpperCasedName)
{
    CustomColorScheme s;
    EXPECT_FALSE(s.legend(key("a", QString("A"))));
    KeyLegend star{KeyLegend::Kind::symbol, "star.fill", 1.0, std::nullopt};
    s.keyLegends.insert("RETURN", star);
    EXPECT_EQ(s.legend(key("↵", QString("return"))), star);
    EXPECT_FALSE(s.legend(key("a", QString("A"))));
}
