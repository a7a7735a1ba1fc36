// The keyboard slot hosts the renderer's keyboard of the current display mode.

#include "ui/overlay/DisplayModeHost.h"
#include "model/hands/HomeRowCoach.h"
#include "model/overlay/AppStateOverlayLinks.h"
#include "model/overlay/OverlayContentLayout.h"
#include "model/overlay/OverlaySettings.h"
#include "model/renderer/KeyboardLayout.h"
#include "model/renderer/KeyboardLookSettings.h"
#include "platform/fake/FakePanelWindowSystem.h"
#include "platform/ports/MemorySettingsStore.h"
#include "support/PaintLog.h"
#include "ui/hands/HandRigWidget.h"
#include "ui/hands/HandsOverlayWidget.h"
#include "ui/hands/HomeRowCoachLayerWidget.h"
#include "ui/kit/FrameClock.h"
#include "ui/overlay/OverlayContentView.h"
#include "ui/overlay/OverlayWindow.h"
#include "ui/renderer/DisplayModeWidgets.h"
#include "ui/renderer/MacKeyboardWidget.h"
#include "unit/app/AppStateHarness.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cmath>
#include <functional>

#include <gtest/gtest.h>

using namespace fingora;

TEST(DisplayModeHost, ShowsTheKeyboardOfTheCurrentMode)
{
    fingora::testing::AppStateHarness harness;
    auto state = harness.launched();
    state->overlaySettings().currentMode = DisplayMode::colorsOnly;
    FakePanelWindowSystem windows;
    OverlayWindow window(overlayStateLinks(*state), harness.clock, windows);
    auto *host = new DisplayModeHost(*state, harness.layout, harness.clock);
    window.contentView()->setKeyboardView(host);
    window.makeKeyAndOrderFront();
    window.contentView()->evaluate();

    EXPECT_EQ(host->current(), host->modes());
    EXPECT_EQ(host->modes()->mode(), DisplayMode::colorsOnly);
    const QSize keyboard = host->modes()->sizeHint();
    ASSERT_FALSE(keyboard.isEmpty());
    EXPECT_EQ(window.contentView()->keyboardStack()->size(), keyboard);

    state->overlaySettings().currentMode = DisplayMode::fingersOnly;
    QApplication::processEvents();
    EXPECT_EQ(host->modes()->mode(), DisplayMode::fingersOnly);

    // The hands mode: its keyboard with the hands over it, reaching below the keyboard.
    state->overlaySettings().currentMode = DisplayMode::handsOverlay;
    QApplication::processEvents();
    EXPECT_EQ(host->modes()->mode(), DisplayMode::handsOverlay);
    ASSERT_NE(host->modes()->keyboard(), nullptr);
    EXPECT_GT(host->modes()->sizeHint().height(), host->modes()->keyboard()->sizeHint().height());
    // The new size reaches the root view's layout a few turns later.
    for (int turn = 0; turn < 5; ++turn)
        QApplication::processEvents();
    EXPECT_EQ(window.contentView()->keyboardStack()->size(), host->current()->sizeHint());
}

// While the settings panel is open the key statistics step aside for the keyboard: the panel
// beside the tall statistics card was squashed. They come back when it closes.
TEST(DisplayModeHost, TheStatisticsGiveWayToTheKeyboardWhileTheSettingsAreOpen)
{
    fingora::testing::AppStateHarness harness;
    auto state = harness.launched();
    state->overlaySettings().currentMode = DisplayMode::statisticsHeatmap;
    FakePanelWindowSystem windows;
    OverlayWindow window(overlayStateLinks(*state), harness.clock, windows);
    auto *host = new DisplayModeHost(*state, harness.layout, harness.clock);
    window.contentView()->setKeyboardView(host);
    window.makeKeyAndOrderFront();
    QApplication::processEvents();
    ASSERT_EQ(host->modes()->mode(), DisplayMode::statisticsHeatmap);
    const int statisticsHeight = host->sizeHint().height();

    state->showSettingsPanel = true;
    QApplication::processEvents();
    EXPECT_EQ(host->modes()->mode(), DisplayMode::handsOverlay);
    EXPECT_LT(host->sizeHint().height(), statisticsHeight);
    EXPECT_EQ(state->overlaySettings().currentMode(), DisplayMode::statisticsHeatmap)
        << "the choice stays";

    state->showSettingsPanel = false;
    QApplication::processEvents();
    EXPECT_EQ(host->modes()->mode(), DisplayMode::statisticsHeatmap);
}

