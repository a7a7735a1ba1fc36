// The overlay panel on a real X server with a window manager: it appears without taking the
// focus, stays above the other windows, in hide-on-hover mode lets clicks on its keyboard
// through to the window below (with a see-through hole round the pointer) while its controls
// and its grip take theirs, and fades to the opacity it is asked for.

#include "support/XProbe.h"
#include "support/HelperProcess.h"
#include "support/Spin.h"
#include "support/XTestKeyboard.h"
#include "support/XvfbSession.h"

#include <QProcess>
#include <QRect>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <functional>

#include <memory>

using namespace fingora;

namespace overlay_panel_test {

namespace {

constexpr int kWaitMs = kStateWaitMs;

QStringList fields(const std::optional<QString> &line)
{
    return line ? line->split(' ') : QStringList();
}

// The answer line that starts with `prefix`.
std::optional<QString> answer(const std::optional<QStringList> &lines, const QString &prefix)
{
    if (lines) {
        for (const QString &l : *lines) {
            if (l.startsWith(prefix + ' '))
                return l;
        }
    }
    return std::nullopt;
}

QRect rectOf(const std::optional<QString> &line)
{
    const QStringList f = fields(line);
    return QRect(f.value(1).toInt(), f.value(2).toInt(), f.value(3).toInt(), f.value(4).toInt());
}

class OverlayPanelOnX : public ::testing::Test {
protected:
    void startSession(bool compositor)
    {
        if (!XvfbSession::isAvailable())
            GTEST_SKIP() << "Xvfb is not installed";
        if (QStandardPaths::findExecutable("xdotool").isEmpty())
            GTEST_SKIP() << "xdotool is not installed";
        session = std::make_unique<XvfbSession>(
            XvfbSessionOptions {.windowManager = true, .compositor = compositor});
        ASSERT_TRUE(session->isRunning()) << session->errorString().toStdString();
        probe = std::make_unique<XProbe>(session->display());
        ASSERT_TRUE(probe->isConnected());
    }
    // Starts a click recorder and waits until it is shown and active.
    std::uint32_t startRecorder(std::unique_ptr<HelperProcess> &helper, QRect geometry)
    {
        helper = std::make_unique<HelperProcess>(*session, FINGORA_CLICK_RECORDER,
            QStringList {QString::number(geometry.x()), QString::number(geometry.y()),
                QString::number(geometry.width()), QString::number(geometry.height())});
        const std::uint32_t id = fields(helper->waitFor("ready")).value(1).toUInt();
        EXPECT_NE(id, 0u);
        EXPECT_TRUE(spinUntil([&] { return probe->activeWindow() == id; }, kWaitMs))
            << "active: " << probe->activeWindow().value_or(0) << ", recorder: " << id
            << (probe->isViewable(id) ? " viewable" : " not viewable") << ", frame " << probe->topLevelOf(id);
        return id;
    }
    std::uint32_t startOverlay(const QStringList &arguments = {})
    {
        driver = std::make_unique<HelperProcess>(*session, FINGORA_OVERLAY_DRIVER, arguments);
        const QStringList ready = fields(driver->waitFor("ready"));
        bypass = ready.value(2) == "1";
        return ready.value(1).toUInt();
    }
    void click(QPoint p)
    {
        const auto r = session->run(
            "xdotool", {"mousemove", QString::number(p.x()), QString::number(p.y()), "click", "1"});
        ASSERT_EQ(r.exitCode, 0) << r.standardError.toStdString();
    }

