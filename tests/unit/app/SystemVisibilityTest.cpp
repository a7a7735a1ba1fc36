#include "model/app/SystemVisibility.h"
#include "runtime/VirtualScheduler.h"

#include <gtest/gtest.h>

using namespace fingora;

namespace {

// The Dock icon and the status item as shown, and the saves asked for.
struct RecordingEffects : SystemVisibility::Effects {
    bool dock = true;
    std::optional<bool> dockIcon;
    std::optional<bool> statusItem;
    int saves = 0;

    bool hasDock() const override { return dock; }
    void setShowsDockIcon(bool on) override { dockIcon = on; }
    void setStatusItemVisible(bool on) override { statusItem = on; }
    void saveSettingsDebounced() override { ++saves; }
};

class Visibility : public ::testing::Test {
protected:
    void setUp(bool dock, bool menuBar)
    {
        showInDock = dock;
        showInMenuBar = menuBar;
        visibility.setup(showInDock, showInMenuBar, effects);
    }

    VirtualScheduler scheduler;
    RecordingEffects effects;
    SystemVisibility visibility {scheduler};
    Published<bool> showInDock {true};
    Published<bool> showInMenuBar {true};
    std::optional<bool> &dockIcon = effects.dockIcon;
    std::optional<bool> &statusItem = effects.statusItem;
    int &saves = effects.saves;
};

} // namespace

TEST_F(Visibility, StoredValuesApplyAsTheyAre)
{
    setUp(false, false);
    EXPECT_EQ(dockIcon, false);
    EXPECT_EQ(statusItem, false);
    EXPECT_EQ(saves, 0);
}

TEST_F(Visibility, EachSettingFollowsAndSaves)
{
    setUp(true, true);
    showInMenuBar = false;
    EXPECT_EQ(statusItem, false);
    showInMenuBar = true;
    EXPECT_EQ(statusItem, true);
    showInDock = false;
    EXPECT_EQ(dockIcon, false);
    EXPECT_EQ(saves, 3);
}

TEST(SystemVisibility, OneOfTheTwoAlwaysStays)
{
    for (const bool dockFirst : {true, false}) {
        VirtualScheduler scheduler;
        SystemVisibility visibility(scheduler);
        Published<bool> showInDock {true};
        Published<bool> showInMenuBar {true};
        RecordingEffects effects;
        effects.dockIcon = true;
        effects.statusItem = true;
        bool &dockIcon = *effects.dockIcon;
        bool &statusItem = *effects.statusItem;
        int &saves = effects.saves;
        visibility.setup(showInDock, showInMenuBar, effects);
        Published<bool> &turnedOff = dockFirst ? showInDock : showInMenuBar;
        Published<bool> &alreadyOff = dockFirst ? showInMenuBar : showInDock;

        alreadyOff = false;
        saves = 0;
        turnedOff = false;
        scheduler.runPending();
        EXPECT_TRUE(turnedOff()) << dockFirst;
        EXPECT_FALSE(alreadyOff()) << dockFirst;
        EXPECT_TRUE(dockFirst ? dockIcon : statusItem) << dockFirst;
        EXPECT_EQ(saves, 1) << dockFirst;
    }
}

// Without a Dock the tray icon is the only way back in: it never goes off, whatever the Dock
// setting says or the last run stored.
TEST(SystemVisibility, WithoutADockTheTrayStaysOn)
{
    for (const bool storedTray : {true, false}) {
        VirtualScheduler scheduler;
        SystemVisibility visibility(scheduler);
        Published<bool> showInDock {true};
        Published<bool> showInMenuBar {storedTray};
        RecordingEffects effects;
        effects.dock = false;
        std::optional<bool> &statusItem = effects.statusItem;
        visibility.setup(showInDock, showInMenuBar, effects);
        scheduler.runPending();
        EXPECT_EQ(statusItem, true) << storedTray;
        EXPECT_TRUE(showInMenuBar()) << storedTray;

        showInMenuBar = false;
        scheduler.runPending();
        EXPECT_TRUE(showInMenuBar()) << "the dock setting is on but shows nothing";
        EXPECT_EQ(statusItem, true);
        showInDock = false;
        scheduler.runPending();
        EXPECT_EQ(statusItem, true);
    }
}
