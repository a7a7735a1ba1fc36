// Making room on a fake desktop: the window in front is shrunk from its bottom edge so that the
// keyboard parked in the bottom strip leaves the field in sight, requests are coalesced and
// replayed, windows that refuse or only partly obey are marked, and the height is given back on
// a switch, after Return at the fade's tail, and at quit. The animation itself runs on a
// virtual clock.

#include "TrackerFixture.h"

#include "model/placement/PlacementSettings.h"
#include "model/placement/WindowResize.h"
#include "platform/ports/MemorySettingsStore.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace fingora;
using namespace fingora::testing;

namespace {

// The editor's window reaches down to 10 pt above the screen's bottom; its field sits low in
// it, so the keyboard parks in the bottom strip and the window must rise 314 pt.
constexpr QRectF kTallWindowAX(200, 30, 1000, 860);
constexpr QRectF kFieldAX(300, 700, 400, 24);

class MakeRoomScenario : public ::testing::Test, public TrackerFixture {
protected:
    void placeInTallWindow(FakeWindowList::Resize resize = FakeWindowList::Resize::obeys,
        double minimumHeight = 0, double maximumHeight = 1e9)
    {
        windows.addFront({ListedWindow {editorWindow, editorPid, kTallWindowAX}, true, true,
            resize, minimumHeight, maximumHeight});
        windows.setActive(editorWindow);
        focus(addField(kFieldAX));
        front.front = RunningApplication {editorPid, "org.example.editor", "Editor"};
        tracker->start();
        settle(1);
    }
    double height() { return windows.frameOf(editorWindow)->height(); }
    int decisions()
    {
        int n = 0;
        for (const QString &line : log())
            n += line.startsWith("lag plass: vindu=");
        return n;
    }
};

// A window that ends well above the bottom strip, where the keyboard parks: nothing must be
// made room for. The screen has a 60 pt dock along its bottom.
struct NothingToDoDesk : TrackerFixture {
    static constexpr QRectF windowAX {200, 30, 1000, 450};
    static constexpr QRectF fieldAX {300, 60, 600, 380};

    explicit NothingToDoDesk(bool listCountsChanges)
    {
        if (listCountsChanges)
            windows.countChanges();
        windows.setScreens({ScreenInfo {QRectF(0, 0, 1440, 900), QRectF(0, 25, 1440, 815), 60}});
        windows.addFront({ListedWindow {editorWindow, editorPid, windowAX}});
        windows.setActive(editorWindow);
        field = addField(fieldAX);
        focus(field);
        front.front = RunningApplication {editorPid, "org.example.editor", "Editor"};
        tracker->start();
        settle(1);
        // The first key's room check finds nothing to do.
        key();
    }
    void key()
    {
        tracker->updateCaretPosition();
        settle(1);
    }
    int decisions()
    {
        int n = 0;
        for (const QString &line : log())
            n += line.startsWith("lag plass: vindu=");
        return n;
    }
    AccessibilityElement field;
};

// One window 400 pt wide animated on the virtual clock, its statistics lines kept.
struct AnimationBench {
    explicit AnimationBench(double height)
    {
        windows.addFront({ListedWindow {1, 7, QRectF(0, 0, 400, height)}});
        log.setSink([this](const QString &line) { lines << line; });
    }
    void animate(double from, double to, int framesPerSecond, std::function<bool()> go)
    {
        WindowResize::animateWindowHeight(
            windows, 1, 400, from, to, framesPerSecond, go, clock, log);
    }
    FakeWindowList windows;
    VirtualResizeClock clock;
    MemorySettingsStore defaults;
    PlacementLog log {defaults};
    QStringList lines;
};

} // namespace

