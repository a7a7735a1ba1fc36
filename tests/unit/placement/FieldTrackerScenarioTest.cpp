// The field tracker on fake accessibility trees and windows, on the virtual clock: application
// switches lead to a focus query and a move, stale results are dropped, key presses are
// throttled, pending clicks live and die by their rules, field identity and the holds decide
// whether the overlay moves (nothing moves it while practice or a dialog of ours holds the
// keyboard), the caret is followed with and without line numbers, and nothing reaches a
// stopped tracker.

#include "TrackerFixture.h"
#include "model/overlay/OverlaySettings.h"
#include "model/placement/PlacementSettings.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace fingora;
using namespace fingora::testing;

namespace {

class FieldTrackerScenario : public ::testing::Test, public TrackerFixture {
protected:
    // These follow fields and carets; making room in the window has scenarios of its own.
    FieldTrackerScenario() { state->placementSettings().makeRoomInApp = false; }

    // The editor in front with a field low in its window, the tracker started and settled.
    AccessibilityElement startWithField(const QRectF &fieldAX = QRectF(300, 700, 400, 24))
    {
        showEditor();
        const AccessibilityElement field = addField(fieldAX);
        focus(field);
        front.front = RunningApplication {editorPid, "org.example.editor", "Editor"};
        tracker->start();
        settle(1);
        return field;
    }
    int caretQueries() const { return ax.readCount("line"); }
};

} // namespace

TEST_F(FieldTrackerScenario, AnApplicationSwitchQueriesTheFocusAndMovesTheOverlayOffTheField)
{
    showEditor();
    const auto field = addField(QRectF(300, 700, 400, 24));
    focus(field);
    tracker->start();
    EXPECT_EQ(ax.observers(), 0) << "nothing in front yet";
    activateEditor();
    EXPECT_EQ(ax.observers(), 1);
    settle();

    // The field sits low in a tall window: nothing fits below it, so the keyboard goes above,
    // the follow gap (55 pt) over the caret's top, centred on the field.
    const QRectF shown = visible();
    EXPECT_EQ(shown, QRectF(150, 252, 700, 300));
    EXPECT_FALSE(shown.intersects(flip(QRectF(300, 700, 400, 24))));
    const QStringList lines = log();
    EXPECT_TRUE(lines.contains("caret-sti: felt=(310,703 8×18) flate=(0,0 1440×875) "
                               "tastatur=700×300 fullH=300 trinn=[\"0:300\"] "
                               "vindu=? iVindu=false utenfor=0"))
        << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.contains("  underPlass=179 overPlass=678 gap=55 kandidater=[\"n0@252\", "
                               "\"n0@209\"]"));
    EXPECT_TRUE(lines.contains("  → ved markøren, nivå 0 skala 1.00, y=252"));
    EXPECT_EQ(state->overlaySettings().overlayPosition, QPointF(358, 40))
        << "an automatic move is not remembered";
}

TEST_F(FieldTrackerScenario, AnotherFieldMovesTheOverlayAndTheSameFieldDoesNot)
{
    const auto low = startWithField();
    const QRectF first = visible();

    // The selection changes inside the same field: same identity, no move.
    ax.update(low, [](auto &n) { n.characterBounds = QRectF(400, 703, 8, 18); });
    ax.report(editorPid);
    settle(1);
    EXPECT_EQ(visible(), first);

    // A field at the top of the window: the keyboard goes below it.
    const auto top = addField(QRectF(300, 130, 400, 24));
    focus(top);
    ax.report(editorPid);
    settle(1);
    EXPECT_EQ(visible(), QRectF(150, 900 - 133 - 18 - 55 - 300, 700, 300));

    // The user drags the overlay: notifications for the same field leave it there...
    tracker->setUserDidManuallyReposition(true);
    surface.setFrame(QRectF(10, 10, 724, 324));
    ax.report(editorPid);
    settle(1);
    EXPECT_EQ(surface.frame().topLeft(), QPointF(10, 10));
    // ...while the field growing by one line is a new field, and the drag is forgotten.
    ax.update(top, [](auto &n) { n.frame = QRectF(300, 130, 400, 42); });
    ax.report(editorPid);
    settle(1);
    EXPECT_NE(surface.frame().topLeft(), QPointF(10, 10));
    EXPECT_FALSE(tracker->userDidManuallyReposition);
}

