// The overlay's visibility in the whole program on a desktop session (window manager,
// compositor, accessibility bus): idle for the delay hides it and a typed letter brings it back;
// Escape dismisses it until the next letter; the toggle chord hides and shows it; an
// application confirmed in the "hide in this application" dialog hides it while in front; the
// dimmer behind the practice hub covers the screen below the overlay until its pill is pressed.

#include "integration/app/ProgramDesktopTest.h"
#include "support/Spin.h"

#include <QCoreApplication>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <memory>

using namespace fingora;

namespace visibility_on_x_test {

namespace {

constexpr int kWaitMs = kStateWaitMs;
// Evdev key codes.
constexpr int kEscape = 1;
constexpr int kEnter = 28;
constexpr int kF = 33;
constexpr int kJ = 36;
constexpr int kK = 37;
constexpr int kLeftCtrl = 29;
constexpr int kLeftAlt = 56;
constexpr int kLeftMeta = 125;

class VisibilityOnX : public ProgramDesktopTest {
protected:
    // An application window on the left or right half of the screen, active once shown.
    std::unique_ptr<HelperProcess> startApp(const QString &name, bool left)
    {
        return ProgramDesktopTest::startApp(name, QRect(left ? 0 : 640, 0, 640, 800));
    }

    void startProgram()
    {
        startProgramDriver();
        overlay = findOverlay();
        ASSERT_NE(overlay, 0u) << "the overlay shows";
    }

    // The overlay window: the large window named "Fingora" that bypasses the window manager.
    std::uint32_t findOverlay()
    {
        std::uint32_t found = 0;
        spinUntil(
            [&] {
                for (const std::uint32_t id : windowsNamedFingora()) {
                    if (probe->isOverrideRedirect(id) && probe->isViewable(id))
                        found = id;
                }
                return found != 0;
            },
            kWaitMs);
        return found;
    }
    bool overlayShows(bool shown, int timeoutMs = kWaitMs)
    {
        return spinUntil([&] { return probe->isViewable(overlay) == shown; }, timeoutMs);
    }
    QString state() { return program->command("state").value_or(QStringList {}).join(' '); }
    void typeLetter(int key) { keyboard->tap(key); }
    void toggleChord() { keyboard->tap(kK, {kLeftCtrl, kLeftAlt, kLeftMeta}); }

