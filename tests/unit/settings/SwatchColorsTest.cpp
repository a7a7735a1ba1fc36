#include "model/settings/SwatchColors.h"

#include <gtest/gtest.h>

using namespace fingora;

TEST(SwatchColors, HexFieldReportsOnlyColoursAndShowsTheirCanonicalText)
{
    const Color current(0.2, 0.4, 0.6);
    struct Case {
        const char *typed;
        std::optional<QString> picked;
        QString shown;
    };
    const Case cases[] = {
        {" 00ff7f \n", "#00FF7F", "#00FF7F"},
        {"#a0B1c2", "#A0B1C2", "#A0B1C2"},
        {"11223380", "#11223380", "#11223380"},
        {"0ff7f", std::nullopt, current.toHex()}, // five digits
        {"hello", std::nullopt, current.toHex()},
        {"", std::nullopt, current.toHex()},
        {"##00ff7f", std::nullopt, current.toHex()},
    };
    for (const Case &c : cases) {
        const auto applied = SwatchColors::applyHex(QString::fromLatin1(c.typed), current);
        EXPECT_EQ(applied.picked ? std::optional(applied.picked->toHex()) : std::nullopt, c.picked)
            << c.typed;
        EXPECT_EQ(applied.text, c.shown) << c.typed;
    }
    const auto green = SwatchColors::applyHex(" 00ff7f ", current);
    ASSERT_TRUE(green.picked);
    EXPECT_EQ(*green.picked, Color(0, 1, 127 / 255.0));
}

TEST(SwatchColors, PresetsMatchAtEightBitsWithOpacity)
{
    const Color white(1, 1, 1);
    EXPECT_TRUE(SwatchColors::matches(white, Color(0.999, 1, 1)));
    EXPECT_FALSE(SwatchColors::matches(white, Color(1, 1, 1, 0.5)));
    int marked = 0;
    for (const Color &preset : SwatchColors::rowPresets())
        marked += SwatchColors::matches(preset, Color(1, 1, 1, 0.9)) ? 1 : 0;
    EXPECT_EQ(marked, 0) << "a translucent colour marks no swatch";
    EXPECT_EQ(SwatchColors::rowPresets().size(), 11);
    EXPECT_EQ(SwatchColors::popoverPresets().size(), 21);
}

TEST(SwatchColors, ChannelSlidersReplaceOneChannelAndKeepTheRest)
{
    const Color current(0.2, 0.4, 0.6, 0.5);
    EXPECT_EQ(SwatchColors::withChannel(current, 0, 255), Color(1, 0.4, 0.6, 0.5));
    EXPECT_EQ(SwatchColors::withChannel(current, 1, 300), Color(0.2, 1, 0.6, 0.5));
    EXPECT_EQ(SwatchColors::withChannel(current, 2, -4), Color(0.2, 0.4, 0, 0.5));
    EXPECT_DOUBLE_EQ(SwatchColors::channel(current, 1), 0.4 * 255);
}
