// The built program on a desktop session with a window manager, a compositor and a tray host
// on the session bus: keys typed into an application light on the floating keyboard and go out
// again, in hide-on-hover mode clicks on the keyboard reach the application underneath (and
// otherwise the keyboard takes them), the grip moves the overlay for good, the tray item offers
// the menu, and SIGTERM, like the loss of the display, leaves the settings and the day's
// statistics in the store.

#include "LadderKeys.h"
#include "OverlayOnScreen.h"
#include "TourPutAway.h"
#include "TrayHost.h"
#include "support/XProbe.h"
#include "runtime/VirtualScheduler.h"
#include "model/practice/PracticeEngine.h"
#include "model/practice/PracticeStats.h"
#include "model/renderer/Color.h"
#include "platform/ports/MemorySettingsStore.h"
#include "platform/linux/evdev/EvdevKeyCodes.h"
#include "platform/linux/xdg/JsonFileSettingsStore.h"
#include "support/HelperProcess.h"
#include "support/Spin.h"
#include "support/XTestKeyboard.h"
#include "support/XvfbSession.h"

#include <QCoreApplication>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <functional>

#include <linux/input-event-codes.h>

#include <cstdlib>
#include <memory>
#include <optional>

using namespace fingora;

namespace program_on_x_test {

namespace {

constexpr int kWaitMs = kStateWaitMs;
constexpr int kKeyF = 33;
constexpr int kKeyJ = 36;
const QColor kHighlight(255, 0, 255);

// The middle of the magenta glow on the pressing fingertip of the drawn hands; none without it.
std::optional<QPointF> glowCentre(const QImage &image)
{
    QPointF sum;
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qRed(row[x]) > 170 && qBlue(row[x]) > 170 && qGreen(row[x]) < 60) {
                sum += QPointF(x, y);
                ++count;
            }
        }
    }
    if (count < 20)
        return std::nullopt;
    return sum / count;
}