TEST_F(FieldTrackerScenario, WhilePractisingAFocusChangeBehindTheHubMovesNothing)
{
    startWithField();
    const QRectF practising = surface.frame().translated(0, 200);
    surface.setFrame(practising); // where practice put it
    state->hubOpen = true;
    focus(addField(QRectF(300, 130, 400, 24)));
    ax.report(editorPid);
    settle(1);
    EXPECT_EQ(surface.frame(), practising);
}

// The desktop's picture chooser: another program's window, opened for a dialog of ours.
TEST_F(FieldTrackerScenario, WhileADialogOfOursRunsTheWindowInFrontForItMovesNothing)
{
    startWithField();
    const QRectF before = surface.frame();
    state->settingsDialogKeys.setModalRunning(true);
    constexpr std::int32_t chooserPid = 300;
    constexpr std::uint32_t chooserWindow = 3000;
    windows.addFront({ListedWindow {chooserWindow, chooserPid, QRectF(100, 50, 1100, 780)}});
    windows.setActive(chooserWindow);
    const auto name = addField(QRectF(150, 90, 500, 24), chooserPid);
    focus(name, chooserPid);
    front.activate(RunningApplication {
        chooserPid, QStringLiteral("xdg-desktop-portal-gtk"), QStringLiteral("Portal")});
    settle(1);
    tracker->updateCaretPosition(); // a key typed into its field
    settle(1);
    EXPECT_EQ(surface.frame(), before);

    // Closed, the editor comes back to the front where the keyboard was left for it.
    state->settingsDialogKeys.setModalRunning(false);
    windows.remove(chooserWindow);
    windows.setActive(editorWindow);
    activateEditor();
    settle(1);
    EXPECT_EQ(surface.frame(), before);
}

TEST_F(FieldTrackerScenario, ApplicationChangesAreReadAtMostTenTimesASecond)
{
    startWithField();
    // One change alone is read at once.
    ax.clearReads();
    ax.report(editorPid);
    settle();
    const int one = ax.reads().size();
    ASSERT_GT(one, 0);

    // A caret moving with every key of fast typing: the changes within the interval are taken
    // in by one read at its end.
    settle(ActiveFieldTracker::applicationChangeInterval);
    ax.clearReads();
    for (int i = 0; i < 5; ++i) {
        ax.report(editorPid);
        settle(0.018);
    }
    EXPECT_EQ(ax.reads().size(), one) << "the first at once, the rest wait";
    settle(0.02);
    EXPECT_EQ(ax.reads().size(), 2 * one) << ax.reads().join(' ').toStdString();
    settle(1);
    EXPECT_EQ(ax.reads().size(), 2 * one) << "nothing more without a change";
}

TEST_F(FieldTrackerScenario, ResultsOvertakenByASwitchOrAStopAreDropped)
{
    showEditor();
    focus(addField(QRectF(300, 700, 400, 24)));
    tracker->start();
    const QRectF before = surface.frame();

    // The editor's query waits in the application; meanwhile another application (with
    // nothing to describe) comes in front.
    ax.hold(true);
    activateEditor();
    front.activate(RunningApplication {300, "org.example.viewer", "Viewer"});
    ax.hold(false);
    settle(1);
    EXPECT_EQ(surface.frame(), before) << "the editor's late answer moved nothing";

    // The same for a stop.
    front.activate(RunningApplication {400, "org.example.other", "Other"});
    settle();
    ax.hold(true);
    activateEditor();
    tracker->stop();
    ax.hold(false);
    settle(1);
    EXPECT_EQ(surface.frame(), before);
}

TEST_F(FieldTrackerScenario, AChangeReportedAfterStopFindsNothing)
{
    startWithField();
    ASSERT_EQ(ax.observers(), 1);
    tracker->stop();
    EXPECT_EQ(ax.observers(), 0) << "stop unsubscribes";
    ax.clearReads();
    ax.report(editorPid);
    settle(1);
    EXPECT_TRUE(ax.reads().isEmpty());

    // A change already on its way when the tracker is released finds it gone.
    tracker->start();
    settle(1);
    std::weak_ptr<ActiveFieldTracker> weak = tracker;
    ax.clearReads();
    ax.report(editorPid); // posts a check to the main queue
    tracker.reset();
    panel->setActiveFieldTracker({});
    harness.clock.runPending();
    EXPECT_TRUE(weak.expired());
    EXPECT_TRUE(ax.reads().isEmpty());
}