TEST_F(MakeRoomScenario, TheWindowInFrontShrinksSoTheParkedKeyboardClearsItAndGetsItBackOnASwitch)
{
    placeInTallWindow();
    EXPECT_EQ(visible(), QRectF(150, 12, 700, 300)) << "the keyboard rests 12 pt above the bottom";
    EXPECT_TRUE(log().contains("  → «lag plass»: parkerer nederst, y=12 (vinduet krympes etterpå)"));
    EXPECT_TRUE(log().contains("lag plass: vindu=(200,30 1000×860) trenger=314 utilgjengelig=false"));
    // Its bottom edge ends 12 pt above the keyboard; its top edge and width stay.
    EXPECT_EQ(windows.frameOf(editorWindow), QRectF(200, 30, 1000, 546));
    EXPECT_EQ(tracker->resizedWindows.at(editorPid), QSizeF(1000, 860));
    EXPECT_EQ(tracker->roomPlacement->windowAX, QRectF(200, 30, 1000, 546));
    for (const FakeWindowList::Request &r : windows.requests())
        EXPECT_EQ(r.size.width(), 1000);

    // Another application comes in front: the window grows back at once.
    front.activate(RunningApplication {300, "org.example.viewer", "Viewer"});
    settle();
    EXPECT_EQ(height(), 860);
    EXPECT_TRUE(tracker->resizedWindows.empty());
}

TEST_F(MakeRoomScenario, AKeysRoomDecisionReadsTheWindowInFrontOnce)
{
    // Every read of the window list is a round trip to the X server, and each key asks whether
    // room must be made: the window is named and its frame read in one go, whether the focused
    // field or the active window names it.
    for (const bool field : {true, false}) {
        SCOPED_TRACE(field ? "a focused field" : "no focused field");
        makeTracker();
        windows.remove(editorWindow);
        windows.addFront({ListedWindow {editorWindow, editorPid, QRectF(200, 100, 1000, 400)}});
        windows.setActive(editorWindow);
        if (field)
            focus(addField(QRectF(300, 300, 400, 24)));
        else
            ax.setFocused(editorPid, std::nullopt);
        front.front = RunningApplication {editorPid, "org.example.editor", "Editor"};
        tracker->start();
        settle(1);
        // The first key places the keyboard for the caret; the next one, on the same line,
        // only asks for room.
        tracker->updateCaretPosition();
        settle(1);
        windows.clearFrameReads();
        clearLog();
        tracker->updateCaretPosition();
        settle();
        EXPECT_EQ(decisions(), 1);
        EXPECT_EQ(windows.frameReads(), 1);
        tracker->stop();
    }
}

TEST_F(MakeRoomScenario, WindowsThatRefuseOrOnlyPartlyObeyAreMarkedAndNotPushedFurther)
{
    struct Case {
        const char *name;
        FakeWindowList::Resize resize;
        double minimumHeight;
        double endsAt;
        bool remembered; // kept to be given back
    };
    for (const Case c : {Case {"obeys", FakeWindowList::Resize::obeys, 0, 546, true},
             Case {"refuses", FakeWindowList::Resize::refuses, 0, 860, false},
             Case {"stops at 700", FakeWindowList::Resize::obeys, 700, 700, true},
             Case {"fails", FakeWindowList::Resize::fails, 0, 860, false}}) {
        SCOPED_TRACE(c.name);
        windows.remove(editorWindow);
        windows.clearRequests();
        tracker->stop();
        makeTracker();
        placeInTallWindow(c.resize, c.minimumHeight);
        EXPECT_EQ(height(), c.endsAt);
        EXPECT_EQ(tracker->resizedWindows.contains(editorPid), c.remembered);
        const bool cleared = c.endsAt == 546;
        EXPECT_EQ(tracker->unavailableRoomWindow.has_value(), !cleared);
        EXPECT_EQ(tracker->makeRoomOwnsBottom, cleared);
        if (!cleared) {
            // Recorded with the frame it ended at; the next placement no longer counts on it.
            EXPECT_EQ(tracker->unavailableRoomWindow->second,
                QRectF(200, 30, 1000, c.endsAt));
            const std::size_t before = windows.requests().size();
            tracker->makeRoomIfNeeded();
            settle();
            EXPECT_EQ(windows.requests().size(), before) << "no second try at the same window";
        }
    }
}

