#include "model/overlay/OverlaySettings.h"
#include "model/renderer/ColorsOnlyView.h"
#include "model/renderer/DisplayModeInput.h"
#include "model/shortcuts/AppShortcutModifiers.h"
#include "model/shortcuts/AppShortcutProfile.h"
#include "unit/app/AppStateHarness.h"

#include <gtest/gtest.h>

using namespace fingora;

namespace app_shortcut_keyboard_test {

using M = ActiveModifiers;

namespace {

KeyDef keyNamed(const char *name)
{
    KeyDef k;
    k.label = QString::fromUtf8(name);
    k.normalizedKey = QString::fromUtf8(name);
    return k;
}

} // namespace

TEST(AppShortcutKeyboard, CommandShortcutsShowUnderControlAndControlOnesUnderSuper)
{
    struct Case {
        M written;
        M held;
    };
    const Case cases[] = {
        {M {M::command}, M {M::control}},
        {M {M::control}, M {M::command}},
        {M {M::shift, M::command}, M {M::shift, M::control}},
        {M {M::control, M::option, M::command}, M {M::control, M::option, M::command}},
        {M {M::option}, M {M::option}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(AppShortcutModifiers::onLinux(c.written), c.held) << c.written.rawValue;
}

TEST(AppShortcutKeyboard, TheActiveProfileLabelsTintsAndMarksTheKeyboard)
{
    fingora::testing::AppStateHarness h;
    auto state = h.launched();
    state->overlaySettings().showHotkeyHints = true;
    const auto keyboard = [&] {
        return ColorsOnlyView {DisplayModeInput::from(*state, h.layout)}.keyboard();
    };

    state->live.activeModifiers = M {M::control};
    const auto systemLabel = keyboard().hotkeyLabel(keyNamed("M"));
    EXPECT_FALSE(keyboard().appSkin);

    state->activeAppProfile = AppShortcutProfile::affinity();
    auto k = keyboard();
    EXPECT_EQ(k.hotkeyLabel(keyNamed("M")), QStringLiteral("Curves")) << "over the desktop's label";
    EXPECT_NE(k.hotkeyLabel(keyNamed("M")), systemLabel);
    ASSERT_TRUE(k.appSkin);
    EXPECT_EQ(k.appSkin->accent, *Color::fromHex("#A7F175"));
    state->live.activeModifiers = M {M::command};
    EXPECT_EQ(keyboard().hotkeyLabel(keyNamed("U")), QStringLiteral("Toggle Unicode"));

    // The chosen tool marks its keys under the modifiers held on Linux.
    state->selectToolFocus(QStringLiteral("move"));
    state->live.activeModifiers = M {M::control};
    EXPECT_TRUE(keyboard().toolHotkeyHints.contains("J"));
    state->live.activeModifiers = M {};
    EXPECT_TRUE(keyboard().toolHotkeyHints.contains("V"));
    EXPECT_FALSE(keyboard().toolHotkeyHints.contains("J"));

    state->appShortcutsUseTheme = false;
    EXPECT_FALSE(keyboard().appSkin) << "labels without the application's colours";
    state->live.activeModifiers = M {M::control};
    EXPECT_EQ(keyboard().hotkeyLabel(keyNamed("M")), QStringLiteral("Curves"));
}

} // namespace app_shortcut_keyboard_test
