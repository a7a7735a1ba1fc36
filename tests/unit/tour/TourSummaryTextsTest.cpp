// The size percent of the style and summary pages and the practice word's evaluation.

#include "model/tour/TourSummaryTexts.h"

#include <gtest/gtest.h>

using namespace fingora;

namespace {

TEST(TourSummaryTexts, ScaleReadsTheSlidersOwnStop)
{
    struct Case {
        double scale;
        QString text;
    };
    // 1.15 × 100 and 0.55 × 100 land a hair below the whole number in binary.
    const Case cases[] = {{1.15, QStringLiteral("115 %")}, {0.55, QStringLiteral("55 %")},
        {0.85, QStringLiteral("85 %")}, {1.0, QStringLiteral("100 %")},
        {0.6999, QStringLiteral("69 %")}, {0.7, QStringLiteral("70 %")}};
    for (const Case &c : cases)
        EXPECT_EQ(TourSummaryTexts::scalePercent(c.scale), c.text) << c.scale;
    // Every stop of the slider reads as itself.
    for (int k = 0; k <= 12; ++k) {
        const double stop = (55 + 5 * k) / 100.0;
        EXPECT_EQ(TourSummaryTexts::scalePercent(stop), QString::number(55 + 5 * k) + " %");
    }
}

TEST(TourSummaryTexts, PracticeTiles)
{
    using Tiles = QList<bool>;
    struct Case {
        QString typed;
        Tiles lit;
        bool done;
    };
    const Case cases[] = {
        {QString(), {false, false, false, false, false}, false},
        {"fj", {true, true, false, false, false}, false},
        {"fx", {true, false, false, false, false}, false},
        {"fxell", {true, false, false, false, false}, false},
        {"FJELL", {true, true, true, true, true}, true},
        {"Fjell", {true, true, true, true, true}, true},
        {"fjellet", {true, true, true, true, true}, false},
        {" fjell", {false, false, false, false, false}, false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(TourSummaryTexts::litTiles(c.typed), c.lit) << c.typed.toStdString();
        EXPECT_EQ(TourSummaryTexts::practiceClosingLine(c.typed).startsWith("Der satt den!"), c.done)
            << c.typed.toStdString();
    }
}

} // namespace