TEST_F(FieldTrackerScenario, AReadOfTheFieldAsksTheApplicationForItsFrameOnce)
{
    // The field's frame also tells which of its windows holds it: every call is work for the
    // application typed in, so one read asks for the frame once.
    state->placementSettings().parkBesideWindow = true; // the focus check then wants the window too
    const auto field = startWithField();
    double y = 703;
    struct Case {
        const char *what;
        std::function<void()> trigger;
    };
    const Case cases[] = {
        {"a focus notice", [&] { ax.report(editorPid); }},
        {"a key with the caret on another line",
            [&] {
                y += 40;
                ax.update(field, [&](auto &n) { n.characterBounds = QRectF(310, y, 8, 18); });
                tracker->updateCaretPosition();
            }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        harness.clock.advance(2);
        settle();
        ax.clearReads();
        c.trigger();
        settle(ActiveFieldTracker::applicationChangeInterval);
        EXPECT_EQ(ax.readCount("frame"), 1);
        EXPECT_EQ(ax.readCount("bounds") + ax.readCount("selection"), 2) << "and the caret read";
    }
}

TEST_F(FieldTrackerScenario, AKeyAndTheCaretNoticeAfterItReadTheFieldOnce)
{
    // Every read is work for the application typed in: the read a key asks for and the one its
    // caret notice asks for are the same read, and the overlay still follows the caret.
    const auto field = startWithField(QRectF(300, 200, 600, 500));
    ax.report(editorPid); // the editor reports its changes
    settle(1);
    double y = 203;
    const auto moveCaret = [&] {
        y += 40;
        ax.update(field, [&](auto &n) { n.characterBounds = QRectF(310, y, 8, 18); });
    };
    struct Case {
        const char *what;
        bool notice;
    };
    for (const Case c : {Case {"the caret's notice follows the key", true},
             Case {"no notice comes", false}}) {
        SCOPED_TRACE(c.what);
        for (int i = 0; i < 2; ++i) {
            const QRectF before = visible();
            ax.clearReads();
            moveCaret();
            tracker->updateCaretPosition();
            if (c.notice)
                ax.report(editorPid);
            settle(ActiveFieldTracker::applicationChangeInterval);
            EXPECT_EQ(ax.readCount("frame"), 1);
            EXPECT_EQ(ax.readCount("bounds") + ax.readCount("selection"), 2);
            EXPECT_NE(visible(), before) << "the overlay follows the caret";
        }
    }

    // Fast typing, each key with its notice: one read an interval.
    y = 203;
    settle(1);
    ax.clearReads();
    for (int i = 0; i < 10; ++i) {
        moveCaret();
        tracker->updateCaretPosition();
        ax.report(editorPid);
        settle(0.08);
    }
    settle(1);
    EXPECT_LE(ax.readCount("frame"), 9) << ax.reads().join(' ').toStdString();
}

TEST_F(FieldTrackerScenario, KeyPressesAreActedOnAtMostEveryFifteenHundredthsOfASecond)
{
    startWithField();
    ax.clearReads();
    tracker->updateCaretPosition();
    settle();
    harness.clock.advance(0.1);
    tracker->roomSuspendedForClick = true;
    tracker->updateCaretPosition();
    settle();
    EXPECT_EQ(caretQueries(), 1);
    EXPECT_FALSE(tracker->roomSuspendedForClick) << "a throttled key still lifts the click pause";
    harness.clock.advance(0.06);
    tracker->updateCaretPosition();
    settle();
    EXPECT_EQ(caretQueries(), 2);

    // While a query runs, key presses start none and are not queued.
    ax.hold(true);
    harness.clock.advance(0.2);
    tracker->updateCaretPosition();
    harness.clock.advance(0.2);
    tracker->updateCaretPosition();
    ax.hold(false);
    settle();
    EXPECT_EQ(caretQueries(), 3);
}

TEST_F(FieldTrackerScenario, APendingClickDiesByScrollSwitchAndAge)
{
    startWithField();
    struct Scroll {
        double delta;
        bool precise;
        bool kept;
    };
    // Touchpad points count once, wheel steps ten times; more than 20 drops the click.
    for (const Scroll s :
        {Scroll {21, true, false}, Scroll {3, false, false}, Scroll {20, true, true}}) {
        mouse.click(QPointF(500, 500), editorWindow);
        ASSERT_TRUE(tracker->pendingClickLocation);
        mouse.scroll(0, s.delta, s.precise);
        EXPECT_EQ(tracker->pendingClickLocation.has_value(), s.kept) << s.delta;
        EXPECT_EQ(tracker->pendingClickWindow.has_value(), s.kept) << s.delta;
    }
    EXPECT_EQ(*tracker->pendingClickLocation, QPointF(500, 400)) << "kept in NS";

    // A switch within 0.3 s of a click in another application's window keeps it; later not.
    windows.addFront({ListedWindow {2, 300, QRectF(100, 100, 400, 300)}});
    mouse.click(QPointF(200, 200), 2);
    harness.clock.advance(0.25);
    front.activate(RunningApplication {301, "org.example.third", "Third"});
    EXPECT_TRUE(tracker->pendingClickLocation);
    mouse.click(QPointF(200, 200), 2);
    harness.clock.advance(0.35);
    activateEditor();
    EXPECT_FALSE(tracker->pendingClickLocation);
    // A click in the newly active application's own window is kept however old.
    front.activate(RunningApplication {301, "org.example.third", "Third"});
    mouse.click(QPointF(500, 500), editorWindow);
    harness.clock.advance(5);
    activateEditor();
    EXPECT_TRUE(tracker->pendingClickLocation);
}

TEST_F(FieldTrackerScenario, AClickOwnsThePlacementBrieflyAndAClickPlacementHoldsFocusForTwoSeconds)
{
    startWithField();
    const QRectF placed = visible();

    // Within 0.8 s of a click (click fallback on) a notification starts no query at all.
    mouse.click(QPointF(100, 880), 0);
    ax.clearReads();
    ax.report(editorPid);
    settle();
    EXPECT_FALSE(ax.reads().contains("selection")) << "no focus query reads a caret";
    tracker->pendingClickLocation.reset();

    // During the 2 s after a click placement a new field does not move the overlay; its
    // identity is recorded all the same, so after the hold it counts as known.
    tracker->clickPlacementAt = harness.clock.uptime();
    const auto during = addField(QRectF(300, 130, 400, 24));
    focus(during);
    ax.report(editorPid);
    settle(1.5);
    EXPECT_EQ(visible(), placed);
    harness.clock.advance(1);
    ax.report(editorPid);
    settle(1);
    EXPECT_EQ(visible(), placed);
    // A field that differs from the one recorded does move it.
    focus(addField(QRectF(300, 400, 400, 24)));
    ax.report(editorPid);
    settle(1);
    EXPECT_NE(visible(), placed);
}

TEST_F(FieldTrackerScenario, TwoNotificationsDuringOneQueryLeadToExactlyOneRerun)
{
    startWithField();
    ax.clearReads();
    ax.hold(true);
    ax.report(editorPid);
    harness.clock.runPending(); // the first check starts and waits in the application
    ax.report(editorPid);
    ax.report(editorPid);
    harness.clock.runPending();
    ax.hold(false);
    settle(1);
    EXPECT_EQ(ax.readCount("selection"), 2) << "the running check and one rerun";
}

TEST_F(FieldTrackerScenario, ATrackerLetGoWhileItsQueryWaitsEndsOnTheMainThread)
{
    // The last owner lets go while a focus query waits in the application. The query must not
    // keep the tracker alive: ending it on the query's own thread would join that thread from
    // itself and abort the program.
    startWithField();
    ax.clearReads();
    ax.hold(true);
    ax.report(editorPid);
    harness.clock.runPending();
    for (int i = 0; i < 500 && ax.reads().isEmpty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const bool waiting = !ax.reads().isEmpty();
    if (!waiting)
        ax.hold(false);
    ASSERT_TRUE(waiting) << "the query waits in the application";
    std::thread answer([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        ax.hold(false);
    });
    std::weak_ptr<ActiveFieldTracker> weak = tracker;
    tracker.reset();
    EXPECT_TRUE(weak.expired()) << "ended here, not left to the query's thread";
    answer.join();
}

TEST_F(FieldTrackerScenario, TheCaretIsFollowedByLineWhenNumberedAndByTravelWhenNot)
{
    // Without line numbers: the overlay moves only when the caret travels more than 15 pt
    // between two key presses. (The field is a tall editor: only the caret is kept clear.)
    const auto field = startWithField(QRectF(300, 200, 600, 500));
    tracker->updateCaretPosition();
    settle(0.2);
    const QRectF start = visible();
    for (const double y : {218.0, 233.0, 248.0}) { // from 203 in steps of 15: never more
        ax.update(field, [y](auto &n) { n.characterBounds = QRectF(310, y, 8, 18); });
        tracker->updateCaretPosition();
        settle(0.2);
        EXPECT_EQ(visible(), start) << y;
    }
    ax.update(field, [](auto &n) { n.characterBounds = QRectF(310, 264, 8, 18); });
    tracker->updateCaretPosition();
    settle(0.2);
    EXPECT_NE(visible(), start);
    ax.update(field, [](auto &n) { n.characterBounds = QRectF(310, 356, 8, 18); });

    // With line numbers: one line read per key press along a line, no caret read, no move.
    ax.update(field, [](auto &n) { n.line = 4; });
    tracker->updateCaretPosition();
    settle(0.2);
    const QRectF onLine = visible();
    ax.clearReads();
    for (int i = 0; i < 3; ++i) {
        tracker->updateCaretPosition();
        settle(0.2);
    }
    EXPECT_EQ(ax.readCount("line"), 3);
    EXPECT_EQ(ax.readCount("bounds"), 0);
    EXPECT_EQ(visible(), onLine);
    // Return: the line changes, and the overlay is placed for the new caret.
    ax.update(field, [](auto &n) {
        n.line = 9;
        n.characterBounds = QRectF(310, 470, 8, 18);
    });
    tracker->updateCaretPosition();
    settle(0.2);
    EXPECT_NE(visible(), onLine);
}

TEST_F(FieldTrackerScenario, DodgingStepsOutOfTheCaretsWay)
{
    state->placementSettings().dodgeCaret = true;
    const auto field = startWithField(QRectF(300, 200, 600, 500));
    // The overlay is dragged over the caret and forgotten there; the next key press sees it
    // covering the caret and moves it, saying why.
    tracker->lastCaretFallbackY = 203;
    surface.setFrame(QRectF(288, 488, 724, 324));
    clearLog();
    tracker->updateCaretPosition();
    settle(0.2);
    const QRectF shown = visible();
    EXPECT_FALSE(shown.intersects(flip(QRectF(310, 203, 8, 18)).adjusted(-28, -28, 28, 28)));
    bool said = false;
    for (const QString &line : log())
        said = said || line.startsWith("vik unna: markør nær → y=");
    EXPECT_TRUE(said) << log().join('\n').toStdString();
    (void)field;
}

TEST_F(FieldTrackerScenario, TheTypingScreenComesFromWhatTheTrackerLastLearned)
{
    windows.setScreens({ScreenInfo {QRectF(0, 0, 1440, 900), QRectF(0, 25, 1440, 875), 60},
        ScreenInfo {QRectF(1440, 0, 1920, 1080), QRectF(1440, 0, 1920, 1080), 144}});
    EXPECT_EQ(tracker->focusedFieldScreen(), std::nullopt);
    showEditor(QRectF(1600, 100, 1000, 700));
    focus(addField(QRectF(1700, 500, 400, 24)));
    front.front = RunningApplication {editorPid, "org.example.editor", "Editor"};
    tracker->start();
    settle(1);
    ax.clearReads();
    const auto screen = tracker->focusedFieldScreen();
    EXPECT_TRUE(ax.reads().isEmpty()) << "answered without asking the application";
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->maximumFramesPerSecond, 144);
}