class ProgramOnX : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!XvfbSession::isAvailable() || QStandardPaths::findExecutable("xcompmgr").isEmpty()
            || QStandardPaths::findExecutable("xdotool").isEmpty()
            || QStandardPaths::findExecutable("gdbus").isEmpty())
            GTEST_SKIP() << "Xvfb, xcompmgr, xdotool or gdbus is not installed";
        session = std::make_unique<XvfbSession>(XvfbSessionOptions {
            .windowManager = true, .compositor = true, .accessibilityBus = accessibilityBus});
        ASSERT_TRUE(session->isRunning()) << session->errorString().toStdString();
        probe = std::make_unique<XProbe>(session->display());
        keyboard = std::make_unique<XTestKeyboard>(session->display());

        tray = std::make_unique<TrayHost>();
        ASSERT_TRUE(tray->listen(*session));

        storePlainHighlight();
        putTourAway();
    }

    void TearDown() override
    {
        program.reset();
        app.reset();
        tray.reset();
    }

    void startProgram() { program = startFingora(*session); }

    // The overlay window's place on the screen, once it shows.
    QRect overlayArea() { return overlayWindowFrame(*session, kWaitMs); }

    // Sets one stored setting before the program starts.
    static void store(const QString &key, const QVariant &value)
    {
        JsonFileSettingsStore settings(JsonFileSettingsStore::defaultPath());
        settings.setObject(key, value);
        settings.flush();
    }

    // Moves the pointer as a mouse does: through the server's test device, which reports raw
    // motion (a warp reports none).
    void pointerTo(QPoint p) { keyboard->movePointer(p.x(), p.y()); }
    // The overlay's place once it is drawn and its size has settled.
    QRect stableOverlayArea() { return drawnOverlayFrame(*session, *probe, kWaitMs); }

    // Waits until the overlay is drawn over `area` and holds still, and returns the picture.
    QImage settled(const QRect &area)
    {
        const auto drawn = [](const QImage &image) {
            return !image.isNull() && image.pixel(image.width() / 2, image.height() / 2)
                != image.pixel(0, 0);
        };
        QImage last = probe->image(area);
        spinUntil(
            [&] {
                serveEvents(250);
                QImage now = probe->image(area);
                const bool still = drawn(now) && sameColours(now, last);
                last = std::move(now);
                return still;
            },
            kWaitMs);
        return last;
    }

    // Waits until the picture over `area` differs from `before` and then holds still, and returns
    // it (the last picture when it never changes): what a click or key brings is waited for, where
    // a slow program can leave the old picture still for a while.
    QImage settledAfter(const QRect &area, const QImage &before)
    {
        spinUntil(
            [&] {
                serveEvents(100);
                return !sameColours(probe->image(area), before);
            },
            kWaitMs);
        return settled(area);
    }

    // Holds a key until its face shows the highlight at rest, lets it go and waits until that face
    // shows none; the lit area, relative to `area`. (Other parts of the overlay, such as the typed
    // text, may change meanwhile.)
    QRect typeAndWatch(int key, const QRect &area, const QImage &before)
    {
        QRect lit;
        keyboard->press(key);
        spinUntil([&] { return !(lit = highlightedArea(probe->image(area))).isEmpty(); }, kWaitMs);
        // The face sinks and takes its colour along a spring: the lit area is the one it comes
        // to rest on.
        spinUntil(
            [&] {
                serveEvents(150);
                const QRect now = highlightedArea(probe->image(area));
                return std::exchange(lit, now) == now;
            },
            kWaitMs);
        keyboard->release(key);
        if (lit.isEmpty())
            return lit;
        // The picture before may have been caught mid-fade by a starved program, so it is no
        // measure of the face at rest.
        const QRect face = lit.adjusted(-2, -2, 2, 2).intersected(before.rect());
        EXPECT_TRUE(spinUntil(
            [&] { return highlightedArea(probe->image(area).copy(face)).isEmpty(); }, kWaitMs))
            << "the key goes out again";
        return lit;
    }

    QStringList trayMenuLabels(const QString &item) { return tray->menuLabels(item); }
    bool clickTrayEntry(const QString &item, const QString &label) { return tray->click(item, label); }

    // Clicks `at` in the practice hub where it is now: it docks above the overlay a moment
    // after it opens (later on a loaded machine), and it follows the overlay.
    bool clickInHub(QRect &hub, QPoint at)
    {
        hub = windowArea(QStringLiteral("Fingora Practice"));
        return clickAt(hub.topLeft() + at);
    }

    // The place of the visible window named `name` on the screen, once it shows.
    QRect windowArea(const QString &name)
    {
        QRect found;
        spinUntil(
            [&] {
                const auto ids = session->run("xdotool",
                    {"search", "--onlyvisible", "--name", QStringLiteral("^%1$").arg(name)});
                const QString id = QString::fromUtf8(ids.standardOutput).section('\n', 0, 0);
                if (id.isEmpty())
                    return false;
                const auto shell = session->run("xdotool", {"getwindowgeometry", "--shell", id});
                QMap<QString, int> g;
                for (const QString &line : QString::fromUtf8(shell.standardOutput).split('\n'))
                    g.insert(line.section('=', 0, 0), line.section('=', 1).toInt());
                found = QRect(g.value("X"), g.value("Y"), g.value("WIDTH"), g.value("HEIGHT"));
                return found.width() > 0;
            },
            kWaitMs);
        return found;
    }

    bool clickAt(QPoint at)
    {
        return session
                   ->run("xdotool", {"mousemove", QString::number(at.x()),
                                        QString::number(at.y()), "click", "1"})
                   .exitCode
            == 0;
    }

    // Sessions with the accessibility bus grant both permissions.
    bool accessibilityBus = false;
    std::unique_ptr<XvfbSession> session;
    std::unique_ptr<XProbe> probe;
    std::unique_ptr<XTestKeyboard> keyboard;
    std::unique_ptr<TrayHost> tray;
    std::unique_ptr<HelperProcess> app;
    std::unique_ptr<HelperProcess> program;
};

} // namespace