TEST(DisplayModeHost, StartUpFadeEasesToTheSavedOpacityLaterChangesAreImmediate)
{
    fingora::testing::AppStateHarness harness({{QStringLiteral("overlayOpacity"), 0.5}});
    double now = 100;
    FrameClock::shared().setTimeSource([&now] { return now; });
    auto state = harness.launched();
    DisplayModeHost host(*state, harness.layout, harness.clock);
    EXPECT_EQ(host.shownOpacity(), 1.0) << "fully opaque for a moment after launch";

    harness.clock.advance(2.0);
    QApplication::processEvents();
    now += 0.4;
    FrameClock::shared().advanceFrame();
    EXPECT_GT(host.shownOpacity(), 0.5);
    EXPECT_LT(host.shownOpacity(), 1.0);
    now += 0.5;
    FrameClock::shared().advanceFrame();
    EXPECT_EQ(host.shownOpacity(), 0.5);

    state->overlaySettings().overlayOpacity = 0.7;
    QApplication::processEvents();
    EXPECT_EQ(host.shownOpacity(), 0.7);
    FrameClock::shared().setTimeSource(nullptr);
}

namespace {

// Lets queued layout requests, the coalesced resize and repaints run.
void settle(VirtualScheduler &clock)
{
    for (int turn = 0; turn < 6; ++turn) {
        QApplication::processEvents();
        clock.advance(0.03);
    }
    QApplication::processEvents();
}

// The keyboard slot of a shown overlay, laid out.
DisplayModeHost *hostIn(
    OverlayWindow &window, AppState &state, fingora::testing::AppStateHarness &harness)
{
    auto *host = new DisplayModeHost(state, harness.layout, harness.clock);
    window.contentView()->setKeyboardView(host);
    window.makeKeyAndOrderFront();
    settle(harness.clock);
    return host;
}

} // namespace

TEST(DisplayModeHost, PanelFollowsTheKeyboardAsRowsAndModesChange)
{
    fingora::testing::AppStateHarness harness;
    auto state = harness.launched();
    state->overlaySettings().currentMode = DisplayMode::colorsOnly;
    state->overlaySettings().showNumberRow = false;
    state->overlaySettings().showFunctionRow = false;
    FakePanelWindowSystem windows;
    OverlayWindow window(overlayStateLinks(*state), harness.clock, windows);
    DisplayModeHost *host = hostIn(window, *state, harness);
    const QRectF small = window.panel().frame();
    ASSERT_EQ(window.size(), window.contentView()->sizeHint());

    struct Case {
        const char *what;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"number and function rows",
            [&] {
                state->overlaySettings().showNumberRow = true;
                state->overlaySettings().showFunctionRow = true;
            }},
        {"space row", [&] { state->overlaySettings().showSpaceRow = true; }},
        {"heatmap", [&] { state->overlaySettings().currentMode = DisplayMode::statisticsHeatmap; }},
        {"back to the plain keyboard",
            [&] {
                state->overlaySettings().currentMode = DisplayMode::colorsOnly;
                state->overlaySettings().showNumberRow = false;
                state->overlaySettings().showFunctionRow = false;
                state->overlaySettings().showSpaceRow = false;
            }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        settle(harness.clock);
        // The whole keyboard shows: the window has the root view's size, the stack the keyboard's.
        EXPECT_EQ(window.size(), window.contentView()->sizeHint());
        EXPECT_EQ(window.contentView()->keyboardStack()->size(), host->sizeHint());
        // Resized about its bottom centre.
        const QRectF frame = window.panel().frame();
        EXPECT_NEAR(frame.center().x(), small.center().x(), 1.0);
        EXPECT_DOUBLE_EQ(frame.y(), small.y());
    }
    EXPECT_EQ(window.panel().frame().size(), small.size());
}