    std::uint32_t overlay = 0;
};

} // namespace

TEST_F(VisibilityOnX, IdleHidesAndALetterBringsItBackAsAfterEscape)
{
    store(QStringLiteral("autoHideWhenIdle"), true);
    store(QStringLiteral("autoHideIdleDelay"), 1.5);
    auto app = startApp(QStringLiteral("alpha"), true);
    startProgram();

    EXPECT_TRUE(overlayShows(false)) << "idle for the delay: hidden";
    EXPECT_TRUE(state().contains("autoHidden=1 dismissed=0")) << state().toStdString();
    typeLetter(kF);
    EXPECT_TRUE(overlayShows(true)) << "a letter brings it back";
    EXPECT_TRUE(app->waitFor("key f")) << "the letter reached the application";

    keyboard->tap(kEscape);
    EXPECT_TRUE(overlayShows(false)) << "Escape dismisses it";
    EXPECT_TRUE(state().contains("autoHidden=1 dismissed=1")) << state().toStdString();
    typeLetter(kJ);
    EXPECT_TRUE(overlayShows(true)) << "the next letter brings it back";
    EXPECT_TRUE(state().contains("dismissed=0")) << state().toStdString();
}

TEST_F(VisibilityOnX, TheToggleChordHidesAndShowsIt)
{
    auto app = startApp(QStringLiteral("alpha"), true);
    startProgram();
    toggleChord();
    EXPECT_TRUE(overlayShows(false));
    EXPECT_TRUE(state().contains("visible=0")) << state().toStdString();
    toggleChord();
    EXPECT_TRUE(overlayShows(true));
    EXPECT_TRUE(state().contains("visible=1")) << state().toStdString();
    serveEvents(300);
    EXPECT_EQ(app->count("key k"), 0) << "the chord never reaches the application";
}

TEST_F(VisibilityOnX, AnApplicationConfirmedInTheDialogHidesTheOverlayWhileInFront)
{
    auto beta = startApp(QStringLiteral("beta"), false);
    auto alpha = startApp(QStringLiteral("alpha"), true);
    startProgram();
    const auto asked = program->command("exclude-front");
    ASSERT_TRUE(asked);
    ASSERT_TRUE(asked->contains("front alpha")) << asked->join(' ').toStdString();

    // The dialog: the other window named "Fingora", managed by the window manager.
    std::uint32_t dialog = 0;
    ASSERT_TRUE(spinUntil(
        [&] {
            for (const std::uint32_t id : windowsNamedFingora()) {
                if (id != overlay && !probe->isOverrideRedirect(id))
                    dialog = id;
            }
            return dialog != 0;
        },
        kWaitMs));
    auto confirm = [&] {
        session->run("xdotool", {"windowactivate", "--sync", QString::number(dialog)});
        keyboard->tap(kEnter);
    };
    // Before the countdown ends the confirm button is disabled: nothing happens.
    confirm();
    serveEvents(500);
    EXPECT_TRUE(probe->isViewable(dialog));
    EXPECT_FALSE(state().contains("alpha")) << state().toStdString();
    // Once the countdown has ended, the confirmation closes it.
    EXPECT_TRUE(spinUntil(
        [&] {
            confirm();
            serveEvents(300);
            return !probe->isViewable(dialog);
        },
        kWaitMs));
    EXPECT_TRUE(state().contains("excluded=") && state().contains("alpha"))
        << state().toStdString();

    // The dialog gave the focus back to the application: the overlay hides while it is in
    // front and comes back with another one.
    session->run("xdotool", {"search", "--class", "alpha", "windowactivate", "--sync"});
    EXPECT_TRUE(overlayShows(false)) << "hidden in alpha";
    session->run("xdotool", {"search", "--class", "beta", "windowactivate", "--sync"});
    EXPECT_TRUE(overlayShows(true)) << "shown in beta";
    session->run("xdotool", {"search", "--class", "alpha", "windowactivate", "--sync"});
    EXPECT_TRUE(overlayShows(false)) << "hidden in alpha again";
}

TEST_F(VisibilityOnX, ARunningApplicationAddedInTheSettingsHidesTheOverlayWhileInFront)
{
    auto beta = startApp(QStringLiteral("beta"), false);
    auto alpha = startApp(QStringLiteral("alpha"), true);
    startProgram();
    // The add menu offers the running applications by their window class (no desktop entry).
    QString reply;
    ASSERT_TRUE(spinUntil(
        [&] {
            reply = program->command("hidden-in-add alpha").value_or(QStringList {}).join(' ');
            return reply.contains("hidden-in added");
        },
        kWaitMs))
        << reply.toStdString();
    EXPECT_TRUE(reply.contains("alpha") && reply.contains("beta")) << reply.toStdString();
    EXPECT_FALSE(reply.contains("Fingora")) << reply.toStdString();
    EXPECT_TRUE(spinUntil([&] { return state().contains("alpha"); }, kWaitMs)) << state().toStdString();

    session->run("xdotool", {"search", "--class", "alpha", "windowactivate", "--sync"});
    EXPECT_TRUE(overlayShows(false)) << "hidden in alpha";
    session->run("xdotool", {"search", "--class", "beta", "windowactivate", "--sync"});
    EXPECT_TRUE(overlayShows(true)) << "shown in beta";
}

TEST_F(VisibilityOnX, TheDimmerCoversTheScreenBelowTheOverlayAndItsPillEndsIt)
{
    auto wide = std::make_unique<HelperProcess>(
        *session, FINGORA_CLICK_RECORDER, QStringList {"0", "0", "1280", "800", "app=wide"});
    ASSERT_TRUE(wide->waitFor("active 1"));
    startProgram();
    const QPoint corner(60, 700); // white application, away from the overlay and the pill
    ASSERT_TRUE(spinUntil(
        [&] { return probe->pixel(corner.x(), corner.y()).value_or(QColor()).red() == 255; },
        kWaitMs));

    ASSERT_TRUE(program->command("hub"));
    std::uint32_t dimmer = 0;
    ASSERT_TRUE(spinUntil(
        [&] {
            const QString line = answerOf(program->command("dimmer"), "dimmer");
            dimmer = line.section(' ', 1, 1).toUInt();
            return line.endsWith("shown=1") && probe->isViewable(dimmer);
        },
        kWaitMs));
    EXPECT_TRUE(probe->isViewable(overlay)) << "the hub opening shows the overlay";
    EXPECT_TRUE(spinUntil(
        [&] { return probe->stackingIndex(dimmer) < probe->stackingIndex(overlay); }, kWaitMs))
        << "dimmer " << probe->stackingIndex(dimmer) << ", overlay "
        << probe->stackingIndex(overlay);
    // 55 % black over the white application.
    EXPECT_TRUE(spinUntil(
        [&] {
            const int red = probe->pixel(corner.x(), corner.y()).value_or(QColor()).red();
            return std::abs(red - 115) <= 4;
        },
        kWaitMs))
        << probe->pixel(corner.x(), corner.y()).value_or(QColor()).red();

    // A click beside the pill (and the hub) is caught; the pill closes the hub and the dimmer
    // goes.
    session->run("xdotool", {"mousemove", "100", "300", "click", "1"});
    serveEvents(300);
    EXPECT_EQ(wide->count("click"), 0);
    EXPECT_TRUE(state().contains("hub=1")) << state().toStdString();
    session->run("xdotool", {"mousemove", "1238", "38", "click", "1"});
    EXPECT_TRUE(spinUntil([&] { return !probe->isViewable(dimmer); }, kWaitMs));
    EXPECT_TRUE(state().contains("hub=0")) << state().toStdString();
    EXPECT_TRUE(spinUntil(
        [&] { return probe->pixel(corner.x(), corner.y()).value_or(QColor()).red() == 255; },
        kWaitMs));
}

TEST_F(VisibilityOnX, TheCounterFollowsTypingAndItsSnoozeFromItsMenuEnds)
{
    store(QStringLiteral("counterWindowEnabled"), true);
    auto app = startApp(QStringLiteral("alpha"), true);
    startProgram();

    const auto counter = [&] { return answerOf(program->command("counter"), "counter"); };
    std::uint32_t window = 0;
    ASSERT_TRUE(spinUntil(
        [&] {
            window = counter().section(' ', 1, 1).toUInt();
            return window != 0 && probe->isViewable(window);
        },
        kWaitMs))
        << counter().toStdString();
    EXPECT_TRUE(counter().endsWith("speed=–")) << counter().toStdString();

    // Typing into another application: the figure comes alive.
    for (int i = 0; i < 24; ++i) {
        typeLetter(i % 2 ? kF : kJ);
        serveEvents(110);
    }
    EXPECT_TRUE(app->waitFor("key f"));
    const QString speed = counter().section("speed=", 1);
    EXPECT_GT(speed.toInt(), 0) << counter().toStdString();

    // Its own menu, clicked on screen: the hide button, then "For 1 Minute".
    const auto clickOn = [&](const QString &tag) {
        const QString point = answerOf(program->command("counter-point " + tag), "point");
        ASSERT_FALSE(point.isEmpty() || point.endsWith("none")) << tag.toStdString();
        session->run("xdotool", {"mousemove", "--window", QString::number(window),
                                    point.section(' ', 1, 1), point.section(' ', 2, 2)});
        serveEvents(150);
        session->run("xdotool", {"click", "1"});
        serveEvents(300);
    };
    clickOn(QStringLiteral("hideMenu:xmark"));
    clickOn(QStringLiteral("For 1 Minute"));
    EXPECT_TRUE(spinUntil([&] { return !probe->isViewable(window); }, kWaitMs));
    EXPECT_TRUE(counter().contains("shown=0 snoozed=1")) << counter().toStdString();
    const auto hint = session->run("xdotool", {"search", "--onlyvisible", "--name", "^Fingora Hint$"});
    EXPECT_FALSE(hint.standardOutput.trimmed().isEmpty()) << "the hint tells how to get it back";

    // The snooze's end (brought near) shows it again.
    program->command("counter-snooze-seconds 1");
    EXPECT_TRUE(spinUntil([&] { return probe->isViewable(window); }, kWaitMs));
    EXPECT_TRUE(counter().contains("shown=1 snoozed=0")) << counter().toStdString();
}

} // namespace visibility_on_x_test