TEST_F(ProgramOnX, TypedKeysLightAndGoOutClicksPassAndTheTrayOffersItsMenu)
{
    // Clicks fall through the keyboard only in hide-on-hover mode.
    store(QStringLiteral("hideKeyboardOnHover"), true);
    app = std::make_unique<HelperProcess>(
        *session, FINGORA_CLICK_RECORDER, QStringList {"0", "0", "1280", "800"});
    ASSERT_TRUE(app->waitFor("ready"));
    ASSERT_TRUE(app->waitFor("active 1"));
    startProgram();

    const QRect area = overlayArea();
    ASSERT_FALSE(area.isEmpty()) << "the overlay shows";
    const QImage resting = settled(area);
    ASSERT_FALSE(resting.isNull());
    ASSERT_TRUE(highlightedArea(resting).isEmpty());

    // Typed into the application, each key lights its own face: F on the left hand's side of
    // the keyboard, J to its right.
    const QRect f = typeAndWatch(kKeyF, area, resting);
    ASSERT_FALSE(f.isEmpty()) << "F lights in the highlight colour";
    EXPECT_TRUE(app->waitFor("key f"));
    const QRect j = typeAndWatch(kKeyJ, area, resting);
    ASSERT_FALSE(j.isEmpty()) << "J lights in the highlight colour";
    EXPECT_TRUE(app->waitFor("key j"));
    EXPECT_LT(f.width(), area.width() / 8) << "one key, not a row";
    EXPECT_GT(j.center().x(), f.center().x() + 2 * f.width());
    EXPECT_NEAR(j.center().y(), f.center().y(), f.height() / 2.0) << "both on the home row";
    // The keys' frames went to the X server as image requests: with no memory shared between
    // the two, no frame waits a round trip for the server to have read the last one.
    EXPECT_EQ(probe->resourcesOf(program->process().processId(), "ShmSeg"), std::optional(0));

    // A click on the keyboard reaches the application underneath.
    const QPoint onKey = area.topLeft() + f.center();
    ASSERT_EQ(session
                  ->run("xdotool", {"mousemove", QString::number(onKey.x()),
                                       QString::number(onKey.y()), "click", "1"})
                  .exitCode,
        0);
    EXPECT_TRUE(app->waitFor(QStringLiteral("click %1 %2").arg(onKey.x()).arg(onKey.y())));

    // The tray item registered with the host and carries the menu.
    ASSERT_TRUE(spinUntil([&] { return !tray->watcher.registered.isEmpty(); }, kWaitMs));
    const QStringList labels = trayMenuLabels(tray->watcher.registered.constFirst());
    qsizetype at = -1;
    for (const char *entry : {"Show or Hide Keyboard", "Speed Counter", "Arcade", "Sushi Typing",
             "Snooze", "Settings", "Replay Tour", "Check for Updates", "Quit Fingora"}) {
        qsizetype next = at + 1;
        while (next < labels.size() && !labels[next].startsWith(QLatin1String(entry)))
            ++next;
        if (next == labels.size())
            next = -1;
        EXPECT_GT(next, at) << entry << " in " << labels.join(" | ").toStdString();
        at = std::max(at, next);
    }

    // SIGTERM runs the quit order: settings and the day's statistics are in the store.
    program->process().terminate();
    ASSERT_TRUE(program->process().waitForFinished(kWaitMs));
    EXPECT_EQ(program->process().exitCode(), 0);
    JsonFileSettingsStore saved(JsonFileSettingsStore::defaultPath());
    EXPECT_EQ(saved.integerValue(QStringLiteral("totalKeyPresses")), 2);
    EXPECT_EQ(saved.integerValue(QStringLiteral("keyHighlightMode")), 2);
    EXPECT_TRUE(saved.boolValue(QStringLiteral("overlayVisible")).value_or(false));
    EXPECT_TRUE(saved.exists(QStringLiteral("keyStatistics")));
}

// Where the chooser's and the map's buttons are on the hub panel, as its layout places them.
constexpr QPoint kLadderRow {280, 213};
constexpr QPoint kContinueButton {478, 534};
constexpr QPoint kCloseButton {526, 33};

