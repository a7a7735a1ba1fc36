#include "model/settings/SettingsPanelGeometry.h"

#include <gtest/gtest.h>

using namespace fingora;
namespace G = SettingsPanelGeometry;

// Rectangles are NS: (x, y of the bottom edge, width, height).
TEST(SettingsPanelGeometry, PlacesThePanelAboveOrBelowTheOverlay)
{
    struct Case {
        const char *name;
        QRectF visible;
        QRectF overlay;
        QRectF frame;
        bool above;
    };
    const Case cases[] = {
        {"at the bottom, room above", {0, 0, 1440, 875}, {370, 20, 700, 260}, {270, 290, 900, 580}, true},
        {"room on both sides: below", {0, 0, 1440, 1600}, {370, 700, 700, 200}, {270, 110, 900, 580}, false},
        {"no room, equal rooms: below at that height", {0, 0, 1440, 875}, {370, 287.5, 700, 300},
            {270, 8, 900, 277.5}, false},
        {"no room: never under 260", {0, 0, 1440, 875}, {370, 200, 700, 500}, {270, 8, 900, 260},
            false},
        {"near the right edge: 8 pt inside", {0, 0, 1440, 875}, {1000, 20, 430, 260},
            {532, 290, 900, 580}, true},
        {"narrow screen: 560 wide from the left margin", {0, 0, 500, 875}, {0, 20, 300, 260},
            {8, 290, 560, 580}, true},
        {"a short screen: only the room beside, over the keyboard, not past the top",
            {0, 0, 1024, 576}, {12, 50, 1000, 360}, {62, 386, 900, 190}, true},
        {"moved aside on a short screen: whole in the room left above", {0, 0, 1024, 576},
            {12, 8, 1000, 360}, {62, 378, 900, 198}, true},
        {"too short even for 180: 180 from the bottom margin", {0, 0, 1440, 875},
            {370, 100, 700, 700}, {270, 8, 900, 180}, false},
        {"overlay fills 90 %: centred, counts as below", {0, 0, 1440, 875}, {0, 0, 1300, 800},
            {270, 147.5, 900, 580}, false},
    };
    for (const Case &c : cases) {
        const G::Placement p = G::place(c.overlay, c.visible);
        EXPECT_EQ(p.frame, c.frame) << c.name;
        EXPECT_EQ(p.above, c.above) << c.name;
    }
    EXPECT_EQ(G::panelSize({0, 0, 1440, 875}), QSizeF(900, 580));
    EXPECT_EQ(G::panelSize({0, 0, 500, 300}), QSizeF(560, 320));
}

TEST(SettingsPanelGeometry, FollowsAMovingOverlayOnItsSide)
{
    const QRectF v(0, 0, 1440, 875);
    const QSizeF panel(900, 580);
    // Above, kept 8 pt under the top (a full placement may reach past it).
    EXPECT_EQ(G::followOrigin({370, 20, 700, 260}, v, panel, true), QPointF(270, 287));
    // Below, but the bottom margin wins.
    EXPECT_EQ(G::followOrigin({370, 20, 700, 260}, v, panel, std::nullopt), QPointF(270, 8));
    EXPECT_EQ(G::followOrigin({1200, 400, 200, 260}, v, panel, true), QPointF(532, 287));
}

TEST(SettingsPanelGeometry, MovesTheOverlayOnlyWhenThatMakesRoom)
{
    const QRectF v(0, 0, 1440, 875);
    // Fits above already.
    EXPECT_EQ(G::dodgeOriginY({370, 20, 700, 260}, v), std::nullopt);
    // Lower on the screen: moving down is shorter (the panel goes above).
    const QRectF v900(0, 0, 1440, 900);
    EXPECT_EQ(G::dodgeOriginY({370, 300, 700, 260}, v900), 900 - 8 - 580 - 10 - 260);
    // Higher up: moving up is shorter (the panel goes below).
    EXPECT_EQ(G::dodgeOriginY({370, 500, 700, 260}, v900), 8 + 580 + 10);
    // A tall overlay leaves less than 260 pt however it moves: it goes as far aside as it
    // must to give the panel all the room the screen has.
    EXPECT_EQ(G::dodgeOriginY({370, 100, 700, 620}, v), 8);
    // Less than 180 pt: moving would not help enough.
    EXPECT_EQ(G::dodgeOriginY({370, 100, 700, 700}, v), std::nullopt);
}
