#include "model/settings/SettingsDialogKeys.h"
#include "runtime/VirtualScheduler.h"

#include <gtest/gtest.h>

using namespace fingora;

// A key read while a dialog is open, or just after the last one closed (the listener's copy of
// the key that closed it), went to the dialog; a later one did not.
TEST(SettingsDialogKeys, KeysReadWhileADialogIsOpenOrAsItClosesAreItsOwn)
{
    VirtualScheduler clock;
    SettingsDialogKeys keys(clock);
    const Date start = clock.now();
    EXPECT_FALSE(keys.tookKey(start)) << "no dialog yet";

    keys.opened();
    keys.opened(); // a second one over the first
    clock.advance(5);
    EXPECT_TRUE(keys.tookKey(clock.now()));
    keys.closed();
    EXPECT_TRUE(keys.isOpen()) << "the first is still open";
    keys.closed();
    EXPECT_FALSE(keys.isOpen());
    const Date closed = clock.now();
    clock.advance(2);

    struct Case {
        double afterClosing;
        bool dialogs;
    };
    const Case cases[] = {{-1, true}, {0, true}, {0.29, true}, {0.31, false}, {1.5, false}};
    for (const Case &c : cases)
        EXPECT_EQ(keys.tookKey(closed + c.afterClosing), c.dialogs) << c.afterClosing;
}