// Both permissions granted: no permission banner above the keyboard, whose top is then the
// window's.
class ProgramOnXGranted : public ProgramOnX {
protected:
    ProgramOnXGranted() { accessibilityBus = true; }
};

using fingora::testing::evdevFor;
using fingora::testing::firstLadderLine;

// With the permissions granted no banner takes height above the keyboard, so the hub has room
// for its full size above it.
TEST_F(ProgramOnXGranted, PracticeHubCapturesTheLadderAndGivesTheKeyboardBack)
{
    app = std::make_unique<HelperProcess>(
        *session, FINGORA_CLICK_RECORDER, QStringList {"0", "0", "1280", "800"});
    ASSERT_TRUE(app->waitFor("ready"));
    ASSERT_TRUE(app->waitFor("active 1"));
    startProgram();
    ASSERT_FALSE(overlayArea().isEmpty()) << "the overlay shows";

    // The tray's practice entry opens the hub on its chooser.
    ASSERT_TRUE(spinUntil([&] { return !tray->watcher.registered.isEmpty(); }, kWaitMs));
    ASSERT_TRUE(clickTrayEntry(tray->watcher.registered.constFirst(), QStringLiteral("Practice")));
    QRect hub = windowArea(QStringLiteral("Fingora Practice"));
    ASSERT_EQ(hub.size(), QSize(560, 576)) << "the hub shows at its size";
    // It docks above the overlay a moment after it opens.
    serveEvents(500);
    hub = windowArea(QStringLiteral("Fingora Practice"));
    const QImage chooser = settled(hub);

    // The ladder row, then continue: the session of the first stage.
    ASSERT_TRUE(clickInHub(hub, kLadderRow));
    const QImage map = settledAfter(hub, chooser);
    EXPECT_FALSE(sameColours(map, chooser)) << "the map replaced the chooser";
    ASSERT_TRUE(clickInHub(hub, kContinueButton));
    const QImage session0 = settledAfter(hub, map);
    EXPECT_FALSE(sameColours(session0, map)) << "the session replaced the map";

    // Typing the first line goes to the exercise, not to the application below.
    const QStringList line = firstLadderLine();
    ASSERT_FALSE(line.isEmpty());
    for (int i = 0; i < line.size(); ++i) {
        const int key = evdevFor(line[i]);
        ASSERT_GE(key, 0) << line[i].toStdString();
        keyboard->tap(key);
        serveEvents(60);
    }
    const QImage afterLine = settledAfter(hub, session0);
    EXPECT_FALSE(sameColours(afterLine, session0)) << "the session moved on";

    // Escape leaves the session for the map, Escape again the ladder for the chooser.
    // (The header's best speed has moved on with the finished line; the stage chips have not.)
    const QRect stages(0, 110, 560, 140);
    keyboard->tap(KEY_ESC);
    spinUntil(
        [&] {
            serveEvents(100);
            return sameColours(probe->image(hub).copy(stages), map.copy(stages));
        },
        kWaitMs);
    const QImage mapAgain = settled(hub);
    EXPECT_TRUE(sameColours(mapAgain.copy(stages), map.copy(stages)))
        << "the map's stages are back";
    keyboard->tap(KEY_ESC);
    settledAfter(hub, mapAgain);
    ASSERT_TRUE(clickInHub(hub, kCloseButton));
    EXPECT_TRUE(spinUntil(
        [&] {
            return session->run("xdotool", {"search", "--onlyvisible", "--name",
                                                "^Fingora Practice$"})
                .standardOutput.trimmed()
                .isEmpty();
        },
        kWaitMs))
        << "the hub closed";

    // The keyboard is free again: keys reach the application, and none typed in the hub did.
    for (const QString &seen : app->lines())
        EXPECT_FALSE(seen.startsWith(QLatin1String("key "))) << seen.toStdString();
    keyboard->tap(KEY_F);
    EXPECT_TRUE(app->waitFor("key f"));

    program->process().terminate();
    ASSERT_TRUE(program->process().waitForFinished(kWaitMs));
    JsonFileSettingsStore saved(JsonFileSettingsStore::defaultPath());
    EXPECT_EQ(saved.integerValue(QStringLiteral("practiceRunsInStage_latin")), 1)
        << "the first line was finished";
}

