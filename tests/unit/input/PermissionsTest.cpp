#include "model/input/AppPermission.h"
#include "model/input/PermissionPolling.h"
#include "platform/fake/FakePermissionRequests.h"
#include "runtime/VirtualScheduler.h"

#include <gtest/gtest.h>

using namespace fingora;

TEST(AppPermission, RequestAsksAndOpensTheSettingsPageLater)
{
    struct Case {
        AppPermission permission;
        const char *request;
        const char *open;
    };
    const Case cases[] = {
        {AppPermission::inputMonitoring, "request inputMonitoring", "open Privacy_ListenEvent"},
        {AppPermission::accessibility, "request accessibility", "open Privacy_Accessibility"},
    };
    for (const Case &c : cases) {
        VirtualScheduler clock;
        FakePermissionRequests desktop;
        AppPermissions::requestFromSystem(c.permission, desktop, clock);
        EXPECT_EQ(desktop.log, QStringList {c.request});
        clock.advance(0.69);
        EXPECT_EQ(desktop.log.size(), 1);
        clock.advance(0.01);
        EXPECT_EQ(desktop.log, (QStringList {c.request, c.open}));
    }
}

TEST(PermissionPolling, PollsEveryOneAndAHalfSecondsUntilBothAreGranted)
{
    VirtualScheduler clock;
    bool input = false, accessibility = false;
    int refreshes = 0;
    PermissionPolling polling(
        clock, [&] { ++refreshes; }, [&] { return input && accessibility; });

    polling.appBecameActive();
    EXPECT_EQ(refreshes, 1);
    EXPECT_TRUE(polling.isPolling());
    polling.startPermissionPolling(); // a second start while it runs does nothing
    clock.advance(1.5);
    EXPECT_EQ(refreshes, 2);

    input = true;
    clock.advance(3.0);
    EXPECT_EQ(refreshes, 4);
    EXPECT_TRUE(polling.isPolling());

    accessibility = true;
    clock.advance(1.5);
    EXPECT_EQ(refreshes, 5);
    EXPECT_FALSE(polling.isPolling()) << "no timer remains";
    clock.advance(10);
    EXPECT_EQ(refreshes, 5);

    polling.appBecameActive(); // both granted: read once, nothing starts
    EXPECT_EQ(refreshes, 6);
    EXPECT_FALSE(polling.isPolling());

    accessibility = false; // taken back in the desktop settings
    polling.appBecameActive();
    EXPECT_TRUE(polling.isPolling());
}
