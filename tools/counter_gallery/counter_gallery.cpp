// Renders the speed counter to PNG files so a person can look at every look and state:
//
//   counter_gallery --out DIR [--look NAME[,NAME...]|all] [--desktop dark,light|all]
//
// For every look: the speed tab (idle and typing, with the period line), the time tab, the
// quick test's chooser, countdown, run and result, the hide menu with a row under the pointer,
// and the collapsed pill (idle and during a run). Beside them the result card (with and without
// a record), the hint, the settings preview and the look swatches. Each picture is drawn over a
// dark and a light desktop: DIR/counter-STATE-LOOK-DESKTOP.png.

#include "model/app/AppState.h"
#include "model/app/NotificationCenter.h"
#include "model/counter/CounterSettings.h"
#include "model/keymodel/L10n.h"
#include "platform/fake/FakeClipboard.h"
#include "platform/fake/FakeKeyboardLayoutSource.h"
#include "platform/fake/FakeSystemPermissions.h"
#include "platform/fake/FakeWorkspace.h"
#include "platform/ports/MemorySettingsStore.h"
#include "runtime/VirtualScheduler.h"
#include "ui/counter/CounterCardView.h"
#include "ui/counter/CounterViews.h"
#include "ui/kit/FrameClock.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QTextStream>

#include <functional>

using namespace fingora;

