#include "model/settings/StartupSettings.h"

#include <gtest/gtest.h>

using namespace fingora;

TEST(StartupSettings, DockAndTrayNeverBothOff)
{
    struct Case {
        const char *name;
        bool dock, menuBar;
        bool writesDock; // else the menu-bar switch
        bool value;
        bool dockAfter, menuBarAfter;
    };
    const Case cases[] = {
        {"dock off, tray on", true, true, true, false, false, true},
        {"tray off while dock off", false, true, false, false, true, false},
        {"dock off while tray off", true, false, true, false, false, true},
        {"dock on never changes the tray", false, true, true, true, true, true},
        {"tray on never changes the dock", true, false, false, true, true, true},
    };
    for (const Case &c : cases) {
        Published<bool> dock {c.dock};
        Published<bool> menuBar {c.menuBar};
        if (c.writesDock)
            StartupSettings::setShowInDock(dock, menuBar, c.value);
        else
            StartupSettings::setShowInMenuBar(dock, menuBar, c.value);
        EXPECT_EQ(dock(), c.dockAfter) << c.name;
        EXPECT_EQ(menuBar(), c.menuBarAfter) << c.name;
    }
}
