#include "ui/overlay/AppExclusionConfirmation.h"
#include "unit/app/AppStateHarness.h"

#include <QPushButton>

#include <gtest/gtest.h>

using namespace fingora;

TEST(AppExclusionConfirmation, ConfirmUnlocksOnlyAfterTheFiveSecondCountdown)
{
    fingora::testing::AppStateHarness h; // English texts
    double now = 100;
    AppExclusionConfirmation dialog(QStringLiteral("Files"), QIcon(), [&now] { return now; });
    EXPECT_EQ(dialog.text(), QStringLiteral("Hide the keyboard in Files?"));
    QPushButton *confirm = dialog.confirmButton();

    struct Step {
        double at;
        const char *title;
        bool enabled;
    };
    const Step steps[] = {
        {100.0, "Hide in Files (5)", false},
        {100.95, "Hide in Files (5)", false},
        {101.01, "Hide in Files (4)", false},
        {104.99, "Hide in Files (1)", false},
        {105.0, "Hide in Files", true},
    };
    for (const Step &s : steps) {
        now = s.at;
        dialog.tick();
        EXPECT_EQ(confirm->text(), QString::fromUtf8(s.title)) << s.at;
        EXPECT_EQ(confirm->isEnabled(), s.enabled) << s.at;
    }

    // Too early, a press does nothing; after the countdown it confirms.
    now = 103;
    dialog.tick();
    confirm->click();
    EXPECT_FALSE(dialog.confirmed());
    now = 105.5;
    dialog.tick();
    confirm->click();
    EXPECT_TRUE(dialog.confirmed());
}

TEST(AppExclusionConfirmation, CancelNeverConfirms)
{
    fingora::testing::AppStateHarness h;
    double now = 0;
    AppExclusionConfirmation dialog(QStringLiteral("Files"), QIcon(), [&now] { return now; });
    now = 10;
    dialog.tick();
    dialog.cancelButton()->click();
    EXPECT_FALSE(dialog.confirmed());
}
