#include "model/app/SettingsScreen.h"

#include <gtest/gtest.h>

using namespace fingora;

TEST(SettingsScreen, BelongsWhereMostOfTheOverlayIs)
{
    const QList<QRectF> twoSideBySide {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
    struct Case {
        const char *name;
        QRectF overlay;
        QList<QRectF> screens;
        QPointF mouse;
        std::optional<qsizetype> main;
        std::optional<qsizetype> expected;
    };
    const Case cases[] = {
        {"inside the second", {2000, 100, 400, 200}, twoSideBySide, {10, 10}, 0, 1},
        {"straddling, more on the first", {1700, 100, 400, 200}, twoSideBySide, {3000, 10}, 1, 0},
        {"straddling, more on the second", {1800, 100, 400, 200}, twoSideBySide, {10, 10}, 0, 1},
        {"equal parts: the earlier screen", {1720, 100, 400, 200}, twoSideBySide, {3000, 10}, 1, 0},
        {"off every screen: under the pointer", {5000, 5000, 400, 200}, twoSideBySide, {2500, 500},
            0, 1},
        {"pointer on the seam belongs to the right screen", {5000, 5000, 400, 200}, twoSideBySide,
            {1920, 500}, 0, 1},
        {"touching an edge is not inside", {3200, 0, 100, 100}, twoSideBySide, {-5, -5}, 1, 1},
        {"nowhere: the first screen without a main", {5000, 5000, 10, 10}, twoSideBySide, {-5, -5},
            std::nullopt, 0},
        {"no screens", {0, 0, 10, 10}, {}, {0, 0}, std::nullopt, std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(
            SettingsScreen::screenForSettings(c.overlay, c.screens, c.mouse, c.main), c.expected)
            << c.name;
}