TEST_F(MakeRoomScenario, TenRequestsInOneTurnMakeOneDecision)
{
    placeInTallWindow();
    clearLog();
    for (int i = 0; i < 10; ++i)
        tracker->makeRoomIfNeeded();
    settle();
    EXPECT_EQ(decisions(), 1);
    EXPECT_TRUE(log().contains("lag plass: vindu=(200,30 1000×546) trenger=0 utilgjengelig=false"));
}

TEST_F(MakeRoomScenario, ARequestDuringAShrinkIsReplayedAfterIt)
{
    resizeClock.hold();
    const int sleeps = resizeClock.sleeps();
    windows.addFront({ListedWindow {editorWindow, editorPid, kTallWindowAX}});
    windows.setActive(editorWindow);
    focus(addField(kFieldAX));
    front.front = RunningApplication {editorPid, "org.example.editor", "Editor"};
    tracker->start();
    // The focus query answers and the decision starts the shrink, which waits before its first
    // frame. (The queues run by themselves; only the main queue is served here.)
    for (int i = 0; i < 5000 && resizeClock.sleeps() == sleeps; ++i) {
        harness.clock.runPending();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_GT(resizeClock.sleeps(), sleeps);
    EXPECT_EQ(tracker->resizeCoordination.activeCount, 1);
    clearLog();
    tracker->makeRoomIfNeeded();
    harness.clock.runPending();
    EXPECT_TRUE(tracker->makeRoomPending);
    EXPECT_EQ(decisions(), 0) << "nothing is decided while a window changes size";

    resizeClock.release();
    settle();
    EXPECT_EQ(tracker->resizeCoordination.activeCount, 0);
    EXPECT_FALSE(tracker->makeRoomPending);
    EXPECT_EQ(decisions(), 1) << "the request waited and ran once the shrink ended";
    EXPECT_EQ(height(), 546);
}

TEST_F(MakeRoomScenario, ASecondShrinkKeepsTheSizeFromBeforeTheFirst)
{
    placeInTallWindow();
    // The keyboard grows by 100 pt: the window must rise as much again.
    state->keyboardBodyRect = QRectF(0, 0, 724, 424);
    surface.setFrame(QRectF(surface.frame().topLeft(), QSizeF(724, 424)));
    tracker->makeRoomIfNeeded();
    settle();
    EXPECT_EQ(height(), 446);
    EXPECT_EQ(tracker->resizedWindows.at(editorPid), QSizeF(1000, 860));

    tracker->restoreAllRoom(false);
    settle();
    EXPECT_EQ(height(), 860) << "the first size comes back";
}

TEST_F(MakeRoomScenario, ARestorationThatFallsShortKeepsItsEntryBeyondEightPoints)
{
    struct Case {
        double shortBy;
        bool forgotten;
    };
    for (const Case c : {Case {6, true}, Case {9, false}}) {
        SCOPED_TRACE(c.shortBy);
        windows.remove(editorWindow);
        tracker->stop();
        makeTracker();
        placeInTallWindow(FakeWindowList::Resize::obeys, 0, 860 - c.shortBy);
        ASSERT_EQ(height(), 546);
        clearLog();
        tracker->restoreAllRoom(false);
        settle();
        EXPECT_EQ(height(), 860 - c.shortBy);
        EXPECT_EQ(tracker->resizedWindows.empty(), c.forgotten);
        EXPECT_EQ(log().contains(QStringLiteral("gjenoppretting traff ikke: %1 mot 860 – beholder "
                                                "original")
                                     .arg(860 - c.shortBy)),
            !c.forgotten);
    }
}

TEST_F(MakeRoomScenario, ReturnGivesTheRoomBackAtTheFadesTailAndAKeyBeforeThatKeepsItShrunk)
{
    placeInTallWindow();
    ASSERT_EQ(height(), 546);

    // Return dismisses the overlay: nothing moves until the fade-out reaches its tail.
    tracker->restoreRoomAfterDismissal();
    panel->fadeOutAndHide(0.26);
    harness.clock.advance(0.17);
    settle();
    EXPECT_EQ(height(), 546) << "not under a keyboard still showing";
    harness.clock.advance(0.02);
    settle();
    EXPECT_EQ(height(), 860);
    EXPECT_TRUE(tracker->resizedWindows.empty());

    // Shrunk again; this time a key comes before the tail.
    panel->fadeInAndShow(0.22, false);
    tracker->updateCaretPosition();
    settle(1);
    tracker->makeRoomIfNeeded();
    settle(1);
    ASSERT_EQ(height(), 546);
    tracker->restoreRoomAfterDismissal();
    panel->fadeOutAndHide(0.26);
    harness.clock.advance(0.1);
    tracker->updateCaretPosition();
    harness.clock.advance(0.5);
    settle();
    EXPECT_EQ(height(), 546);
    EXPECT_FALSE(tracker->roomRestoration.pending);
}

TEST_F(MakeRoomScenario, QuittingOrTheSessionEndingGivesEveryRememberedSizeBackBeforeItReturns)
{
    placeInTallWindow();
    ASSERT_EQ(height(), 546);
    tracker->stopForQuit();
    EXPECT_EQ(height(), 860) << "no settling needed: the write is made before quitting goes on";
    EXPECT_TRUE(tracker->resizedWindows.empty());

    // Released while running, the same.
    windows.remove(editorWindow);
    makeTracker();
    placeInTallWindow();
    ASSERT_EQ(height(), 546);
    tracker.reset();
    EXPECT_EQ(height(), 860);

    // At session end the same, and the tracker goes on: the next request shrinks again.
    windows.remove(editorWindow);
    makeTracker();
    placeInTallWindow();
    ASSERT_EQ(height(), 546);
    tracker->giveBackRoomNow();
    EXPECT_EQ(height(), 860);
    EXPECT_TRUE(tracker->isRunning);
    tracker->makeRoomIfNeeded();
    settle(1);
    EXPECT_EQ(height(), 546);
}

TEST(WindowHeightAnimation, WritesEaseToTheTargetAtTheFrameRateOrNotAtAll)
{
    struct Case {
        double from, to;
        int framesPerSecond;
        int writes; // instant writes
    };
    // 60 frames a second: every 16.7 ms up to 0.22 s; 144 is held to 120; 0 means 60.
    for (const Case c : {Case {500, 498, 60, 0}, Case {500, 497, 60, 14}, Case {860, 546, 0, 14},
             Case {860, 546, 144, 27}, Case {860, 546, 90, 20}}) {
        SCOPED_TRACE(QStringLiteral("%1→%2 at %3").arg(c.from).arg(c.to).arg(c.framesPerSecond)
                .toStdString());
        AnimationBench bench(c.from);
        bench.animate(c.from, c.to, c.framesPerSecond, [] { return true; });
        const auto requests = bench.windows.requests();
        const QStringList &lines = bench.lines;
        EXPECT_EQ(int(requests.size()), c.writes);
        EXPECT_EQ(lines.size(), c.writes ? 1 : 0) << "one statistics line when anything ran";
        if (requests.empty())
            continue;
        EXPECT_EQ(requests.back().size, QSizeF(400, c.to)) << "ends exactly at the target";
        for (std::size_t i = 1; i < requests.size(); ++i)
            EXPECT_LE(requests[i].size.height(), requests[i - 1].size.height()) << "eases down";
        EXPECT_TRUE(lines.front().startsWith(
            QStringLiteral("resize updates=%1 elapsed_ms=220").arg(c.writes)));
    }
}

TEST(WindowHeightAnimation, ACancelledOrFailingResizeStopsAtOnceAndStillReports)
{
    AnimationBench bench(860);
    const QStringList &lines = bench.lines;
    bench.animate(860, 546, 60, [] { return false; });
    EXPECT_TRUE(bench.windows.requests().empty());
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].startsWith("resize updates=0 "));

    bench.windows.change(1, [](auto &w) { w.resize = FakeWindowList::Resize::fails; });
    bench.animate(860, 546, 60, [] { return true; });
    EXPECT_EQ(bench.windows.requests().size(), 1u);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[1].startsWith("resize updates=1 "));
}

