#include "model/app/LoginItemSwitch.h"
#include "platform/fake/FakeLoginItemService.h"
#include "runtime/VirtualScheduler.h"

#include <gtest/gtest.h>

#include <QStringList>

using namespace fingora;

namespace {

class LoginItem : public ::testing::Test {
protected:
    void setUp(bool stored)
    {
        launchAtLogin = stored;
        loginItem.setup(launchAtLogin, [this] { ++saves; });
    }

    VirtualScheduler scheduler;
    FakeLoginItemService service;
    LoginItemSwitch loginItem {service, scheduler};
    Published<bool> launchAtLogin {true};
    int saves = 0;
};

} // namespace

TEST_F(LoginItem, FirstLaunchRegistersTheProgram)
{
    setUp(true);
    EXPECT_TRUE(service.enabled);
    EXPECT_EQ(service.registerCalls, 1);
    EXPECT_EQ(saves, 0);
}

TEST_F(LoginItem, ChangesOnlyWhatDiffersFromTheDesktop)
{
    service.enabled = true;
    setUp(true);
    EXPECT_EQ(service.registerCalls, 0); // already enabled: not registered again

    launchAtLogin = false;
    EXPECT_FALSE(service.enabled);
    EXPECT_EQ(service.unregisterCalls, 1);
    launchAtLogin = false;
    EXPECT_EQ(service.unregisterCalls, 1); // nothing left to unregister
    EXPECT_EQ(saves, 2); // every change is saved

    launchAtLogin = true;
    EXPECT_TRUE(service.enabled);
    EXPECT_EQ(service.registerCalls, 1);
}

// A refused change is reported, and the switch goes back to what the desktop really does.
TEST_F(LoginItem, RefusedChangeShowsTheRealStateAndIsReported)
{
    setUp(false);
    service.refuseWith = QStringLiteral("read-only file system");
    QStringList reported;
    Subscription s = loginItem.failed.connect([&](const QString &e) { reported << e; });

    launchAtLogin = true;
    EXPECT_EQ(reported, QStringList {QStringLiteral("read-only file system")});
    EXPECT_TRUE(launchAtLogin()); // the user's value is stored first
    scheduler.runPending();
    EXPECT_FALSE(launchAtLogin());
    EXPECT_FALSE(service.enabled);
    EXPECT_EQ(service.registerCalls, 1); // the correction asks nothing of the desktop
    EXPECT_EQ(saves, 2); // and saves the real state
}

TEST_F(LoginItem, RefusalAtLaunchAlsoShowsTheRealState)
{
    service.refuseWith = QStringLiteral("no space left");
    setUp(true);
    scheduler.runPending();
    EXPECT_FALSE(launchAtLogin());
}