TEST(DisplayModeHost, TheSizeSettingAndCompactionScaleTheHandsKeyboardAndThePanelFollows)
{
    fingora::testing::AppStateHarness harness;
    auto state = harness.launched();
    state->overlaySettings().currentMode = DisplayMode::handsOverlay;
    state->overlaySettings().overlayScale = 1.0;
    MemorySettingsStore coachStore;
    HomeRowCoach coach(coachStore, harness.clock);
    HomeRowCoach::install(&coach);
    FakePanelWindowSystem windows;
    OverlayWindow window(overlayStateLinks(*state), harness.clock, windows);
    DisplayModeHost *host = hostIn(window, *state, harness);
    HandsOverlayWidget *hands = host->modes()->hands();
    const QSizeF atOne = hands->keyboardRect().size();
    ASSERT_FALSE(atOne.isEmpty());

    struct Case {
        double size;
        double compact;
    };
    // (Sizes the 800-point-wide test screen holds: a larger one is drawn at the largest it holds.)
    for (const Case c : {Case {0.6, 1.0}, Case {1.05, 1.0}, Case {1.0, 0.5}, Case {0.85, 0.8}}) {
        SCOPED_TRACE(::testing::Message() << "size " << c.size << " compact " << c.compact);
        state->overlaySettings().overlayScale = c.size;
        state->compactScale = c.compact;
        settle(harness.clock);
        const double s = c.size * c.compact;
        // Keys, hands and the coach's marks share the one scale.
        EXPECT_NEAR(hands->keyboardRect().width(), atOne.width() * s, 2.0);
        EXPECT_NEAR(hands->keyboardRect().height(), atOne.height() * s, 2.0);
        EXPECT_DOUBLE_EQ(hands->hands()->rig().kbScale, s);
        const KeyboardLayout layout = KeyboardLayout::of(hands->keyboard()->view());
        const PlacedKey *f = layout.find(QStringLiteral("F"));
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(hands->coachLayer()->layer().keyRect(QStringLiteral("F")), f->frame);
        // The room below for the hands grows with it.
        EXPECT_NEAR(hands->sizeHint().height() - hands->keyboardRect().height(), 34 * s, 1.0);
        // The panel takes the new size.
        EXPECT_EQ(window.size(), window.contentView()->sizeHint());
        EXPECT_EQ(window.contentView()->keyboardStack()->size(), host->sizeHint());
    }
    HomeRowCoach::install(nullptr);
}

// A pressed key's first frame goes out from within the key's own handling: painted, around that
// key alone, before the event loop runs again (where the hands, the coach and the rest wait).
TEST(DisplayModeHost, AKeyTakesTheSettingsReadLastAndASettingIsReadAgain)
{
    // Every key changes the live keys alone: the input read whole last time is kept with its
    // keys replaced. A setting's change reads it whole again, and the keys after it keep that.
    fingora::testing::AppStateHarness harness;
    auto state = harness.launched();
    state->overlaySettings().currentMode = DisplayMode::colorsOnly;
    state->keyboardLookSettings().keyboardTheme = KeyboardTheme::dark;
    DisplayModeHost host(*state, harness.layout, harness.clock);
    QApplication::processEvents();
    MacKeyboardWidget *keyboard = host.modes()->keyboard();
    ASSERT_NE(keyboard, nullptr);
    const int read = host.inputsRead();
    const auto press = [&](int code, const char *text) {
        state->live.lastKeyEvent = KeyEvent::make(code, QString::fromLatin1(text), {}, harness.clock.now());
        state->live.showFeedback = true;
        QApplication::processEvents();
        return keyboard->view().highlightedKey;
    };
    const auto g = press(5, "g");
    ASSERT_TRUE(g.has_value()) << "the key is shown";
    EXPECT_EQ(host.inputsRead(), read) << "a key read the settings again";

    state->keyboardLookSettings().keyboardTheme = KeyboardTheme::light;
    QApplication::processEvents();
    EXPECT_EQ(host.inputsRead(), read + 1);
    EXPECT_EQ(keyboard->view().keyboardTheme, KeyboardTheme::light);

    const auto h = press(4, "h");
    EXPECT_NE(h, g);
    EXPECT_EQ(host.inputsRead(), read + 1);
    EXPECT_EQ(keyboard->view().keyboardTheme, KeyboardTheme::light) << "a key brought back a stale setting";
}