TEST_F(ProgramOnXGranted, KeyboardTakesClicksAndTheGripMovesTheOverlayForGood)
{
    app = std::make_unique<HelperProcess>(
        *session, FINGORA_CLICK_RECORDER, QStringList {"0", "0", "1280", "800"});
    ASSERT_TRUE(app->waitFor("ready"));
    ASSERT_TRUE(app->waitFor("active 1"));
    startProgram();
    const QRect area = stableOverlayArea();
    ASSERT_FALSE(area.isEmpty());
    settled(area);

    // By default the panel takes every click in its frame: the application sees none.
    ASSERT_TRUE(clickAt(area.center()));
    serveEvents(500);
    EXPECT_EQ(app->count("click"), 0);
    ASSERT_TRUE(clickAt(area.topLeft() + QPoint(-20, area.height() / 2)));
    EXPECT_TRUE(app->waitFor("click")) << "beside the overlay the application takes it";

    // In hide-on-hover mode the grip shows over the keyboard's top edge while the pointer is
    // over the overlay; dragging it moves the overlay, and the place outlives a restart.
    program->process().terminate();
    ASSERT_TRUE(program->process().waitForFinished(kWaitMs));
    store(QStringLiteral("hideKeyboardOnHover"), true);
    startProgram();
    const QRect before = stableOverlayArea();
    ASSERT_FALSE(before.isEmpty());
    settled(before);
    // The grip: 36 by 22 points, 6 points below the keyboard's top, which is the window's.
    const QPoint grip(before.center().x(), before.top() + 6 + 11);
    const QRect gripArea(grip - QPoint(18, 11), QSize(36, 22));
    const QImage unhovered = probe->image(gripArea);
    pointerTo(before.center());
    // The keyboard makes way and the grip shows once the program has seen the pointer over it.
    ASSERT_TRUE(spinUntil([&] { return !sameColours(probe->image(gripArea), unhovered); }, kWaitMs))
        << "the grip shows";
    stillImage(*probe, gripArea, kWaitMs);
    for (const std::function<void()> &step : std::initializer_list<std::function<void()>> {
             [&] { pointerTo(grip); }, [&] { keyboard->pressButton(1); },
             [&] { pointerTo(grip - QPoint(60, 30)); }, [&] { pointerTo(grip - QPoint(120, 70)); },
             [&] { keyboard->releaseButton(1); }}) {
        step();
        serveEvents(150);
    }
    QRect moved;
    EXPECT_TRUE(spinUntil(
        [&] {
            moved = overlayArea();
            return moved.topLeft() == before.topLeft() - QPoint(120, 70);
        },
        kWaitMs))
        << "moved to " << moved.x() << "," << moved.y() << " from " << before.x() << ","
        << before.y();
    EXPECT_EQ(app->count("click"), 1) << "the grip took the press";

    program->process().terminate();
    ASSERT_TRUE(program->process().waitForFinished(kWaitMs));
    startProgram();
    EXPECT_EQ(stableOverlayArea().topLeft(), before.topLeft() - QPoint(120, 70))
        << "the place is remembered";
}

