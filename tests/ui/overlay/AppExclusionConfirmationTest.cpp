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

TEST(AppExclusionConfirmation, ComesUpClearOfTheOverlay)
{
    const QRect screen(0, 0, 1280, 800);
    const QSize size(400, 200);
    struct Case {
        const char *what;
        std::optional<QRect> overlay;
        QPoint expected;
    };
    const Case cases[] = {
        {"no overlay: centred across, a third down", std::nullopt, {440, 200}},
        {"overlay at the bottom: the usual place", QRect(240, 560, 800, 220), {440, 200}},
        {"overlay in the middle: above it", QRect(240, 300, 720, 180), {440, 88}},
        {"overlay near the top: below it", QRect(240, 60, 720, 180), {440, 252}},
        {"overlay tall in the middle: beside it", QRect(440, 50, 400, 700), {28, 200}},
        {"nowhere clear: the usual place", QRect(0, 0, 1280, 800), {440, 200}},
    };
    for (const Case &c : cases) {
        const QPoint at = AppExclusionConfirmation::placement(size, screen, c.overlay);
        EXPECT_EQ(at, c.expected) << c.what;
        if (c.overlay && c.overlay->width() < screen.width()) {
            EXPECT_FALSE(QRect(at, size).intersects(*c.overlay)) << c.what;
        }
    }
}
