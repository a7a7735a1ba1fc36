#include "model/settings/SettingsFormats.h"

#include <gtest/gtest.h>

#include <limits>

using namespace fingora;
using namespace fingora::SettingsFormats;

TEST(SettingsFormats, SliderStoresStopsOfItsStepInsideItsRange)
{
    struct Case {
        double raw, lower, upper, step, stored;
    };
    const Case cases[] = {
        {12.5, 10, 100, 5, 15}, // halves away from zero
        {7, 10, 100, 5, 10}, // snapped to 5, raised to the lower bound
        {103, 10, 100, 5, 100}, // snapped to 105, lowered to the upper bound
        {-2.5, -10, 10, 5, -5},
        {0.6249, 0.55, 1.5, 0.05, 0.6},
        {57, 0, 200, 0, 57}, // no step: only clamped
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(snapped(c.raw, c.lower, c.upper, c.step), c.stored)
            << c.raw << " in " << c.lower << "..." << c.upper << " step " << c.step;
}

TEST(SettingsFormats, StopsAreExactQuotientsSoTheirPercentReadsThemselves)
{
    // Every stop of a 0.55...1.5 slider in 0.05 steps, reached from just beside it, stores the
    // double nearest (55 + 5k) / 100 and its whole percent (with the tolerance) is itself.
    for (int k = 0; 55 + 5 * k <= 150; ++k) {
        const int percent = 55 + 5 * k;
        const double stop = snapped(percent / 100.0 + 0.004, 0.55, 1.5, 0.05);
        EXPECT_EQ(stop, percent / 100.0) << percent;
        EXPECT_EQ(wholePercentOf(stop), percent) << percent;
    }
}

TEST(SettingsFormats, PercentAndPixelTexts)
{
    // Truncated as the double product gives it: 0.29 and 0.57 fall a hair below 29 and 57.
    const std::pair<double, const char *> percents[] = {{1.5, "150%"}, {0.29, "28%"},
        {0.6999, "69%"}, {0.7, "70%"}, {0.18, "18%"}, {0.57, "56%"}, {0, "0%"}, {1, "100%"}};
    for (const auto &[value, text] : percents)
        EXPECT_EQ(percentLabel(value), QString::fromLatin1(text)) << value;
    const std::pair<double, const char *> quarters[] = {
        {0.4, "100%"}, {0.01, "2%"}, {0.03, "7%"}, {0.5, "125%"}, {0, "0%"}, {0.12, "30%"}};
    for (const auto &[value, text] : quarters)
        EXPECT_EQ(quarterRangeLabel(value), QString::fromLatin1(text)) << value;
    const std::pair<double, const char *> speeds[] = {
        {0.25, "0.25×"}, {1.0, "1×"}, {1.25, "1.25×"}, {1.5, "1.5×"}, {3.0, "3×"}, {2.75, "2.75×"}};
    for (const auto &[value, text] : speeds)
        EXPECT_EQ(speedLabel(value), QString::fromUtf8(text)) << value;
    EXPECT_EQ(pixelLabel(55), "55 px");
    EXPECT_EQ(pixelLabel(27.9), "27 px");
}

// A stored value no slider gives (not a number, infinite, beyond 64 bits) reads as 0 or the
// nearest end of the range instead of whatever an undefined conversion makes of it.
TEST(SettingsFormats, TextsOfValuesNoSliderGivesStayDefined)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(pixelLabel(nan), "0 px");
    EXPECT_EQ(pixelLabel(inf), "9223372036854775807 px");
    EXPECT_EQ(pixelLabel(-inf), "-9223372036854775808 px");
    EXPECT_EQ(pixelLabel(1e300), "9223372036854775807 px");
    EXPECT_EQ(percentLabel(nan), "0%");
    EXPECT_EQ(roundedPercentLabel(nan), "0%");
    EXPECT_EQ(quarterRangeLabel(inf), "9223372036854775807%");
}
