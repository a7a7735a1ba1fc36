// The shortcut pocket's placement and forms, and the tool-focus bar's buttons, offscreen.

#include "model/app/CommandNotifications.h"
#include "model/overlay/OverlaySettings.h"
#include "model/shortcuts/AppShortcutProfile.h"
#include "model/shortcuts/ShortcutSettings.h"
#include "platform/fake/FakePanelWindowSystem.h"
#include "ui/renderer/MacKeyboardWidget.h"
#include "ui/shortcuts/ShortcutPocketWindow.h"
#include "ui/shortcuts/ToolFocusBar.h"
#include "unit/app/AppStateHarness.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include <gtest/gtest.h>

using namespace fingora;
using M = ActiveModifiers;

namespace {

void clickPocketAt(QWidget *w, QPointF at)
{
    QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton,
        Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
}

} // namespace

TEST(ShortcutPocket, SitsInTheWindowsBottomLeftCornerInsideTheScreen)
{
    const QRect screen(0, 0, 1280, 800);
    struct Case {
        const char *what;
        QSize size;
        QRect reference;
        double inset;
        QPoint expected;
    };
    const Case cases[] = {
        {"18 in from the window's bottom-left", QSize(100, 30), QRect(100, 50, 1200, 700), 18,
            QPoint(118, 50 + 700 - 18 - 30)},
        {"the screen's corner without a window", QSize(100, 30), screen, 24,
            QPoint(24, 800 - 24 - 30)},
        {"a corner off screen is clamped in", QSize(100, 30), QRect(-300, 600, 400, 400), 18,
            QPoint(0, 800 - 30)},
        {"wider than the screen: its left edge", QSize(1500, 30), QRect(100, 50, 600, 400), 18,
            QPoint(0, 50 + 400 - 18 - 30)},
        {"taller than the screen: its bottom edge", QSize(100, 900), QRect(100, 50, 600, 400), 18,
            QPoint(118, 800 - 900)},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ShortcutPocketController::anchoredOrigin(c.size, c.reference, c.inset, screen),
            c.expected)
            << c.what;
    }

    const QRect document(10, 10, 1200, 800);
    const QRect palette(1300, 10, 300, 400);
    EXPECT_EQ(ShortcutPocketController::largestWindow({palette, document}), document);
    EXPECT_EQ(ShortcutPocketController::largestWindow({QRect(0, 0, 100, 200),
                  QRect(5, 5, 200, 100)}),
        QRect(0, 0, 100, 200))
        << "ties keep the earlier window";
    EXPECT_EQ(ShortcutPocketController::largestWindow({QRect(0, 0, 81, 81)}), QRect(0, 0, 81, 81));
    EXPECT_FALSE(ShortcutPocketController::largestWindow({QRect(0, 0, 80, 500)}));
}

TEST(ShortcutPocket, ExpandsForChordsAndWhilePinned)
{
    fingora::testing::AppStateHarness h;
    auto state = h.launched();
    FakePanelWindowSystem windows;
    NotificationCenter center;
    ShortcutPocketController pocket({*state, windows, h.clock, h.layout, center,
        [] { return std::optional<QRect>(QRect(100, 100, 900, 600)); }, nullptr});
    ASSERT_TRUE(pocket.buildPanel());
    pocket.positionAtAnchor();
    pocket.orderFront();
    QWidget *panel = pocket.panel();
    const auto settle = [&] {
        QApplication::processEvents();
        h.clock.runPending();
        QApplication::processEvents();
    };
    settle();
    const QSize badge = panel->size();
    EXPECT_LT(badge.height(), 40);
    EXPECT_EQ(panel->geometry().bottomLeft() + QPoint(0, 1), QPoint(118, 100 + 600 - 18));

    state->live.activeModifiers = M {M::shift};
    settle();
    EXPECT_FALSE(state->pocketExpanded()) << "Shift alone keeps the badge";
    state->live.activeModifiers = M {M::control};
    settle();
    EXPECT_TRUE(state->pocketExpanded());
    EXPECT_GT(panel->height(), 150) << "the keyboard shows";
    EXPECT_EQ(panel->geometry().bottom() + 1, 100 + 600 - 18) << "still on the corner";
    state->live.activeModifiers = M {};
    settle();
    EXPECT_FALSE(state->pocketExpanded());
    EXPECT_EQ(panel->size(), badge);

    clickPocketAt(panel, QPointF(10, 10));
    settle();
    EXPECT_TRUE(state->pocketPinned());
    EXPECT_TRUE(state->pocketExpanded()) << "a click on the badge pins it open";

    // The close button unpins; a chord still held keeps it open until released.
    state->live.activeModifiers = M {M::command};
    settle();
    state->pocketPinned = false;
    settle();
    EXPECT_TRUE(state->pocketExpanded());
    state->live.activeModifiers = M {};
    settle();
    EXPECT_FALSE(state->pocketExpanded());
}

