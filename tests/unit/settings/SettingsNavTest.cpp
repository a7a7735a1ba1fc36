#include "model/settings/SettingsNav.h"
#include "runtime/VirtualScheduler.h"

#include <gtest/gtest.h>

using namespace fingora;

namespace {

class SettingsNavTest : public ::testing::Test {
protected:
    SettingsNavTest()
    {
        nav.tracking.viewportHeight = 500;
        nav.tracking.frames = {{"permissions", QRectF(18, 18, 600, 200)},
            {"startup", QRectF(18, 238, 600, 300)}, {"hands", QRectF(18, 2000, 600, 300)}};
    }
    void follow()
    {
        nav.followPendingLink(
            pending, [this] { return showing; }, [this](const QString &a) { scrolledTo << a; });
    }

    VirtualScheduler scheduler;
    SettingsNav nav {scheduler};
    Published<std::optional<SettingsDeepLink>> pending;
    bool showing = true;
    QStringList scrolledTo;
};

} // namespace

TEST_F(SettingsNavTest, FirstFramesReplaceTheInitialSection)
{
    EXPECT_EQ(nav.active(), "startup");
    nav.installSpy();
    EXPECT_EQ(nav.active(), "permissions");
}

TEST_F(SettingsNavTest, SidebarTapHoldsTheSpyOffForItsWindow)
{
    nav.installSpy();
    nav.noteSidebarTap("hands");
    EXPECT_EQ(nav.active(), "hands");
    // The scroll has not reached "hands" yet: the spy would say "startup".
    nav.tracking.contentOrigin = -300;
    scheduler.advance(0.44);
    nav.tracking.refresh();
    EXPECT_EQ(nav.active(), "hands");
    scheduler.advance(0.02);
    nav.tracking.refresh();
    EXPECT_EQ(nav.active(), "startup");
}

TEST_F(SettingsNavTest, DeepLinkScrollsHighlightsAndClearsOneTurnLater)
{
    nav.installSpy();
    pending = SettingsDeepLink {"anchor:tempo", "statistics"};
    follow();
    EXPECT_TRUE(scrolledTo.isEmpty()) << "not in the same turn";
    scheduler.runPending();
    EXPECT_EQ(scrolledTo, QStringList {"anchor:tempo"});
    EXPECT_EQ(nav.active(), "statistics");
    EXPECT_FALSE(pending().has_value());
    // The spy's results of the following 0.25 s are dropped.
    nav.tracking.refresh();
    EXPECT_EQ(nav.active(), "statistics");
    scheduler.advance(0.25);
    nav.tracking.refresh();
    EXPECT_EQ(nav.active(), "permissions");
}

TEST_F(SettingsNavTest, OnlyTheLatestLinkIsFollowedAndAHiddenPanelKeepsIt)
{
    pending = SettingsDeepLink {"anchor:markering", "visibility"};
    follow();
    pending = SettingsDeepLink {"anchor:teller", "speedometer"};
    follow();
    scheduler.runPending();
    EXPECT_EQ(scrolledTo, QStringList {"anchor:teller"});
    EXPECT_EQ(nav.active(), "speedometer");

    showing = false;
    pending = SettingsDeepLink {"hands", "hands"};
    follow();
    scheduler.runPending();
    EXPECT_EQ(scrolledTo.size(), 1);
    EXPECT_TRUE(pending().has_value()) << "stays pending until the panel shows";
    showing = true;
    follow();
    scheduler.runPending();
    EXPECT_EQ(scrolledTo.last(), "hands");
    EXPECT_FALSE(pending().has_value());
}

TEST_F(SettingsNavTest, SidebarListsElevenSectionsAndTheColumnTwelve)
{
    EXPECT_EQ(SettingsNav::sidebarEntries().size(), 11);
    EXPECT_EQ(SettingsNav::columnSections().size(), 12);
    EXPECT_EQ(SettingsNav::columnSections().indexOf("perapp"),
        SettingsNav::columnSections().indexOf("placement") + 1);
    EXPECT_EQ(SettingsNav::titleKey("hands"), "inlinesec.hands");
}