    std::unique_ptr<XvfbSession> session;
    std::unique_ptr<XProbe> probe;
    std::unique_ptr<HelperProcess> recorder;
    std::unique_ptr<HelperProcess> driver;
    bool bypass = false;
};

} // namespace

TEST_F(OverlayPanelOnX, AppearsAboveWithoutTakingFocusOrATaskbarEntry)
{
    startSession(false);
    const std::uint32_t app = startRecorder(recorder, QRect(100, 100, 900, 560));
    const std::uint32_t overlay = startOverlay({"--position", "200", "200"});
    ASSERT_NE(overlay, 0u);
    ASSERT_TRUE(spinUntil([&] { return probe->isViewable(overlay); }, kWaitMs));

    // openbox frames tool windows, so the panel goes round it and keeps itself on top.
    EXPECT_TRUE(bypass);
    EXPECT_TRUE(probe->isOverrideRedirect(overlay));
    EXPECT_FALSE(probe->clientList().contains(overlay));
    // The remembered origin is the bottom-left corner, counted from the screen's bottom.
    const auto geometry = driver->command("geometry");
    ASSERT_TRUE(geometry);
    const QRect frame = rectOf(answer(geometry, "geometry"));
    EXPECT_EQ(frame.x(), 200);
    EXPECT_EQ(frame.y() + frame.height(), 800 - 200);

    // The application keeps the focus: give a focus change time to arrive, then look.
    serveEvents(300);
    EXPECT_EQ(probe->activeWindow(), app);
    EXPECT_EQ(recorder->count("active 0"), 0);

    // A window opened later is stacked over it by the window manager; the panel rises again.
    std::unique_ptr<HelperProcess> later;
    const std::uint32_t laterApp = startRecorder(later, QRect(150, 150, 600, 400));
    const std::uint32_t laterFrame = probe->topLevelOf(laterApp);
    ASSERT_NE(laterFrame, 0u);
    EXPECT_TRUE(spinUntil(
        [&] { return probe->stackingIndex(overlay) > probe->stackingIndex(laterFrame); }, kWaitMs))
        << "overlay " << probe->stackingIndex(overlay) << ", window "
        << probe->stackingIndex(laterFrame);
    const auto raise = session->run("xdotool", {"windowraise", QString::number(app)});
    EXPECT_EQ(raise.exitCode, 0);
    EXPECT_TRUE(spinUntil(
        [&] {
            return probe->stackingIndex(overlay) > probe->stackingIndex(probe->topLevelOf(app));
        },
        kWaitMs));

    // A window that bypasses the manager too (a menu) is mapped on top; the panel rises again.
    HelperProcess popup(*session, FINGORA_CLICK_RECORDER, {"300", "300", "200", "200", "popup"});
    const std::uint32_t popupId = fields(popup.waitFor("ready")).value(1).toUInt();
    ASSERT_TRUE(spinUntil([&] { return probe->isViewable(popupId); }, kWaitMs));
    EXPECT_TRUE(spinUntil(
        [&] { return probe->stackingIndex(overlay) > probe->stackingIndex(popupId); }, kWaitMs));
}

TEST_F(OverlayPanelOnX, TheProgramsOwnMenuOpensOverItAndStaysThere)
{
    startSession(false);
    const std::uint32_t overlay = startOverlay({"--position", "200", "200"});
    ASSERT_TRUE(spinUntil([&] { return probe->isViewable(overlay); }, kWaitMs));
    ASSERT_TRUE(bypass) << "openbox frames tool windows: the panel keeps itself on top";
    const QRect frame = rectOf(answer(driver->command("geometry"), "geometry"));

    // The tray's menu, opened where it overlaps the keyboard, is what the user just asked for.
    const auto opened
        = driver->command(QStringLiteral("menu %1 %2").arg(frame.x() + 20).arg(frame.y() + 10));
    const std::uint32_t menu = fields(answer(opened, "menu")).value(1).toUInt();
    ASSERT_NE(menu, 0u);
    ASSERT_TRUE(spinUntil([&] { return probe->isViewable(menu); }, kWaitMs));
    // Give the panel time to answer the map, as it answers another program's.
    serveEvents(500);
    EXPECT_GT(probe->stackingIndex(menu), probe->stackingIndex(overlay));
}

TEST_F(OverlayPanelOnX, KeyboardClicksFallThroughOnlyInHideOnHoverMode)
{
    startSession(false);
    startRecorder(recorder, QRect(40, 40, 1100, 700));
    const std::uint32_t overlay = startOverlay({"--position", "200", "200", "--hide-on-hover"});
    ASSERT_TRUE(spinUntil([&] { return probe->isViewable(overlay); }, kWaitMs));
    const auto geometry = driver->command("geometry");
    ASSERT_TRUE(geometry);
    const QRect keyboard = rectOf(answer(geometry, "keyboard"));
    const QRect control = rectOf(answer(geometry, "control"));
    ASSERT_FALSE(keyboard.isEmpty());
    ASSERT_TRUE(keyboard.contains(control));

    // The keyboard lets the click through to the application underneath.
    const QPoint onKeyboard(keyboard.left() + 80, keyboard.center().y());
    click(onKeyboard);
    const auto through = recorder->waitFor("click");
    ASSERT_TRUE(through);
    EXPECT_EQ(*through, QStringLiteral("click %1 %2").arg(onKeyboard.x()).arg(onKeyboard.y()));

    // The control takes its click; the application sees none.
    click(control.center());
    EXPECT_TRUE(driver->waitFor("control-clicked"));
    serveEvents(200);
    EXPECT_EQ(recorder->count("click"), 1);

    // While the overlay is edited, the whole panel takes clicks.
    ASSERT_TRUE(driver->command("editMode 1"));
    serveEvents(200);
    click(onKeyboard + QPoint(10, 0));
    ASSERT_TRUE(driver->command("visible"));
    serveEvents(200);
    EXPECT_EQ(recorder->count("click"), 1);
    ASSERT_TRUE(driver->command("editMode 0"));

    // Without hide-on-hover the panel takes every click in its frame.
    ASSERT_TRUE(driver->command("hideOnHover 0"));
    serveEvents(200);
    click(onKeyboard + QPoint(20, 0));
    ASSERT_TRUE(driver->command("visible"));
    serveEvents(200);
    EXPECT_EQ(recorder->count("click"), 1);
}

TEST_F(OverlayPanelOnX, ApertureOpensUnderThePointerAndTheGripMovesThePanel)
{
    startSession(true);
    startRecorder(recorder, QRect(0, 0, 1280, 800));
    const std::uint32_t overlay = startOverlay({"--position", "200", "200", "--hide-on-hover"});
    ASSERT_TRUE(spinUntil([&] { return probe->isViewable(overlay); }, kWaitMs));
    const auto geometry = driver->command("geometry");
    const QRect keyboard = rectOf(answer(geometry, "keyboard"));
    const QRect frame = rectOf(answer(geometry, "geometry"));
    ASSERT_GT(keyboard.width(), 300);

    // Away from the pointer the plate is dark; at the pointer the white window shows through
    // the hole (fully see-through at its core by default).
    const QPoint at(keyboard.left() + 150, keyboard.center().y());
    const QPoint nearby = at + QPoint(12, 0);
    auto red = [&](QPoint p) { return probe->pixel(p.x(), p.y()).value_or(QColor()).red(); };
    ASSERT_TRUE(spinUntil([&] { return red(nearby) < 80; }, kWaitMs)) << red(nearby);
    // Moved as a mouse moves it: the server's test device reports raw motion, a warp none.
    XTestKeyboard mouse(session->display());
    mouse.movePointer(at.x(), at.y());
    EXPECT_TRUE(spinUntil([&] { return red(nearby) > 240; }, kWaitMs)) << red(nearby);
    const QPoint far(keyboard.right() - 40, at.y());
    EXPECT_LT(red(far), 80) << "the hole is round the pointer only";

    // Hovering shows the grip at the top of the keyboard; dragging it moves the panel.
    QRect handle;
    ASSERT_TRUE(spinUntil(
        [&] {
            handle = rectOf(answer(driver->command("geometry"), "handle"));
            return !handle.isEmpty();
        },
        kWaitMs));
    EXPECT_NEAR(handle.center().x(), keyboard.center().x(), 2);
    EXPECT_EQ(handle.top(), keyboard.top() + 6);
    const QPoint grip = handle.center();
    for (const std::function<void()> &step : std::initializer_list<std::function<void()>> {
             [&] { mouse.movePointer(grip.x(), grip.y()); }, [&] { mouse.pressButton(1); },
             [&] { mouse.movePointer(grip.x() + 40, grip.y() + 20); },
             [&] { mouse.movePointer(grip.x() + 90, grip.y() + 50); },
             [&] { mouse.releaseButton(1); }}) {
        step();
        serveEvents(100);
    }
    EXPECT_TRUE(spinUntil(
        [&] {
            return rectOf(answer(driver->command("geometry"), "geometry")).topLeft()
                == frame.topLeft() + QPoint(90, 50);
        },
        kWaitMs))
        << "the panel moved with the grip";
    EXPECT_EQ(recorder->count("click"), 0) << "the grip took the press";
}

TEST_F(OverlayPanelOnX, FadesToTheRequestedOpacityAndHides)
{
    startSession(true);
    startRecorder(recorder, QRect(0, 0, 1280, 800));
    const std::uint32_t overlay = startOverlay({"--position", "200", "200"});
    ASSERT_TRUE(spinUntil([&] { return probe->isViewable(overlay); }, kWaitMs));
    const QRect keyboard = rectOf(answer(driver->command("geometry"), "keyboard"));
    ASSERT_FALSE(keyboard.isEmpty());
    // A point of the keyboard plate, away from its corners, label and control.
    const QPoint sample(keyboard.left() + 60, keyboard.top() + 60);

    auto red = [&] { return probe->pixel(sample.x(), sample.y()).value_or(QColor()).red(); };
    ASSERT_TRUE(spinUntil([&] { return red() < 80; }, kWaitMs)) << "opaque plate: " << red();

    ASSERT_TRUE(driver->command("alpha 0.4 0.2"));
    EXPECT_TRUE(spinUntil(
        [&] { return std::abs(probe->opacity(overlay).value_or(1.0) - 0.4) < 0.005; }, kWaitMs))
        << probe->opacity(overlay).value_or(-1);
    // The compositor shows the white window through the plate.
    EXPECT_TRUE(spinUntil([&] { return red() > 140 && red() < 210; }, kWaitMs)) << red();

    ASSERT_TRUE(driver->command("fadeOut 0.3"));
    EXPECT_TRUE(spinUntil([&] { return !probe->isViewable(overlay); }, kWaitMs));
    EXPECT_TRUE(spinUntil([&] { return red() == 255; }, kWaitMs)) << red();

    // The next show ends at the visible alpha again.
    ASSERT_TRUE(driver->command("fadeIn 0.2"));
    EXPECT_TRUE(spinUntil([&] { return probe->isViewable(overlay); }, kWaitMs));
    EXPECT_TRUE(spinUntil(
        [&] { return std::abs(probe->opacity(overlay).value_or(1.0) - 0.4) < 0.005; }, kWaitMs));
}

// A user who switched the overlay off does not get it back at the next launch.
TEST_F(OverlayPanelOnX, SwitchedOffOverlayStaysHiddenAtLaunch)
{
    startSession(false);
    const std::uint32_t overlay = startOverlay({"--overlay-visible", "0"});
    ASSERT_NE(overlay, 0u);
    EXPECT_EQ(answer(driver->command("visible"), "visible"), QStringLiteral("visible 0"));
    serveEvents(300);
    EXPECT_FALSE(probe->isViewable(overlay));
}

// The window follows the keyboard's size: rows saved as shown come up whole at launch, rows
// turned on later grow the window, and the heatmap stays within the screen. The bottom edge
// stays where it was.
TEST_F(OverlayPanelOnX, WindowGrowsSoEveryRowShows)
{
    startSession(false);
    const std::uint32_t overlay
        = startOverlay({"--keyboard", "--position", "200", "100", "--rows", "1", "0", "0"});
    ASSERT_TRUE(spinUntil([&] { return probe->isViewable(overlay); }, kWaitMs));
    QRect window;
    QRect keyboard;
    auto settled = [&](auto done) {
        return spinUntil(
            [&] {
                const auto lines = driver->command("geometry");
                window = rectOf(answer(lines, "geometry"));
                keyboard = rectOf(answer(lines, "keyboard"));
                return done();
            },
            kWaitMs);
    };
    // The number row was on at launch: the window holds all four rows (a row is 48 points).
    ASSERT_TRUE(settled([&] { return keyboard.height() > 230 && window.contains(keyboard); }))
        << "window " << window.height() << ", keyboard " << keyboard.height();
    const QRect launched = window;

    ASSERT_TRUE(driver->command("rows 1 1 0"));
    EXPECT_TRUE(settled([&] { return window.height() > launched.height() + 20; }))
        << window.height();
    EXPECT_TRUE(window.contains(keyboard));
    EXPECT_EQ(window.bottom(), launched.bottom());

    ASSERT_TRUE(driver->command("mode statisticsHeatmap"));
    EXPECT_TRUE(settled([&] { return window.width() < launched.width(); })) << window.width();
    EXPECT_TRUE(window.contains(keyboard));
    EXPECT_TRUE(QRect(0, 0, 1280, 800).contains(window));
}

// Switched off and on again from the tray, the overlay shows the same keyboard at once, in the
// display's layout and its colours, without waiting for a key press.
TEST_F(OverlayPanelOnX, ShownAgainWithTheSameLegendsAndColours)
{
    startSession(false);
    const std::uint32_t overlay = startOverlay({"--keyboard", "--position", "200", "100"});
    ASSERT_TRUE(spinUntil([&] { return probe->isViewable(overlay); }, kWaitMs));
    QRect keyboard;
    QImage shown;
    // Settled when two looks a moment apart agree.
    ASSERT_TRUE(spinUntil(
        [&] {
            keyboard = rectOf(answer(driver->command("geometry"), "keyboard"));
            const QImage now = probe->image(keyboard);
            const bool same = !now.isNull() && now == shown;
            shown = now;
            return same;
        },
        kWaitMs));

    ASSERT_TRUE(driver->command("hide"));
    ASSERT_TRUE(spinUntil([&] { return !probe->isViewable(overlay); }, kWaitMs));
    ASSERT_TRUE(driver->command("fadeIn 0.2"));
    ASSERT_TRUE(spinUntil([&] { return probe->isViewable(overlay); }, kWaitMs));
    serveEvents(500);
    EXPECT_TRUE(spinUntil([&] { return probe->image(keyboard) == shown; }, kWaitMs));
}

} // namespace overlay_panel_test