TEST(ShortcutPocket, AHiddenPocketIsNotRebuiltForKeysAndCatchesUpWhenShown)
{
    fingora::testing::AppStateHarness h;
    auto state = h.launched();
    FakePanelWindowSystem windows;
    NotificationCenter center;
    ShortcutPocketController pocket({*state, windows, h.clock, h.layout, center,
        [] { return std::optional<QRect>(QRect(100, 100, 900, 600)); }, nullptr});
    ASSERT_TRUE(pocket.buildPanel());
    state->pocketPinned = true;
    pocket.orderFront();
    const auto settle = [&] {
        QApplication::processEvents();
        h.clock.runPending();
        QApplication::processEvents();
    };
    settle();
    MacKeyboardWidget *keyboard = nullptr;
    for (QWidget *w : pocket.panel()->findChildren<QWidget *>()) {
        if (auto *k = dynamic_cast<MacKeyboardWidget *>(w))
            keyboard = k;
    }
    ASSERT_NE(keyboard, nullptr);
    ASSERT_TRUE(keyboard->isVisible());

    pocket.orderOut();
    state->live.activeModifiers = M {M::option};
    settle();
    EXPECT_EQ(keyboard->view().activeModifiers, M {}) << "not rebuilt while hidden";
    EXPECT_TRUE(state->pocketExpanded()) << "its form still follows";

    pocket.orderFront();
    settle();
    EXPECT_EQ(keyboard->view().activeModifiers, M {M::option});
    EXPECT_TRUE(keyboard->isVisible());
}

TEST(ToolFocusBar, ButtonsFollowTheProfileAndTheChosenOrInferredTool)
{
    fingora::testing::AppStateHarness h;
    auto state = h.launched();
    NotificationCenter center;
    QStringList posted;
    auto watch = center.observe(CommandNotifications::toolFocusRequested,
        [&](const Notification &n) { posted << CommandNotifications::toolId(n); });
    ToolFocusBar bar(*state, center);

    EXPECT_FALSE(ToolFocusBar::shouldShow(*state));
    EXPECT_EQ(bar.sizeHint(), QSize(0, 0)) << "no space without a profile";
    state->shortcutSettings().shortcutsOnlyMode = true;
    state->activeAppProfile = AppShortcutProfile::notion();
    EXPECT_FALSE(ToolFocusBar::shouldShow(*state)) << "a profile without tools";
    state->activeAppProfile = AppShortcutProfile::affinity();
    ASSERT_TRUE(ToolFocusBar::shouldShow(*state));

    const auto flags = [&] {
        QStringList out;
        for (const ToolFocusBar::Button &b : ToolFocusBar::buttons(*state))
            out << QStringLiteral("%1%2%3").arg(b.title, b.selected ? "*" : "", b.inferred ? "~" : "");
        return out.mid(0, 4);
    };
    EXPECT_EQ(ToolFocusBar::buttons(*state).size(), 10);
    state->inferredToolKey = QStringLiteral("move");
    EXPECT_EQ(flags(), (QStringList {"Auto*", "Select", "Move~", "Brush"}));
    state->selectToolFocus(QStringLiteral("brush"));
    EXPECT_EQ(flags(), (QStringList {"Auto", "Select", "Move", "Brush*"}));

    struct Scale {
        double overlayScale;
        QSizeF bar;
    };
    for (const Scale s : {Scale {0.5, QSizeF(468, 37.7)}, Scale {1.3, QSizeF(828, 66.7)},
             Scale {1.0, QSizeF(720, 58)}}) {
        const QSizeF size = ToolFocusBar::barSize(ToolFocusBar::scaleFactor(s.overlayScale));
        EXPECT_NEAR(size.width(), s.bar.width(), 0.01) << s.overlayScale;
        EXPECT_NEAR(size.height(), s.bar.height(), 0.01) << s.overlayScale;
    }

    // A tap on a tool chooses it and asks for its key once; "Auto" only clears the choice.
    bar.resize(bar.sizeHint());
    const double k = ToolFocusBar::scaleFactor(state->overlaySettings().overlayScale());
    clickPocketAt(&bar, ToolFocusBar::buttonRect(2, k).center());
    EXPECT_EQ(state->selectedToolFocusKey(), "move");
    EXPECT_EQ(posted, (QStringList {"move"}));
    clickPocketAt(&bar, ToolFocusBar::buttonRect(0, k).center());
    EXPECT_FALSE(state->selectedToolFocusKey());
    EXPECT_EQ(posted.size(), 1);
}

TEST(ToolFocusBar, ColoursFallBackWhenTheProfileHasNone)
{
    fingora::testing::AppStateHarness h;
    auto state = h.launched();
    AppShortcutProfile odd = AppShortcutProfile::affinity();
    odd.keyHex = QStringLiteral("not a colour");
    odd.accentHex = QStringLiteral("#12");
    state->activeAppProfile = odd;
    const ToolFocusBar::Button idle {QStringLiteral("move"), "Move", "cursorarrow", false, false};
    const ToolFocusBar::Button selected {QStringLiteral("move"), "Move", "cursorarrow", true, false};
    EXPECT_EQ(ToolFocusBar::style(idle, *state).fill, Color::gray(0.32).withAlpha(0.66));
    EXPECT_EQ(ToolFocusBar::style(selected, *state).fill, Color(0.0, 0.48, 1.0));
    state->activeAppProfile = AppShortcutProfile::affinity();
    EXPECT_EQ(ToolFocusBar::style(selected, *state).fill, *Color::fromHex("#A7F175"));
}
