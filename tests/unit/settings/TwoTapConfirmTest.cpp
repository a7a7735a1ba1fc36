#include "model/settings/TwoTapConfirm.h"
#include "runtime/VirtualScheduler.h"

#include <gtest/gtest.h>

using namespace fingora;

TEST(TwoTapConfirm, SecondTapWithinThreeSecondsRunsTheAction)
{
    VirtualScheduler scheduler;
    TwoTapConfirm button(scheduler);
    int resets = 0;
    const auto reset = [&] { ++resets; };
    button.tap(reset);
    EXPECT_TRUE(button.confirming());
    EXPECT_EQ(resets, 0);
    scheduler.advance(2.9);
    button.tap(reset);
    EXPECT_FALSE(button.confirming());
    EXPECT_EQ(resets, 1);
}

TEST(TwoTapConfirm, ArmingFallsBackAfterThreeSecondsAndAnEarlierRevertSparesALaterArming)
{
    VirtualScheduler scheduler;
    TwoTapConfirm button(scheduler);
    int resets = 0;
    int changes = 0;
    button.onChange = [&] { ++changes; };
    const auto reset = [&] { ++resets; };

    button.tap(reset); // 0 s
    scheduler.advance(3.0);
    EXPECT_FALSE(button.confirming()) << "reverted at 3 s, nothing reset";
    scheduler.advance(0.5);
    button.tap(reset); // 3.5 s
    scheduler.advance(2.9);
    EXPECT_TRUE(button.confirming());
    scheduler.advance(0.1);
    EXPECT_FALSE(button.confirming()) << "armed until 6.5 s";

    // Armed, confirmed and armed again within one earlier window.
    button.tap(reset);
    scheduler.advance(1);
    button.tap(reset);
    button.tap(reset);
    scheduler.advance(2.5); // the first arming's revert passes here
    EXPECT_TRUE(button.confirming());
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(changes, 7);
}