TEST_F(ProgramOnX, InHandsModeTheDrawnFingerReachesForTheKeyTypedInAnotherApplication)
{
    {
        // Opaque black hands whose pressing fingertip glows magenta; keys that never light.
        JsonFileSettingsStore store(JsonFileSettingsStore::defaultPath());
        store.setBool(QStringLiteral("showHandsOverlay"), true);
        store.setInteger(QStringLiteral("keyHighlightMode"), 3);
        store.setInteger(QStringLiteral("keyboardColorMode"), 2);
        store.setInteger(QStringLiteral("handActiveColorMode"), 2);
        store.setString(QStringLiteral("handActiveColor"), Color(1, 0, 1, 1).toHex());
        store.setDouble(QStringLiteral("handFillOpacity"), 1);
        store.setBool(QStringLiteral("handPerFingerColors"), false);
        store.setBool(QStringLiteral("showPressedKeyOnTop"), false);
        store.flush();
    }
    app = std::make_unique<HelperProcess>(
        *session, FINGORA_CLICK_RECORDER, QStringList {"0", "0", "1280", "800"});
    ASSERT_TRUE(app->waitFor("ready"));
    ASSERT_TRUE(app->waitFor("active 1"));
    startProgram();

    const QRect area = stableOverlayArea();
    ASSERT_FALSE(area.isEmpty()) << "the overlay shows";
    const QImage resting = settled(area);
    ASSERT_FALSE(resting.isNull());
    EXPECT_FALSE(glowCentre(resting)) << "both hands rest with no finger pressing";

    // Each key typed into the application: the finger that types it glows over it, and goes
    // back to rest when the key's feedback ends.
    const auto reach = [&](int key) {
        std::optional<QPointF> tip;
        keyboard->press(key);
        spinUntil([&] { return (tip = glowCentre(probe->image(area))).has_value(); }, kWaitMs);
        keyboard->release(key);
        EXPECT_TRUE(spinUntil([&] { return !glowCentre(probe->image(area)); }, kWaitMs))
            << "the hand goes back to rest";
        return tip;
    };
    const auto f = reach(kKeyF);
    ASSERT_TRUE(f) << "the left index finger reaches for F";
    EXPECT_TRUE(app->waitFor("key f"));
    const auto j = reach(kKeyJ);
    ASSERT_TRUE(j) << "the right index finger reaches for J";
    EXPECT_TRUE(app->waitFor("key j"));

    // F and J lie three keys apart on the home row (48 points each at the overlay's 0.85).
    EXPECT_NEAR(j->x() - f->x(), 3 * 48 * 0.85, 12);
    EXPECT_NEAR(j->y(), f->y(), 6);
    EXPECT_LT(f->x(), area.width() / 2.0);
    EXPECT_GT(j->x(), area.width() / 2.0);
}

// More places on the hub panel: the chooser's rows and its insights button, the timed test's
// 15-second chip, and the fixed text's "your text" pill and paste button before a text is in.
constexpr QPoint kTextRow {280, 445};
constexpr QPoint kTimedRow {280, 503};
constexpr QPoint kInsightsButton {491, 33};
constexpr QPoint kFifteenSeconds {192, 406};
constexpr QPoint kCopyButton {324, 515};
constexpr int kCustomPillX = 364;
// The paste button lies this far below the middle of the mode pills.
constexpr int kPasteBelowPills = 37;

// The middle of the first element under the header at `x`: where the background of the screen
// gives way to something drawn on it (the fixed text's mode pills sit above a passage of
// varying length, so their height is found, not known).
int firstElementBelowHeader(const QImage &image, int x)
{
    const QRgb ground = image.pixel(x, 130);
    const auto far = [&](QRgb p) {
        return std::abs(qRed(p) - qRed(ground)) + std::abs(qGreen(p) - qGreen(ground))
            + std::abs(qBlue(p) - qBlue(ground))
            > 24;
    };
    for (int y = 130; y < image.height(); ++y) {
        if (far(image.pixel(x, y)))
            return y + 11;
    }
    return -1;
}

// Whether two pictures differ in more than a few pixels within `area`.
bool differsIn(const QImage &a, const QImage &b, const QRect &area)
{
    return !sameColours(a.copy(area), b.copy(area));
}

