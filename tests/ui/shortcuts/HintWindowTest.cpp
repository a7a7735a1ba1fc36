// The hidden-shortcut hint's window: its place under the pointer, its keycaps, and fades that a
// later show or hide overrules.

#include "ui/shortcuts/HintWindow.h"
#include "model/shortcuts/ShortcutSettings.h"
#include "platform/fake/FakePanelWindowSystem.h"
#include "ui/kit/FrameClock.h"
#include "unit/app/AppStateHarness.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

using namespace fingora;

namespace {

class HintWindow : public ::testing::Test {
protected:
    HintWindow() { FrameClock::shared().setTimeSource([this] { return clockTime; }); }
    ~HintWindow() override { FrameClock::shared().setTimeSource(nullptr); }
    void advance(double seconds)
    {
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            clockTime += 1.0 / 60;
            FrameClock::shared().advanceFrame();
        }
        QApplication::processEvents();
    }
    bool shown() const { return hint.panel() && hint.panel()->isVisible(); }

    fingora::testing::AppStateHarness h;
    std::unique_ptr<AppState> state = h.launched();
    double clockTime = 80;
    FakePanelWindowSystem windows;
    HintWindowController hint {*state, windows, [] { return QPointF(300, 300); }};
};

} // namespace

TEST_F(HintWindow, SitsCentredAboveTheBottomOfThePointersScreenAndLetsClicksThrough)
{
    const QRect visible = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case {
        ToggleHotkey hotkey;
        QStringList caps;
    };
    const Case cases[] = {
        {ToggleHotkey::cmdShiftO, {"Shift", "Super", "O"}},
        {ToggleHotkey::ctrlOptK, {"Ctrl", "Alt", "K"}},
        {ToggleHotkey::ctrlOptCmdK, {"Ctrl", "Alt", "Super", "K"}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ToggleHotkeys::keycaps(c.hotkey), c.caps);
        // A chord changed while the hint is hidden: the next show fits and centres it again.
        state->shortcutSettings().toggleHotkey = c.hotkey;
        hint.show();
        advance(0.3);
        const QWidget *panel = hint.panel();
        ASSERT_TRUE(panel);
        const QSizeF capsule = HintWindowController::contentSize(c.hotkey);
        EXPECT_NEAR(panel->width(), capsule.width() + 2 * HintWindowController::shadowMargin, 1);
        EXPECT_NEAR(panel->geometry().center().x(), visible.center().x(), 1);
        EXPECT_NEAR(panel->y() + HintWindowController::shadowMargin + capsule.height(),
            visible.bottom() + 1 - HintWindowController::bottomGap, 1);
        EXPECT_TRUE(panel->testAttribute(Qt::WA_TransparentForMouseEvents)
            || panel->windowFlags().testFlag(Qt::WindowTransparentForInput));
        hint.hide();
        advance(0.3);
    }
    EXPECT_GT(HintWindowController::contentSize(ToggleHotkey::ctrlOptCmdK).width(),
        HintWindowController::contentSize(ToggleHotkey::ctrlOptK).width());
}

TEST_F(HintWindow, ALaterShowOrHideOverrulesAnEarlierFadeOut)
{
    hint.hide();
    EXPECT_EQ(hint.fadeToken(), 0) << "nothing to hide before the first show";
    EXPECT_FALSE(hint.panel());

    hint.show();
    advance(0.25);
    EXPECT_TRUE(shown());
    EXPECT_DOUBLE_EQ(hint.opacity(), 1.0);

    // Shown again within the fade-out: it stays and ends fully opaque.
    hint.hide();
    advance(0.08);
    EXPECT_LT(hint.opacity(), 1.0);
    hint.show();
    advance(0.5);
    EXPECT_TRUE(shown()) << "the first fade-out's end does not order it out";
    EXPECT_DOUBLE_EQ(hint.opacity(), 1.0);

    // Hidden twice: the later fade's end orders it out, once.
    hint.hide();
    advance(0.05);
    const int token = hint.fadeToken();
    hint.hide();
    EXPECT_EQ(hint.fadeToken(), token + 1);
    advance(0.5);
    EXPECT_FALSE(shown());
    EXPECT_DOUBLE_EQ(hint.opacity(), 1.0) << "ready at full alpha for the next fade in";
    hint.hide();
    EXPECT_EQ(hint.fadeToken(), token + 1) << "a hide while hidden is ignored";
}