TEST(MakeRoomChecks, AKeyFindsNothingToDoWithoutAWakeWhileNothingTheCheckReadsChanged)
{
    for (const bool counts : {true, false}) {
        SCOPED_TRACE(counts ? "a window list that counts its changes" : "one that cannot tell");
        NothingToDoDesk desk(counts);
        ASSERT_EQ(desk.tracker->roomPlacement->pid, TrackerFixture::editorPid);
        ASSERT_GE(desk.decisions(), 1) << "the first check is decided";
        ASSERT_TRUE(desk.log().contains(
            QStringLiteral("lag plass: vindu=(200,30 1000×450) trenger=-96 utilgjengelig=false")));
        desk.clearLog();
        desk.windows.clearFrameReads();
        desk.ax.clearReads();
        const std::size_t waiting = desk.harness.clock.pendingCount();

        desk.tracker->makeRoomIfNeeded();
        // No zero-delay wake, no hop to the resize queue, nothing posted back, nothing read.
        EXPECT_EQ(desk.tracker->makeRoomWork.isPending(), !counts);
        EXPECT_EQ(desk.harness.clock.pendingCount(), waiting + (counts ? 0 : 1));
        desk.settle();
        EXPECT_EQ(desk.decisions(), counts ? 0 : 1);
        EXPECT_EQ(desk.windows.frameReads(), counts ? 0 : 1);
        EXPECT_EQ(desk.ax.readCount("frame"), counts ? 0 : 1);

        // Keys: the same; the caret is still read for each.
        desk.clearLog();
        desk.ax.clearReads();
        for (int i = 0; i < 3; ++i)
            desk.key();
        EXPECT_EQ(desk.decisions(), counts ? 0 : 3);
        EXPECT_EQ(desk.ax.readCount("selection"), 3);
    }
}