namespace {

struct World {
    World()
        : store(QMap<QString, QVariant> {{"testBestCPM_60", 251}, {"testBestCPM_30", 262}})
        , state(AppState::Services {store, clock, permissions, clipboard, appearance, layout})
    {
        state.loadSettings();
        state.rebuildHotkeyMapping();
        state.counterSettings().counterWindowEnabled = true;
        state.counterSettings().pinnedShow7d = true;
        state.counterSettings().pinnedShow10m = true;
        state.counterSettings().pinnedShow1m = true;
    }
    VirtualScheduler clock {Date::fromSecondsSince1970(1767261600.0)}; // 2026-01-01 10:00 UTC
    MemorySettingsStore store;
    FakeSystemPermissions permissions;
    FakeClipboard clipboard;
    FakeAppearance appearance;
    FakeKeyboardLayoutSource layout;
    NotificationCenter center;
    AppState state;
};

// `count` letters, one every `gap` seconds, counted by the all-day statistics and the test.
void type(World &w, int count, double gap)
{
    static const char letters[] = "the quick brown fox jumps over the lazy dog ";
    for (int i = 0; i < count; ++i) {
        w.clock.advance(gap);
        const char c = letters[i % (sizeof letters - 1)];
        const KeyEvent e = c == ' ' ? KeyEvent::make(49, QStringLiteral(" "), {}, w.clock.now())
                                    : KeyEvent::make(0, QString(QLatin1Char(c)), {}, w.clock.now());
        const int units = w.state.statistics.recordKeyPress(e, w.clock.now());
        if (units > 0)
            w.state.typingTest.registerStroke(units, false);
    }
}

// A morning of typing, ending a while ago.
void typedEarlier(World &w)
{
    type(w, 400, 0.19);
    w.clock.advance(30);
}

struct State {
    const char *name;
    std::function<void(World &)> setup;
    // Content under the pointer (a hover key), if any.
    const char *hover = nullptr;
};

QList<State> states()
{
    return {
        {"speed-idle", [](World &w) { typedEarlier(w); }},
        {"speed-typing",
            [](World &w) {
                typedEarlier(w);
                type(w, 40, 0.17);
            }},
        {"speed-empty", [](World &) {}},
        {"time",
            [](World &w) {
                typedEarlier(w);
                w.state.counterSettings().counterTab = 2;
            }},
        {"test-idle",
            [](World &w) {
                w.state.counterSettings().counterTab = 1;
                w.state.typingTest.durationSec = 30;
            }},
        {"test-countdown",
            [](World &w) {
                w.state.counterSettings().counterTab = 1;
                w.state.typingTest.start();
            }},
        {"test-running",
            [](World &w) {
                w.state.counterSettings().counterTab = 1;
                w.state.typingTest.start();
                w.clock.advance(3.1);
                type(w, 60, 0.2);
            }},
        {"test-result",
            [](World &w) {
                w.state.counterSettings().counterTab = 1;
                w.state.typingTest.durationSec = 15;
                w.state.typingTest.start();
                w.clock.advance(3.1);
                type(w, 80, 0.18);
                w.clock.advance(2);
            }},
        {"test-result-wpm",
            [](World &w) {
                w.state.counterSettings().speedUnit = 1;
                w.state.counterSettings().counterTab = 1;
                w.state.typingTest.start();
                w.clock.advance(3.1);
                type(w, 250, 0.2);
                w.clock.advance(10);
            }},
        {"menu",
            [](World &w) {
                typedEarlier(w);
                w.state.counterMenuOpen = true;
            },
            "menu.snooze.min30"},
        {"pill",
            [](World &w) {
                typedEarlier(w);
                w.state.counterSettings().counterCollapsed = true;
            }},
        {"pill-running",
            [](World &w) {
                w.state.counterSettings().counterCollapsed = true;
                w.state.typingTest.start();
                w.clock.advance(3.1);
                type(w, 40, 0.2);
            }},
    };
}

struct Look {
    const char *name;
    CounterLook look;
};
const Look kLooks[] = {{"dark", CounterLook::dark}, {"light", CounterLook::light},
    {"colored", CounterLook::colored}, {"rgb", CounterLook::rgb},
    {"cutePink", CounterLook::cutePink}, {"coloredLight", CounterLook::coloredLight}};

QColor desktop(const char *name)
{
    return QLatin1String(name) == QLatin1String("light") ? QColor(226, 230, 236)
                                                          : QColor(46, 52, 64);
}

bool save(const QImage &image, const QDir &out, const QString &name)
{
    const QString file = out.filePath(name + QStringLiteral(".png"));
    if (!image.save(file)) {
        QTextStream(stderr) << "cannot write " << file << "\n";
        return false;
    }
    return true;
}

QImage canvas(QSizeF size, const char *backdrop)
{
    QImage image((size * 2).toSize() + QSize(2, 2), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    image.fill(desktop(backdrop));
    return image;
}

QImage drawScene(SceneNode &scene, const char *backdrop, QSizeF margin = QSizeF(12, 12))
{
    const QSizeF size = Scene::layout(scene);
    QImage image = canvas(size + margin * 2, backdrop);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.translate(margin.width(), margin.height());
    scene.paint(p);
    return image;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM",
        qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("counter_gallery"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Renders the speed counter's looks and states to PNG files."));
    parser.addHelpOption();
    QCommandLineOption outOpt(QStringLiteral("out"), QStringLiteral("Folder for the PNG files."),
        QStringLiteral("dir"), QStringLiteral("counter-gallery"));
    QCommandLineOption lookOpt(QStringLiteral("look"), QStringLiteral("Looks, or all."),
        QStringLiteral("names"), QStringLiteral("all"));
    QCommandLineOption desktopOpt(QStringLiteral("desktop"),
        QStringLiteral("dark, light or all."), QStringLiteral("names"), QStringLiteral("all"));
    QCommandLineOption languageOpt(QStringLiteral("language"), QStringLiteral("en or nb."),
        QStringLiteral("code"), QStringLiteral("en"));
    parser.addOptions({outOpt, lookOpt, desktopOpt, languageOpt});
    parser.process(app);

    const auto wanted = [](const QString &value, const char *name) {
        return value == QLatin1String("all")
            || value.split(QLatin1Char(',')).contains(QString::fromLatin1(name));
    };
    const QString language = parser.value(languageOpt);
    L10nEnvironment env;
    env.preferredLanguages = [language] { return QStringList {language}; };
    L10n::installShared(L10n::create(env));

    double frameTime = 0;
    FrameClock::shared().setTimeSource([&frameTime] { return frameTime; });

    QDir out(parser.value(outOpt));
    out.mkpath(QStringLiteral("."));
    int written = 0;
    for (const char *backdrop : {"dark", "light"}) {
        if (!wanted(parser.value(desktopOpt), backdrop))
            continue;
        const QString tail = QLatin1Char('-') + QString::fromLatin1(backdrop);
        for (const Look &look : kLooks) {
            if (!wanted(parser.value(lookOpt), look.name))
                continue;
            const QString lookName = QString::fromLatin1(look.name);
            for (const State &s : states()) {
                World world;
                world.state.counterSettings().counterThemeMode = 2;
                world.state.counterSettings().counterTheme = look.look;
                s.setup(world);
                CounterCardView view(world.state, world.center);
                if (s.hover) {
                    // The row under the pointer, as a hover would light it.
                    view.refreshNow();
                    const SceneNode *row = nullptr;
                    view.scene()->visit([&](const SceneNode &n) {
                        if (n.hoverKey == QLatin1String(s.hover))
                            row = &n;
                    });
                    if (row) {
                        QMouseEvent move(QEvent::MouseMove, row->frame().center(),
                            row->frame().center(), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
                        QCoreApplication::sendEvent(&view, &move);
                    }
                }
                view.refreshNow();
                // The rgb look mid-turn: a third of the way round.
                frameTime += 3.0;
                SceneRef scene = view.build();
                if (!save(drawScene(*scene, backdrop),
                        out, QStringLiteral("counter-%1-%2").arg(QString::fromLatin1(s.name), lookName) + tail))
                    return 1;
                ++written;
            }
            SceneRef preview = CounterViews::settingsPreview(CounterPalette::make(look.look));
            if (!save(drawScene(*preview, backdrop), out,
                    QStringLiteral("counter-preview-%1").arg(lookName) + tail))
                return 1;
            ++written;
        }
        // Every swatch in a row, as the look picker shows them.
        {
            std::vector<SceneRef> swatches;
            for (const Look &look : kLooks)
                swatches.push_back(CounterViews::lookSwatch(look.look, QSizeF(64, 26)));
            SceneRef strip = Scene::row(8, Scene::RowAlignment::center, swatches);
            if (!save(drawScene(*strip, backdrop), out, QStringLiteral("counter-swatches") + tail))
                return 1;
            ++written;
        }
        for (bool record : {false, true}) {
            TestShareCard card;
            card.value = record ? 412 : 287;
            card.unit = QStringLiteral("CPM");
            card.accuracy = record ? 98 : 94;
            card.peak = record ? 455 : 310;
            card.durationSec = record ? 60 : 15;
            card.isNewRecord = record;
            card.rank = TestRanks::forCPM(card.value, std::nullopt);
            const QImage rendered = CounterViews::renderShareCard(card, 2.0);
            QImage image = canvas(rendered.deviceIndependentSize(), backdrop);
            QPainter p(&image);
            p.drawImage(QPointF(0, 0), rendered);
            p.end();
            if (!save(image, out,
                    QStringLiteral("counter-sharecard-%1").arg(record ? "record" : "plain") + tail))
                return 1;
            ++written;
        }
        for (const char *key : {"counter.hiddenHint", "counter.hiddenHint.long"}) {
            QString message = L10n::shared().string(QStringLiteral("counter.hiddenHint"));
            if (QByteArray(key).endsWith("long"))
                message += QLatin1Char(' ') + message;
            SceneRef hint = CounterViews::hint(message);
            if (!save(drawScene(*hint, backdrop), out,
                    QStringLiteral("counter-hint%1").arg(QByteArray(key).endsWith("long") ? "-long" : "")
                        + tail))
                return 1;
            ++written;
        }
    }
    QTextStream(stdout) << written << " pictures in " << out.absolutePath() << "\n";
    return written > 0 ? 0 : 2;
}