TEST(DisplayModeHost, ShowNowPaintsTheLitKeyAloneBeforeTheEventLoopRuns)
{
    fingora::testing::AppStateHarness harness;
    auto state = harness.launched();
    state->overlaySettings().currentMode = DisplayMode::handsOverlay;
    FakePanelWindowSystem windows;
    OverlayWindow window(overlayStateLinks(*state), harness.clock, windows);
    DisplayModeHost *host = hostIn(window, *state, harness);
    MacKeyboardWidget *keyboard = host->modes()->keyboard();
    ASSERT_NE(keyboard, nullptr);
    ASSERT_TRUE(keyboard->isVisible());
    QRectF g;
    for (const KeyboardScene::Key &k : keyboard->scene().keys) {
        if (k.placed.key.normalizedKey == QLatin1String("G"))
            g = k.placed.frame;
    }
    ASSERT_FALSE(g.isEmpty());
    // Typing slowly: whatever the overlay's showing set moving has come to rest (on a slow
    // machine it may still be under way here), so the key's paint has no frame to join.
    QElapsedTimer resting;
    resting.start();
    while (FrameClock::shared().isRunning() && resting.elapsed() < 10000)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    ASSERT_FALSE(FrameClock::shared().isRunning());

    fingora::testing::PaintLog log;
    keyboard->installEventFilter(&log);
    state->live.lastKeyEvent = KeyEvent::make(5, QStringLiteral("g"), {}, harness.clock.now());
    state->live.showFeedback = true;
    EXPECT_TRUE(log.regions.isEmpty()) << "nothing paints while the change waits for a turn";

    // Whatever the host would have done on a later turn, it has done: no turn is left waiting.
    struct TurnsLeft : QObject {
        QObject *host;
        int count = 0;
        explicit TurnsLeft(QObject *h) : host(h) { }
        bool eventFilter(QObject *receiver, QEvent *event) override
        {
            const bool mine = receiver == host || (receiver && receiver->parent() == host);
            if (mine
                && (event->type() == QEvent::MetaCall || event->type() == QEvent::Timer
                    || event->type() == QEvent::LayoutRequest))
                ++count;
            return false;
        }
    } turns(host);
    host->showNow();
    keyboard->removeEventFilter(&log);
    qApp->installEventFilter(&turns);
    for (int turn = 0; turn < 3; ++turn)
        QApplication::processEvents();
    qApp->removeEventFilter(&turns);
    EXPECT_EQ(turns.count, 0);
    ASSERT_EQ(log.regions.size(), 1);
    const QRegion painted = log.regions.front();
    // The hands mode's keyboard lies at the top of its widget, which reaches below it for the
    // hands.
    const QSizeF margin = (QSizeF(keyboard->size()) - keyboard->scene().layout.size) / 2;
    const QPointF origin(std::floor(margin.width()), 0);
    EXPECT_TRUE(painted.contains((g.center() + origin).toPoint()));
    const QRect bounds = painted.boundingRect();
    EXPECT_LE(qint64(bounds.width()) * bounds.height(),
        qint64(keyboard->width()) * keyboard->height() / 8)
        << "only around the key, not the whole keyboard";
}

// Typing fast, a key comes while the last one still moves: its first paint is the next frame,
// brought forward, with the moving key's step in it, rather than a paint of its own beside the
// frames. Slow typing, with nothing moving, still paints the key alone (above).
TEST(DisplayModeHost, AKeyWhileAnotherStillMovesIsPaintedInTheNextFrameBroughtForward)
{
    double now = 10;
    FrameClock::shared().setTimeSource([&now] { return now; });
    fingora::testing::AppStateHarness harness;
    auto state = harness.launched();
    state->overlaySettings().currentMode = DisplayMode::handsOverlay;
    FakePanelWindowSystem windows;
    OverlayWindow window(overlayStateLinks(*state), harness.clock, windows);
    DisplayModeHost *host = hostIn(window, *state, harness);
    MacKeyboardWidget *keyboard = host->modes()->keyboard();
    ASSERT_NE(keyboard, nullptr);
    // The hands mode's keyboard lies at the top of its widget, which reaches below it for the
    // hands.
    const QSizeF margin = (QSizeF(keyboard->size()) - keyboard->scene().layout.size) / 2;
    const QPointF origin(std::floor(margin.width()), 0);
    const auto centre = [&](const QString &name) {
        for (const KeyboardScene::Key &k : keyboard->scene().keys) {
            if (k.placed.key.normalizedKey == name)
                return (k.placed.frame.center() + origin).toPoint();
        }
        return QPoint(-1, -1);
    };

    state->live.lastKeyEvent = KeyEvent::make(5, QStringLiteral("g"), {}, harness.clock.now());
    state->live.showFeedback = true;
    host->showNow();
    ASSERT_TRUE(FrameClock::shared().isRunning()) << "the G key moves";

    // 40 ms on, G is still on its way when H comes (no frame ran in between).
    now += 0.04;
    fingora::testing::PaintLog log;
    keyboard->installEventFilter(&log);
    state->live.lastKeyEvent = KeyEvent::make(4, QStringLiteral("h"), {}, harness.clock.now());
    host->showNow();
    keyboard->removeEventFilter(&log);
    ASSERT_EQ(log.regions.size(), 1) << "one paint for the key and the frame";
    EXPECT_TRUE(log.regions.front().contains(centre(QStringLiteral("H"))));
    EXPECT_TRUE(log.regions.front().contains(centre(QStringLiteral("G"))))
        << "G's step went out with H's first paint";
    EXPECT_DOUBLE_EQ(FrameClock::shared().lastFrameTime(), now);
    FrameClock::shared().setTimeSource(nullptr);
}