TEST(MakeRoomChecks, AnyChangeOfWhatTheCheckReadsMakesTheNextKeyDecideAfresh)
{
    using Desk = NothingToDoDesk;
    struct Case {
        const char *name;
        std::function<void(Desk &)> change;
    };
    const std::vector<Case> cases {
        {"the window moves",
            [](Desk &d) {
                d.windows.change(
                    Desk::editorWindow, [](auto &w) { w.listed.frameAX.translate(0, 40); });
            }},
        {"another window comes in front",
            [](Desk &d) {
                d.windows.addFront({ListedWindow {7, 300, QRectF(0, 500, 600, 300)}});
            }},
        {"the keyboard moves",
            [](Desk &d) {
                d.panel->performAutomaticMove(d.surface.frame().topLeft() + QPointF(0, 30), true);
            }},
        {"a new field where the keyboard stays",
            [](Desk &d) {
                // The keyboard stays parked; the field it keeps clear is another.
                d.focus(d.addField(QRectF(250, 100, 700, 300)));
                d.ax.report(Desk::editorPid);
                d.settle(1);
            }},
        {"the bar at the screen's top grows",
            [](Desk &d) {
                d.windows.setScreens(
                    {ScreenInfo {QRectF(0, 0, 1440, 900), QRectF(0, 45, 1440, 795), 60}});
            }},
        {"the keyboard may no longer cover the dock",
            [](Desk &d) { d.state->placementSettings().useDockArea = false; }},
        {"the keyboard grows",
            [](Desk &d) {
                d.state->keyboardBodyRect = QRectF(0, 0, 724, 384);
                d.surface.setFrame(QRectF(d.surface.frame().topLeft(), QSizeF(724, 384)));
            }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Desk desk(true);
        desk.key();
        desk.clearLog();
        desk.key();
        ASSERT_EQ(desk.decisions(), 0) << "nothing changed yet";
        const QRectF before = desk.surface.frame();
        desk.clearLog();
        c.change(desk);
        desk.key();
        EXPECT_EQ(desk.decisions(), 1) << desk.log().join('\n').toStdString();
        if (QString(c.name).startsWith("a new field")) {
            EXPECT_EQ(desk.surface.frame(), before);
        }
        desk.clearLog();
        desk.key();
        EXPECT_EQ(desk.decisions(), 0) << "and the next key rests on that decision";
    }
}
