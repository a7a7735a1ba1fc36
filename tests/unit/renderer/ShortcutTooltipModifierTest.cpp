#include "model/renderer/ShortcutTooltipModifier.h"
#include "runtime/VirtualScheduler.h"

#include <gtest/gtest.h>

using namespace fingora;

TEST(ShortcutTooltipModifier, ShowsAfterARestAndHidesAtOnce)
{
    VirtualScheduler scheduler;
    ShortcutTooltipModifier tip(scheduler, QStringLiteral("⌘ C: Copy"));
    tip.hoverChanged(true);
    scheduler.advance(0.27);
    EXPECT_FALSE(tip.isShown());
    scheduler.advance(0.02);
    EXPECT_TRUE(tip.isShown());
    tip.hoverChanged(false);
    EXPECT_FALSE(tip.isShown());
    EXPECT_FALSE(tip.hasPendingShow());
}

TEST(ShortcutTooltipModifier, QuickPassesNeverShow)
{
    VirtualScheduler scheduler;
    ShortcutTooltipModifier tip(scheduler, QStringLiteral("x"));
    tip.hoverChanged(true);
    scheduler.advance(0.2);
    tip.hoverChanged(false);
    scheduler.advance(1.0);
    EXPECT_FALSE(tip.isShown());
}

TEST(ShortcutTooltipModifier, NoTextNoBubbleAndNoPendingWork)
{
    VirtualScheduler scheduler;
    ShortcutTooltipModifier tip(scheduler);
    tip.hoverChanged(true);
    EXPECT_FALSE(tip.hasPendingShow());
    scheduler.advance(1.0);
    EXPECT_FALSE(tip.isShown());
}