// The hub at its full size above the keyboard: with the permissions granted no banner takes
// its room.
TEST_F(ProgramOnXGranted, TimedTestPastedPassageAndInsightsRunInTheHub)
{
    if (QStandardPaths::findExecutable("xclip").isEmpty())
        GTEST_SKIP() << "xclip is not installed";
    app = std::make_unique<HelperProcess>(
        *session, FINGORA_CLICK_RECORDER, QStringList {"0", "0", "1280", "800"});
    ASSERT_TRUE(app->waitFor("ready"));
    startProgram();
    ASSERT_FALSE(overlayArea().isEmpty()) << "the overlay shows";
    ASSERT_TRUE(spinUntil([&] { return !tray->watcher.registered.isEmpty(); }, kWaitMs));
    ASSERT_TRUE(clickTrayEntry(tray->watcher.registered.constFirst(), QStringLiteral("Practice")));
    QRect hub = windowArea(QStringLiteral("Fingora Practice"));
    serveEvents(500);
    hub = windowArea(QStringLiteral("Fingora Practice"));
    const QImage chooser = settled(hub);

    // The insights of a new user, scrolled to their foot: no sessions yet.
    // Each step waits for the screen its click or key brings: a loaded machine can take longer
    // than one still moment to show it, and the next click would land on the screen before.
    const auto insightsFoot = [&] {
        const QImage before = probe->image(hub);
        EXPECT_TRUE(clickInHub(hub, kInsightsButton));
        settledAfter(hub, before);
        for (int i = 0; i < 15; ++i) {
            session->run("xdotool", {"mousemove", QString::number(hub.x() + 280),
                                        QString::number(hub.y() + 400), "click", "5"});
        }
        return settled(hub);
    };
    const QImage emptyInsights = insightsFoot();
    EXPECT_FALSE(sameColours(emptyInsights, chooser)) << "the insights replaced the chooser";
    keyboard->tap(KEY_ESC);
    const QImage chooserAgain = settledAfter(hub, emptyInsights);

    // A timed test of 15 seconds, typed.
    ASSERT_TRUE(clickInHub(hub, kTimedRow));
    const QImage durations = settledAfter(hub, chooserAgain);
    ASSERT_TRUE(clickInHub(hub, kFifteenSeconds));
    const QImage ready = settledAfter(hub, durations);
    keyboard->tap(KEY_SPACE);
    serveEvents(3300); // the count of 3, 2, 1
    const int keys[] = {KEY_T, KEY_H, KEY_E, KEY_SPACE, KEY_C, KEY_A, KEY_T, KEY_SPACE};
    for (int i = 0; i < 100; ++i) {
        keyboard->tap(keys[i % 8]);
        serveEvents(90);
    }
    serveEvents(17000 - 100 * 90 - 3300 + 3000);
    // The result holds still; the running test's clock moves on every second.
    QImage result = probe->image(hub);
    spinUntil(
        [&] {
            serveEvents(1500);
            QImage now = probe->image(hub);
            const bool still = sameColours(now, result);
            result = std::move(now);
            return still;
        },
        kWaitMs);
    EXPECT_FALSE(sameColours(result, ready)) << "the result replaced the ready view";
    // The copy button puts the typed text on the desktop's clipboard.
    ASSERT_TRUE(clickInHub(hub, kCopyButton));
    QByteArray copied;
    spinUntil(
        [&] {
            serveEvents(100);
            copied = session->run("xclip", {"-o", "-selection", "clipboard"}).standardOutput;
            return !copied.isEmpty();
        },
        kWaitMs);
    EXPECT_TRUE(QString::fromUtf8(copied).startsWith(QLatin1String("the cat the cat")))
        << copied.toStdString();
    serveEvents(2100); // Escape on the result leaves for the chooser
    keyboard->tap(KEY_ESC);
    const QImage chooserAfterTest = settledAfter(hub, result);

    // A pasted passage, typed to its end.
    auto clipboard = session->start("xclip", {"-quiet", "-selection", "clipboard"});
    clipboard->write("hei du");
    clipboard->closeWriteChannel();
    serveEvents(500);
    ASSERT_TRUE(clickInHub(hub, kTextRow));
    const QImage texts = settledAfter(hub, chooserAfterTest);
    const int pills = firstElementBelowHeader(texts, kCustomPillX);
    ASSERT_GT(pills, 0);
    ASSERT_TRUE(clickInHub(hub, QPoint(kCustomPillX, pills)));
    const QImage custom = settledAfter(hub, texts);
    const int customPills = firstElementBelowHeader(custom, kCustomPillX);
    ASSERT_GT(customPills, 0);
    ASSERT_TRUE(clickInHub(hub, QPoint(280, customPills + kPasteBelowPills)));
    const QImage pasted = settledAfter(hub, custom);
    keyboard->tap(KEY_SPACE);
    serveEvents(300);
    for (int key : {KEY_H, KEY_E, KEY_I, KEY_SPACE, KEY_D, KEY_U}) {
        keyboard->tap(key);
        serveEvents(150);
    }
    const QImage passageResult = settled(hub);
    EXPECT_FALSE(sameColours(passageResult, pasted)) << "the pass ran to its result";
    serveEvents(2100);
    keyboard->tap(KEY_ESC);
    settled(hub);

    // The insights list the two sessions at their foot.
    const QImage fullInsights = insightsFoot();
    EXPECT_TRUE(differsIn(fullInsights, emptyInsights, QRect(0, 330, 560, 200)))
        << "recent sessions show";

    program->process().terminate();
    ASSERT_TRUE(program->process().waitForFinished(kWaitMs));
    JsonFileSettingsStore saved(JsonFileSettingsStore::defaultPath());
    EXPECT_GT(saved.integerValue(QStringLiteral("testBestCPM_15")).value_or(0), 0)
        << "the timed test stored its best";
    VirtualScheduler clock;
    PracticeStats stats(saved, clock);
    ASSERT_EQ(stats.sessions().size(), 2u);
    const SessionRecord &timed = stats.sessions()[0];
    EXPECT_EQ(timed.mode, QStringLiteral("timed"));
    EXPECT_GT(timed.kpm, 0);
    EXPECT_EQ(timed.accuracy, 100) << "no Backspace typed";
    EXPECT_EQ(timed.seconds, 15);
    const SessionRecord &fixed = stats.sessions()[1];
    EXPECT_EQ(fixed.mode, QStringLiteral("fixed"));
    EXPECT_GT(fixed.kpm, 0);
    EXPECT_EQ(fixed.accuracy, 100);
}

