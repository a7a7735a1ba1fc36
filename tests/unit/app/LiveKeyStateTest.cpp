#include "model/app/LiveKeyWrites.h"
#include "runtime/VirtualScheduler.h"

#include <gtest/gtest.h>

using namespace fingora;

TEST(LiveKeyState, FreshStateIsQuiet)
{
    LiveKeyState live;
    EXPECT_FALSE(live.showFeedback());
    EXPECT_FALSE(live.lastKeyEvent().has_value());
    EXPECT_TRUE(live.activeModifiers().isEmpty());
    EXPECT_TRUE(live.heldModifierKeys().isEmpty());
    EXPECT_TRUE(live.typedText().isEmpty());
    EXPECT_FALSE(live.isDragging());
}

TEST(LiveKeyState, EveryAssignmentSignalsTheObjectBeforeTheValueIsStored)
{
    LiveKeyState live;
    QStringList seen;
    auto sub = live.objectWillChange.connect([&] { seen << live.typedText(); });
    live.typedText = QStringLiteral("a");
    live.typedText = QStringLiteral("a");
    EXPECT_EQ(seen, (QStringList{QString(), QStringLiteral("a")}));
}

TEST(LiveKeyWrites, FeedbackClearOnlyForTheEventThatArmedIt)
{
    VirtualScheduler clock;
    LiveKeyState live;
    WorkItem clear;
    const KeyEvent first = KeyEvent::make(0, QStringLiteral("a"), {}, clock.now());
    startFeedback(live, clear, clock, first, 0.5);
    EXPECT_TRUE(live.showFeedback());
    clock.advance(0.3);
    const KeyEvent second = KeyEvent::make(1, QStringLiteral("s"), {}, clock.now());
    startFeedback(live, clear, clock, second, 0.5);
    clock.advance(0.3); // the first press's clear time has passed
    EXPECT_TRUE(live.showFeedback());
    EXPECT_EQ(live.lastKeyEvent(), second);
    clock.advance(0.2);
    EXPECT_FALSE(live.showFeedback());
    EXPECT_EQ(live.lastKeyEvent(), second) << "the last event is never cleared";
}

TEST(LiveKeyWrites, FeedbackAlreadyOnIsNotWrittenAgain)
{
    VirtualScheduler clock;
    LiveKeyState live;
    WorkItem clear;
    int feedbackWrites = 0;
    auto sub = live.showFeedback.subscribe([&](const bool &) { ++feedbackWrites; });
    startFeedback(live, clear, clock, KeyEvent::make(0, QStringLiteral("a"), {}, clock.now()), 1);
    startFeedback(live, clear, clock, KeyEvent::make(1, QStringLiteral("s"), {}, clock.now()), 1);
    EXPECT_EQ(feedbackWrites, 1);
}

TEST(LiveKeyWrites, ModifierReports)
{
    LiveKeyState live;
    int modifierWrites = 0, heldWrites = 0;
    auto s1 = live.activeModifiers.subscribe([&](const ActiveModifiers &) { ++modifierWrites; });
    auto s2 = live.heldModifierKeys.subscribe([&](const QSet<QString> &) { ++heldWrites; });

    const ActiveModifiers shift{ActiveModifiers::shift};
    reportActiveModifiers(live, shift, false);
    reportActiveModifiers(live, shift, false);
    EXPECT_EQ(modifierWrites, 1);
    reportHeldModifierKeys(live, {QStringLiteral("SHIFT_L")});
    reportHeldModifierKeys(live, {QStringLiteral("SHIFT_L")});
    EXPECT_EQ(heldWrites, 1);

    VirtualScheduler clock;
    WorkItem clear;
    startFeedback(live, clear, clock, KeyEvent::make(0, QStringLiteral("a"), {}, clock.now()), 1);
    clearForSecureLock(live, clear);
    EXPECT_FALSE(live.showFeedback());
    EXPECT_FALSE(clear.isPending());
    EXPECT_TRUE(live.heldModifierKeys().isEmpty());
    EXPECT_TRUE(live.activeModifiers().isEmpty());

    reportActiveModifiers(live, ActiveModifiers{ActiveModifiers::command}, true);
    EXPECT_TRUE(live.activeModifiers().isEmpty()) << "no modifiers while a lock holds";
}
