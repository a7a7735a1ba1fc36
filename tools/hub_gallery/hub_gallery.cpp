// Renders the practice hub to PNG files so a person can look at every screen and state:
//
//   hub_gallery --out DIR [--screen NAME[,NAME...]|all] [--theme dark,light|all]
//       [--color-mode colored,minimal,cutePink|all] [--language CODE] [--list]
//
// Each screen is set up on a fresh settings state with made-up practice data, left to settle
// (animations run on a virtual frame clock), and written as DIR/hub-SCREEN-MODE-THEME.png.

#include "model/app/AppState.h"
#include "model/hub/PracticeHubWindowController.h"
#include "model/keymodel/L10n.h"
#include "model/renderer/KeyboardLookSettings.h"
#include "platform/fake/FakeClipboard.h"
#include "platform/fake/FakeKeyboardLayoutSource.h"
#include "platform/fake/FakeSystemPermissions.h"
#include "platform/fake/FakeWorkspace.h"
#include "platform/ports/MemorySettingsStore.h"
#include "runtime/VirtualScheduler.h"
#include "ui/hub/HubBox.h"
#include "ui/hub/PracticeHubView.h"
#include "ui/kit/FrameClock.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextStream>

#include <functional>

using namespace fingora;

namespace {

// One settings state with its fake surroundings, as the program would have it after launch.
struct World {
    explicit World(const QMap<QString, QVariant> &saved)
        : store(saved)
        , state(AppState::Services {store, clock, permissions, clipboard, appearance, layout})
    {
        state.loadSettings();
        state.rebuildHotkeyMapping();
    }
    VirtualScheduler clock {Date::fromSecondsSince1970(1767261600.0)}; // 2026-01-01 10:00 UTC
    MemorySettingsStore store;
    FakeSystemPermissions permissions;
    FakeClipboard clipboard;
    FakeAppearance appearance;
    FakeKeyboardLayoutSource layout;
    AppState state;
};

// The press of a key named as drills name them ("F", "SPACE").
KeyEvent press(const QString &name, Date when)
{
    if (name == QLatin1String("SPACE"))
        return KeyEvent::make(49, QStringLiteral(" "), {}, when);
    for (const auto &[code, position] : KeyEvent::physicalKeysInRowOrder()) {
        if (position == name)
            return KeyEvent::make(code, name.toLower(), {}, when);
    }
    return KeyEvent::make(0xFFFF, name.toLower(), {}, when);
}

// A key that is not the expected one.
QString wrongFor(const QString &expected)
{
    return expected == QLatin1String("J") ? QStringLiteral("K") : QStringLiteral("J");
}

void typeKey(World &w, const QString &name)
{
    w.clock.advance(0.3);
    w.state.practice->handle(press(name, w.clock.now()));
}

// Practice over the last days: a streak, today's lines, day bests and a few sessions.
void practisedWeek(World &w, int linesToday)
{
    PracticeStats &stats = *w.state.practiceStats;
    const int bests[] = {0, 142, 168, 0, 190, 201, 224};
    const Date today = w.clock.now();
    for (int d = 0; d < 7; ++d) {
        if (bests[d] == 0)
            continue;
        w.clock.stepWallClock(-(6 - d) * 86400.0);
        const int lines = d == 6 ? linesToday : 12;
        for (int i = 0; i < lines; ++i)
            stats.recordLineComplete(bests[d] - (i % 3) * 10);
        w.clock.stepWallClock((6 - d) * 86400.0);
    }
    (void)today;
}

using Setup = std::function<void(World &, PracticeHubView &, PracticeHubWindowController &)>;

struct Screen {
    const char *name;
    QMap<QString, QVariant> saved;
    Setup setup;
    // How long the animations run before the picture is taken (a burst of confetti is caught
    // in flight).
    double settleSeconds = 3.0;
    // Whether the main queue's clock runs along (the result figures count on it); off where an
    // engine's short flag (a miss flash, a banner) must still show.
    bool clockRuns = false;
};

QMap<QString, QVariant> ladderProgress()
{
    return {{"practiceStageIndex_latin", 6}, {"practiceMaxStage_latin", 7},
        {"practiceStageStars_latin", QVariantList {3, 2, 3, 1, 2, 0, 0}},
        {"practiceBestKPM_latin", 214}, {"skillGrade_latin", 1}, {"fixedTextBestKPM_latin", 236},
        {"testBestCPM_60", 251}};
}

void enterSession(World &w, PracticeHubView &view)
{
    w.state.hubExercise = HubExercise::ladder;
    view.flush();
    w.state.ladderOnMap = false;
    view.flush();
}

// Key statistics with a few weak keys, and finished sessions of each kind.
void practisedKeys(World &w)
{
    PracticeStats &stats = *w.state.practiceStats;
    const std::pair<const char *, int> keys[] = {{"A", 2}, {"S", 1}, {"D", 0}, {"F", 0}, {"G", 3},
        {"H", 0}, {"J", 0}, {"K", 1}, {"L", 4}, {"E", 0}, {"R", 2}, {"T", 0}, {"I", 0}, {"O", 1},
        {"N", 0}, {"Q", 5}, {"Z", 3}, {"X", 2}};
    for (const auto &[key, misses] : keys) {
        for (int i = 0; i < 12; ++i)
            stats.recordHit(QString::fromLatin1(key), 140 + 25 * misses + 10 * (i % 3));
        for (int i = 0; i < misses; ++i)
            stats.recordMiss(QString::fromLatin1(key), std::nullopt);
    }
    const char *modes[] = {"fixed", "timed", "arcade", "sushi", "timed", "fixed", "timed"};
    for (int i = 0; i < 7; ++i) {
        w.clock.stepWallClock(-(7 - i) * 5400.0);
        stats.recordSession(QString::fromLatin1(modes[i]), 180 + 9 * i, 92 + i % 5, 60);
        w.clock.stepWallClock((7 - i) * 5400.0);
    }
}

// Types keys into the engine of the current exercise, one every 0.2 s.
template<class Engine> void typeInto(World &w, Engine &e, const QStringList &keys)
{
    for (const QString &k : keys) {
        w.clock.advance(0.2);
        e.handle(press(k, w.clock.now()));
    }
}

// Lets a game run: the hub's loop steps it while the main queue's clock goes on.
template<class Engine> void play(World &w, Engine &, double seconds)
{
    for (double t = 0; t < seconds; t += 1.0 / 60.0)
        w.clock.advance(1.0 / 60.0);
}

// Types the whole of the word a game expects next (the arcade's lowest word, the sushi plate
// nearest the exit).
template<class Engine, class Items> void clearTarget(World &w, Engine &e, Items items)
{
    for (int guard = 0; guard < 20 && e.nextKey(); ++guard) {
        const auto before = (e.*items)().size();
        typeInto(w, e, {*e.nextKey()});
        if ((e.*items)().size() < before)
            break;
    }
}
void clearLowestWord(World &w)
{
    clearTarget(w, w.state.arcade, &ArcadeEngine::tokens);
}
void clearNearestPlate(World &w)
{
    clearTarget(w, w.state.sushi, &SushiEngine::plates);
}

QList<Screen> screens()
{
    return {
        {"chooser-new", {},
            [](World &w, PracticeHubView &, PracticeHubWindowController &) {
                w.state.hubExercise = HubExercise::chooser;
            }},
        {"chooser", ladderProgress(),
            [](World &w, PracticeHubView &, PracticeHubWindowController &) {
                practisedWeek(w, 25);
                w.state.setHardMode(true);
                w.state.hubExercise = HubExercise::chooser;
            }},
        {"chooser-levels", ladderProgress(),
            [](World &w, PracticeHubView &view, PracticeHubWindowController &) {
                practisedWeek(w, 7);
                w.state.hubExercise = HubExercise::chooser;
                view.flush();
                if (auto *b = view.findChild<QWidget *>(QStringLiteral("gradeOverrideButton")))
                    QMetaObject::invokeMethod(b, [b] { dynamic_cast<HubBox *>(b)->click(); });
            }},
        {"chooser-master", {{"skillGrade_latin", 3}, {"practiceMaxStage_latin", 30}},
            [](World &w, PracticeHubView &, PracticeHubWindowController &) {
                w.state.hubExercise = HubExercise::chooser;
            }},
        {"map", ladderProgress(),
            [](World &w, PracticeHubView &, PracticeHubWindowController &) {
                w.state.hubExercise = HubExercise::ladder;
            }},
        {"session-miss", ladderProgress(),
            [](World &w, PracticeHubView &view, PracticeHubWindowController &) {
                enterSession(w, view);
                const QStringList keys = w.state.practice->drill()->keys;
                for (int i = 0; i < 4 && i < keys.size(); ++i)
                    typeKey(w, keys[i]);
                typeKey(w, wrongFor(keys.value(4)));
            }},
        {"session-banner", ladderProgress(),
            [](World &w, PracticeHubView &view, PracticeHubWindowController &) {
                enterSession(w, view);
                PracticeEngine &e = *w.state.practice;
                e.stageJustCompleted = true;
                e.lastLineStars = 3;
                e.completedCount = 4;
            },
            0.45},
        {"session-retry", ladderProgress(),
            [](World &w, PracticeHubView &view, PracticeHubWindowController &) {
                enterSession(w, view);
                PracticeEngine &e = *w.state.practice;
                e.stageRetry = true;
                e.gateMiss = PracticeEngine::GateMiss::missedAccuracy(84, 90);
                e.lastLineStars = 1;
            }},
        {"session-skiptest", ladderProgress(),
            [](World &w, PracticeHubView &view, PracticeHubWindowController &) {
                w.state.hubExercise = HubExercise::ladder;
                view.flush();
                w.state.practice->startSkipTest();
                w.state.ladderOnMap = false;
            }},
        {"adaptive", ladderProgress(),
            [](World &w, PracticeHubView &, PracticeHubWindowController &c) {
                practisedKeys(w);
                c.setExercise(HubExercise::adaptive);
                AdaptiveEngine &e = w.state.adaptive;
                if (!e.drill())
                    return;
                typeInto(w, e, e.drill()->keys.mid(0, 3));
                w.clock.advance(0.2);
                e.handle(press(wrongFor(e.drill()->keys.value(e.index())), w.clock.now()));
            }},
        {"adaptive-warmup", {},
            [](World &, PracticeHubView &, PracticeHubWindowController &c) {
                c.setExercise(HubExercise::adaptive);
            }},
        {"text-ready", ladderProgress(),
            [](World &, PracticeHubView &, PracticeHubWindowController &c) {
                c.setExercise(HubExercise::fixedText);
            }},
        {"text-paste", {},
            [](World &w, PracticeHubView &, PracticeHubWindowController &c) {
                c.setExercise(HubExercise::fixedText);
                w.state.fixedText.mode = FixedTextEngine::Mode::custom;
                w.state.fixedText.rebuildPassage();
                w.state.fixedText.reset();
            }},
        {"text-paste-cut", {},
            [](World &w, PracticeHubView &view, PracticeHubWindowController &c) {
                c.setExercise(HubExercise::fixedText);
                w.clipboard.contents = QStringLiteral("Pasted from a long letter, again and again. ")
                                           .repeated(90);
                view.flush();
                if (auto *screen = view.screen()->findChild<HubBox *>(QStringLiteral("modeCustom")))
                    screen->click();
                view.flush();
                if (auto *paste = view.screen()->findChild<HubBox *>(QStringLiteral("paste")))
                    paste->click();
            }},
        {"text-running", ladderProgress(),
            [](World &w, PracticeHubView &, PracticeHubWindowController &c) {
                c.setExercise(HubExercise::fixedText);
                FixedTextEngine &e = w.state.fixedText;
                e.start();
                typeInto(w, e, e.drill()->keys.mid(0, 12));
                w.clock.advance(0.2);
                e.handle(press(wrongFor(e.drill()->keys.value(e.index())), w.clock.now()));
            }},
        {"text-result", {},
            [](World &w, PracticeHubView &, PracticeHubWindowController &c) {
                c.setExercise(HubExercise::fixedText);
                FixedTextEngine &e = w.state.fixedText;
                e.start();
                const QStringList keys = e.drill()->keys;
                for (int i = 0; i < keys.size(); ++i) {
                    if (i % 17 == 5) {
                        w.clock.advance(0.2);
                        e.handle(press(wrongFor(keys[i]), w.clock.now()));
                    }
                    typeInto(w, e, {keys[i]});
                }
            },
            1.3, true},
        {"timed-ready", {{"testBestCPM_30", 268}},
            [](World &w, PracticeHubView &, PracticeHubWindowController &c) {
                c.setExercise(HubExercise::timed);
                w.state.typingTest.durationSec = 30;
            }},
        {"timed-countdown", {},
            [](World &w, PracticeHubView &, PracticeHubWindowController &c) {
                c.setExercise(HubExercise::timed);
                w.state.typingTest.start();
                w.clock.advance(1.1);
            }},
        {"timed-running", {},
            [](World &w, PracticeHubView &, PracticeHubWindowController &c) {
                c.setExercise(HubExercise::timed);
                TypingTest &t = w.state.typingTest;
                t.durationSec = 60;
                t.start();
                w.clock.advance(3.1);
                const QString words = QStringLiteral("the quick brown fox jumps over the lazy dog ");
                for (const QChar ch : words.repeated(3)) {
                    w.clock.advance(0.18);
                    t.handle(press(ch == QLatin1Char(' ') ? QStringLiteral("SPACE")
                                                          : QString(ch).toUpper(),
                        w.clock.now()));
                }
            }},
        {"timed-result", {},
            [](World &w, PracticeHubView &, PracticeHubWindowController &c) {
                c.setExercise(HubExercise::timed);
                TypingTest &t = w.state.typingTest;
                t.durationSec = 15;
                t.start();
                w.clock.advance(3.1);
                const QString words = QStringLiteral("practice makes perfect ");
                for (int i = 0; i < 70; ++i) {
                    w.clock.advance(0.17);
                    const QChar ch = words[i % words.size()];
                    t.handle(press(ch == QLatin1Char(' ') ? QStringLiteral("SPACE")
                                                          : QString(ch).toUpper(),
                        w.clock.now()));
                }
                w.clock.advance(5);
            },
            1.3, true},
        {"insights", ladderProgress(),
            [](World &w, PracticeHubView &, PracticeHubWindowController &c) {
                practisedWeek(w, 25);
                practisedKeys(w);
                c.setExercise(HubExercise::insights);
            }},
        {"insights-recent", ladderProgress(),
            [](World &w, PracticeHubView &view, PracticeHubWindowController &c) {
                practisedWeek(w, 25);
                practisedKeys(w);
                c.setExercise(HubExercise::insights);
                view.flush();
                // The recent sessions are at the foot of the scrolling column.
                if (auto *area = view.screen()->findChild<QScrollArea *>()) {
                    area->widget()->adjustSize();
                    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
                }
            }},
        {"insights-empty", {},
            [](World &, PracticeHubView &, PracticeHubWindowController &c) {
                c.setExercise(HubExercise::insights);
            }},
        {"arcade-ready", {{"arcadeBest_latin_0", 1240}},
            [](World &, PracticeHubView &, PracticeHubWindowController &c) {
                c.setExercise(HubExercise::arcade);
            }},
        {"arcade-playing", {},
            [](World &w, PracticeHubView &, PracticeHubWindowController &c) {
                c.setExercise(HubExercise::arcade);
                ArcadeEngine &e = w.state.arcade;
                e.random = [] { return 0.3; };
                e.startGame();
                play(w, e, 4.0);
                clearLowestWord(w);
                play(w, e, 3.0);
                clearLowestWord(w);
                play(w, e, 4.5);
                if (e.nextKey())
                    typeInto(w, e, {*e.nextKey()});
                clearLowestWord(w);
                play(w, e, 0.1);
            },
            0.2},
        {"arcade-miss", {{"arcadeMode", 1}},
            [](World &w, PracticeHubView &, PracticeHubWindowController &c) {
                c.setExercise(HubExercise::arcade);
                ArcadeEngine &e = w.state.arcade;
                e.startGame();
                clearLowestWord(w);
                if (e.nextKey())
                    typeInto(w, e, {*e.nextKey()});
                typeInto(w, e, {QStringLiteral("Q")});
            },
            0.05},
        {"arcade-result", {{"arcadeBest_latin_0", 120}},
            [](World &w, PracticeHubView &, PracticeHubWindowController &c) {
                c.setExercise(HubExercise::arcade);
                ArcadeEngine &e = w.state.arcade;
                e.startGame();
                for (int i = 0; i < 6; ++i) {
                    play(w, e, 2.4);
                    clearLowestWord(w);
                }
                typeInto(w, e, {QStringLiteral("Q"), QStringLiteral("Z")});
                e.handle(KeyEvent::make(53, QStringLiteral(""), {}, w.clock.now()));
            },
            1.3, true},
        {"sushi-ready", {{"sushiBest_latin_2", 2380}, {"practiceLevel", 2}},
            [](World &, PracticeHubView &, PracticeHubWindowController &c) {
                c.setExercise(HubExercise::sushi);
            }},
        {"sushi-playing", {{"practiceLevel", 3}},
            [](World &w, PracticeHubView &, PracticeHubWindowController &c) {
                c.setExercise(HubExercise::sushi);
                SushiEngine &e = w.state.sushi;
                double draws[] = {0.5, 0.1, 0.5, 0.5, 0.01, 0.5, 0.5, 0.8, 0.5, 0.95, 0.5, 0.3};
                int next = 0;
                e.random = [draws, next]() mutable { return draws[next++ % 12]; };
                e.startGame();
                play(w, e, 2.5);
                for (int i = 0; i < 9; ++i) {
                    clearNearestPlate(w);
                    play(w, e, 0.6);
                }
                play(w, e, 1.2);
                if (e.nextKey())
                    typeInto(w, e, {*e.nextKey()});
                clearNearestPlate(w);
                play(w, e, 0.1);
            },
            0.2},
        {"sushi-result", {},
            [](World &w, PracticeHubView &, PracticeHubWindowController &c) {
                c.setExercise(HubExercise::sushi);
                SushiEngine &e = w.state.sushi;
                e.startGame();
                for (int i = 0; i < 8; ++i) {
                    play(w, e, 2.0);
                    clearNearestPlate(w);
                }
                typeInto(w, e, {QStringLiteral("Q"), QStringLiteral("Z"), QStringLiteral("Q")});
                play(w, e, 61);
            },
            1.3, true},
        {"promotion", ladderProgress(),
            [](World &w, PracticeHubView &, PracticeHubWindowController &) {
                w.state.hubExercise = HubExercise::chooser;
                w.state.skillGrade.justPromoted = PracticeLevel::advanced;
            },
            0.9},
    };
}

struct Mode {
    const char *name;
    KeyboardColorMode mode;
};
const Mode kModes[] = {{"colored", KeyboardColorMode::colored},
    {"minimal", KeyboardColorMode::minimal}, {"cutePink", KeyboardColorMode::cutePink}};

// Runs the frame clock (and with it every animation) `seconds` on, and the main queue's clock
// when given.
void settle(double &frameTime, double seconds, VirtualScheduler *clock = nullptr)
{
    for (double t = 0; t < seconds; t += 1.0 / 60.0) {
        frameTime += 1.0 / 60.0;
        if (clock)
            clock->advance(1.0 / 60.0);
        FrameClock::shared().advanceFrame();
        QCoreApplication::processEvents();
    }
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM",
        qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("hub_gallery"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Renders the practice hub's screens and states to PNG files."));
    parser.addHelpOption();
    QCommandLineOption outOpt(QStringLiteral("out"), QStringLiteral("Folder for the PNG files."),
        QStringLiteral("dir"), QStringLiteral("hub-gallery"));
    QCommandLineOption screenOpt(QStringLiteral("screen"), QStringLiteral("Screens, or all."),
        QStringLiteral("names"), QStringLiteral("all"));
    QCommandLineOption themeOpt(QStringLiteral("theme"), QStringLiteral("dark, light or all."),
        QStringLiteral("names"), QStringLiteral("all"));
    QCommandLineOption modeOpt(QStringLiteral("color-mode"),
        QStringLiteral("colored, minimal, cutePink or all."), QStringLiteral("names"),
        QStringLiteral("colored"));
    QCommandLineOption languageOpt(QStringLiteral("language"),
        QStringLiteral("Interface language (en, nb, ja, ...)."), QStringLiteral("code"),
        QStringLiteral("en"));
    QCommandLineOption listOpt(QStringLiteral("list"), QStringLiteral("Lists the screens."));
    parser.addOptions({outOpt, screenOpt, themeOpt, modeOpt, languageOpt, listOpt});
    parser.process(app);

    const QList<Screen> all = screens();
    if (parser.isSet(listOpt)) {
        for (const Screen &s : all)
            QTextStream(stdout) << s.name << "\n";
        return 0;
    }
    const auto wanted = [](const QString &value, const char *name) {
        return value == QLatin1String("all")
            || value.split(QLatin1Char(',')).contains(QString::fromLatin1(name));
    };

    const QString language = parser.value(languageOpt);
    if (!AppLanguage::fromRaw(language) || language == QLatin1String("system")) {
        QTextStream(stderr) << "unknown language: " << language << "\n";
        return 2;
    }
    L10nEnvironment env;
    env.preferredLanguages = [language] { return QStringList {language}; };
    L10n::installShared(L10n::create(env));

    double frameTime = 0;
    FrameClock::shared().setTimeSource([&frameTime] { return frameTime; });

    QDir out(parser.value(outOpt));
    out.mkpath(QStringLiteral("."));
    int written = 0;
    for (const Screen &screen : all) {
        if (!wanted(parser.value(screenOpt), screen.name))
            continue;
        for (const Mode &mode : kModes) {
            if (!wanted(parser.value(modeOpt), mode.name))
                continue;
            for (const char *theme : {"dark", "light"}) {
                if (!wanted(parser.value(themeOpt), theme))
                    continue;
                World world(screen.saved);
                world.state.keyboardLookSettings().keyboardColorMode = mode.mode;
                world.state.keyboardLookSettings().keyboardTheme
                    = QLatin1String(theme) == QLatin1String("light") ? KeyboardTheme::light
                                                                     : KeyboardTheme::dark;
                PracticeHubWindowController controller(world.state, world.clock, nullptr);
                PracticeHubView view(world.state, controller, world.clock);
                view.resize(560, 576);
                view.show();
                screen.setup(world, view, controller);
                QCoreApplication::processEvents();
                view.flush();
                // The chooser is built when it comes on screen: build it again over the data.
                if (world.state.hubExercise() == HubExercise::chooser
                    && !QByteArray(screen.name).endsWith("levels")) {
                    world.state.hubExercise = HubExercise::insights;
                    view.flush();
                    world.state.hubExercise = HubExercise::chooser;
                    view.flush();
                }
                settle(frameTime, screen.settleSeconds, screen.clockRuns ? &world.clock : nullptr);
                view.flush();
                settle(frameTime, 0.1);
                QImage image(view.size() * 2, QImage::Format_ARGB32_Premultiplied);
                image.setDevicePixelRatio(2);
                image.fill(QColor(90, 96, 110));
                QPainter p(&image);
                view.render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
                p.end();
                const QString file = out.filePath(
                    QStringLiteral("hub-%1-%2-%3.png")
                        .arg(QString::fromLatin1(screen.name), QString::fromLatin1(mode.name),
                            QString::fromLatin1(theme)));
                if (!image.save(file)) {
                    QTextStream(stderr) << "cannot write " << file << "\n";
                    return 1;
                }
                ++written;
            }
        }
    }
    QTextStream(stdout) << written << " pictures in " << out.absolutePath() << "\n";
    return written > 0 ? 0 : 2;
}