TEST_F(ProgramOnX, SettingsFromTheTrayOpensThePanelBesideTheOverlay)
{
    startProgram();
    ASSERT_FALSE(overlayArea().isEmpty());
    ASSERT_TRUE(spinUntil([&] { return !tray->watcher.registered.isEmpty(); }, kWaitMs));
    ASSERT_TRUE(clickTrayEntry(tray->watcher.registered.constFirst(), QStringLiteral("Settings")));

    const QRect panel = windowArea(QStringLiteral("Fingora Settings"));
    ASSERT_FALSE(panel.isEmpty()) << "the settings panel shows";
    // Wait until a made room is done and the panel stands beside the overlay.
    QRect overlay;
    EXPECT_TRUE(spinUntil(
        [&] {
            serveEvents(300);
            overlay = overlayArea();
            const QRect p = windowArea(QStringLiteral("Fingora Settings"));
            return !p.intersects(overlay)
                && (p.bottom() + 11 == overlay.top() || overlay.bottom() + 11 == p.top());
        },
        kWaitMs))
        << "panel " << panel.x() << "," << panel.y() << " " << panel.width() << "x" << panel.height()
        << ", overlay " << overlay.x() << "," << overlay.y() << " " << overlay.width() << "x"
        << overlay.height();
}

TEST_F(ProgramOnX, LosingTheDisplaySavesAsTheQuitOrderDoes)
{
    startProgram();
    ASSERT_TRUE(overlayArea().isValid()) << "the program did not come up";
    session->killServer();
    ASSERT_TRUE(program->process().waitForFinished(kWaitMs));
    // The day's statistics are written by the quit order's save alone.
    JsonFileSettingsStore saved(JsonFileSettingsStore::defaultPath());
    EXPECT_EQ(saved.integerValue(QStringLiteral("totalKeyPresses")), 0);
    EXPECT_TRUE(saved.exists(QStringLiteral("keyStatistics")));
    EXPECT_EQ(saved.integerValue(QStringLiteral("keyHighlightMode")), 2);
}

} // namespace program_on_x_test
