// The tour's moving examples at exact tick counts: the welcome messages, the home-row pairs and
// the three placement scenes. One tick is 100 ms, so "60 ticks" is the 6.0 s boundary itself.

#include "model/tour/OnboardingDemoFrame.h"
#include "model/tour/OnboardingHomeRowDemo.h"
#include "model/tour/OnboardingWelcomeDemo.h"

#include <gtest/gtest.h>

#include <limits>

using namespace fingora;

namespace demo_timelines_test {

using Page = OnboardingJourney::Page;

namespace {

// Advances a welcome demo tick by tick, as the tour clock does.
OnboardingWelcomeDemo afterTicks(int ticks)
{
    OnboardingWelcomeDemo demo;
    for (int i = 0; i < ticks; ++i)
        demo.advance(100);
    return demo;
}

TEST(WelcomeDemo, TextAtBoundaries)
{
    const QString first = OnboardingWelcomeDemo::messages().at(0);
    struct Case {
        qint64 ms;
        QString text;
    };
    const Case cases[] = {
        {300, QString()},
        {400, QString()},
        {1050, first.left(5)},
        {4960, first},
        {6999, first},
        {7000, QString()},
        {7000 + 4120, OnboardingWelcomeDemo::messages().at(1)},
        {21000, QString()}, // back to the first style
    };
    for (const Case &c : cases)
        EXPECT_EQ(OnboardingWelcomeDemo::text(c.ms), c.text) << c.ms;
    EXPECT_EQ(OnboardingWelcomeDemo::style(7000), 1);
    EXPECT_EQ(OnboardingWelcomeDemo::style(14000), 2);
    EXPECT_EQ(OnboardingWelcomeDemo::style(21000), 0);
    EXPECT_TRUE(OnboardingWelcomeDemo::text(7000 + 4120).endsWith(QLatin1Char('}')));
    EXPECT_EQ(OnboardingWelcomeDemo::text(7000 + 4000).length(), 30);
}

TEST(WelcomeDemo, KeyShowsOnlyInTheStepThatTyped)
{
    // 0.5 s: nothing typed yet (the first character comes at 0.52 s). 0.6 s: it arrived in this
    // step. 0.7 s: the second one.
    EXPECT_EQ(afterTicks(5).pressedKey, std::nullopt);
    EXPECT_EQ(afterTicks(6).pressedKey, QStringLiteral("H"));
    EXPECT_EQ(afterTicks(7).pressedKey, QStringLiteral("e"));
    // 5.0 s to 5.1 s: the message is complete, nothing changes.
    EXPECT_EQ(afterTicks(51).pressedKey, std::nullopt);
    // The step that crosses into the second style finds its text empty.
    const OnboardingWelcomeDemo crossing = afterTicks(70);
    EXPECT_EQ(crossing.elapsedMs, 7000);
    EXPECT_EQ(crossing.style(), 1);
    EXPECT_EQ(crossing.pressedKey, std::nullopt);
}

TEST(WelcomeDemo, NegativeStepAndPause)
{
    OnboardingWelcomeDemo demo = afterTicks(6);
    ASSERT_TRUE(demo.pressedKey);
    demo.advance(-300);
    EXPECT_EQ(demo.elapsedMs, 600);
    EXPECT_EQ(demo.pressedKey, std::nullopt);

    OnboardingWelcomeDemo paused = afterTicks(6);
    paused.isPaused = true;
    const OnboardingWelcomeDemo before = paused;
    paused.advance(100);
    EXPECT_EQ(paused, before);
}

TEST(HomeRowDemo, PairsAtBoundaries)
{
    const QStringList none;
    const QStringList aoe {QStringLiteral("A"), QStringLiteral("Ø")};
    const QStringList sl {QStringLiteral("S"), QStringLiteral("L")};
    const QStringList fj {QStringLiteral("F"), QStringLiteral("J")};
    struct Case {
        qint64 ms;
        QStringList keys;
    };
    const Case cases[] = {{-100, none}, {0, none}, {590, none}, {600, aoe}, {1110, aoe},
        {1120, none}, {1150, none}, {1400, sl}, {1920, none}, {3000, fj}, {3510, fj},
        {3520, none}, {3800, none}, {4790, none}, {5400, aoe}, {48000000 + 600, aoe}};
    for (const Case &c : cases)
        EXPECT_EQ(OnboardingHomeRowDemo::keys(c.ms), c.keys) << c.ms;
}

TEST(DemoFrame, RoomScene)
{
    const auto at2 = OnboardingDemoFrame::at(2000, Page::room);
    EXPECT_TRUE(at2.showingKeyboard);
    EXPECT_TRUE(at2.typing);
    EXPECT_EQ(at2.text.length(), 15);
    EXPECT_FALSE(at2.restored);

    const auto at6 = OnboardingDemoFrame::at(6000, Page::room);
    EXPECT_FALSE(at6.showingKeyboard);
    EXPECT_TRUE(at6.restored);
    EXPECT_TRUE(at6.clickingDone);

    const auto at12 = OnboardingDemoFrame::at(12000, Page::room);
    EXPECT_FALSE(at12.showingKeyboard);
    EXPECT_TRUE(at12.restored);
    EXPECT_TRUE(at12.clickingDone);
    EXPECT_EQ(at12.text, QStringLiteral("Så skriver jeg videre."));

    // Exactly on the period the scene starts over.
    EXPECT_EQ(OnboardingDemoFrame::at(13000, Page::room), OnboardingDemoFrame::at(0, Page::room));
    EXPECT_TRUE(OnboardingDemoFrame::at(1000, Page::room).showingKeyboard);
    EXPECT_FALSE(OnboardingDemoFrame::at(900, Page::room).showingKeyboard);
}

TEST(DemoFrame, FollowScene)
{
    const auto at4 = OnboardingDemoFrame::at(4000, Page::follow);
    EXPECT_EQ(at4.field, 1);
    EXPECT_TRUE(at4.typing);
    EXPECT_EQ(at4.text, QStringLiteral("Husk k"));
    EXPECT_EQ(OnboardingDemoFrame::at(2900, Page::follow).field, 0);
    EXPECT_EQ(OnboardingDemoFrame::at(3000, Page::follow).field, 1);
    EXPECT_EQ(OnboardingDemoFrame::at(6500, Page::follow).field, 0);
    EXPECT_EQ(OnboardingDemoFrame::at(2000, Page::follow).text, QStringLiteral("Hei Solva!"));
}

TEST(DemoFrame, PauseCountdown)
{
    struct Case {
        qint64 ms;
        int remaining;
    };
    const Case cases[] = {{0, 4}, {2800, 4}, {2900, 3}, {3800, 3}, {3900, 2}, {4900, 1},
        {5800, 1}, {5900, 0}, {8400, 0}, {8500, 4}, {10900, 4}, {11000 + 2900, 3}};
    for (const Case &c : cases) {
        const auto f = OnboardingDemoFrame::at(c.ms, Page::pause);
        EXPECT_EQ(f.remaining, c.remaining) << c.ms;
        EXPECT_EQ(f.showingKeyboard, c.remaining != 0) << c.ms;
    }
    const auto at6 = OnboardingDemoFrame::at(6000, Page::pause);
    EXPECT_FALSE(at6.typing);
    EXPECT_EQ(at6.text, QStringLiteral("Nå tar jeg en pause."));
}

TEST(DemoFrame, OtherPagesAndHugeClocks)
{
    EXPECT_EQ(OnboardingDemoFrame::at(5000, Page::style), OnboardingDemoFrame {});
    // A clock far beyond any tour stays inside the periods.
    const qint64 huge = std::numeric_limits<qint64>::max() - 7;
    EXPECT_LE(OnboardingDemoFrame::at(huge, Page::pause).remaining, 4);
    EXPECT_LE(OnboardingWelcomeDemo::text(huge).length(), 38);
}

} // namespace

} // namespace demo_timelines_test
