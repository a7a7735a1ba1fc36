// The two games of the practice hub in the whole program on a desktop session: opened from the
// hub's chooser, started with the space bar, the word on the field typed with XTest for points,
// and at the end the result card over the field and the best score stored.

#include "integration/app/TourPutAway.h"
#include "support/XProbe.h"
#include "model/keymodel/KeyEvent.h"
#include "platform/linux/evdev/EvdevKeyCodes.h"
#include "platform/linux/xdg/JsonFileSettingsStore.h"
#include "support/HelperProcess.h"
#include "support/Spin.h"
#include "support/XTestKeyboard.h"
#include "support/XvfbSession.h"

#include <QCoreApplication>
#include <QImage>
#include <QStandardPaths>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>

using namespace fingora;

namespace games_on_x_test {

namespace {

constexpr int kWaitMs = kStateWaitMs;
constexpr int kEscape = 1;
constexpr int kSpace = 57;
// The chooser's game rows on the hub panel of a new user.
constexpr QPoint kArcadeRow {280, 329};
constexpr QPoint kSushiRow {280, 387};

struct GameState {
    int phase = -1;
    int score = 0;
    QStringList keys;
};

class GamesOnX : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!XvfbSession::isAvailable() || QStandardPaths::findExecutable("xdotool").isEmpty())
            GTEST_SKIP() << "Xvfb or xdotool is not installed";
        session = std::make_unique<XvfbSession>(XvfbSessionOptions {
            .windowManager = true, .compositor = true, .accessibilityBus = true});
        ASSERT_TRUE(session->isRunning()) << session->errorString().toStdString();
        probe = std::make_unique<XProbe>(session->display());
        keyboard = std::make_unique<XTestKeyboard>(session->display());
        putTourAway();
    }

    static void store(const QString &key, const QVariant &value)
    {
        JsonFileSettingsStore settings(JsonFileSettingsStore::defaultPath());
        settings.setObject(key, value);
        settings.flush();
    }

    void startProgram()
    {
        QProcessEnvironment env;
        env.insert(QStringLiteral("LANGUAGE"), QStringLiteral("en"));
        env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
        program = std::make_unique<HelperProcess>(
            *session, FINGORA_PROGRAM_DRIVER, QStringList {}, env);
        ASSERT_TRUE(program->waitFor("ready", kWaitMs));
    }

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

    void clickAt(QPoint at)
    {
        session->run("xdotool",
            {"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "1"});
    }

    GameState game(const QString &which)
    {
        GameState g;
        for (const QString &line : program->command("game " + which).value_or(QStringList {})) {
            if (!line.startsWith(QLatin1String("game ")))
                continue;
            for (const QString &field : line.mid(5).split(' ')) {
                const QString value = field.section('=', 1);
                if (field.startsWith(QLatin1String("phase=")))
                    g.phase = value.toInt();
                else if (field.startsWith(QLatin1String("score=")))
                    g.score = value.toInt();
                else if (field.startsWith(QLatin1String("keys=")) && !value.isEmpty())
                    g.keys = value.split(',');
            }
        }
        return g;
    }

    // The evdev key at the place of a letter key of the built-in layout.
    static int evdevFor(const QString &keyName)
    {
        for (const auto &[code, name] : KeyEvent::physicalKeysInRowOrder()) {
            if (name == keyName)
                return EvdevKeyCodes::evdevCode(code).value_or(-1);
        }
        return -1;
    }

    // Types the word the game expects next; false when there is none yet.
    bool typeExpectedWord(const QString &which)
    {
        const GameState g = game(which);
        if (g.keys.isEmpty())
            return false;
        for (const QString &k : g.keys) {
            const int code = evdevFor(k);
            EXPECT_GT(code, 0) << k.toStdString();
            keyboard->tap(code);
            QThread::msleep(60);
        }
        return true;
    }

    QImage picture(const QRect &area)
    {
        QThread::msleep(400);
        return probe->image(area);
    }
    // The area once the screen shows something other than `before` there (or, after the wait,
    // as it is).
    QImage pictureOtherThan(const QRect &area, const QImage &before)
    {
        QImage now;
        spinUntil(
            [&] {
                now = probe->image(area);
                return now != before;
            },
            kWaitMs);
        return now;
    }

    // The hub's area once it shows and holds still: it docks beside the keyboard a moment after
    // it opens.
    QRect stillHub()
    {
        QRect last;
        spinUntil(
            [&] {
                const QRect now = windowArea(QStringLiteral("Fingora Practice"));
                serveEvents(300);
                return !now.isEmpty() && std::exchange(last, now) == now;
            },
            kWaitMs);
        return last;
    }

    // The hub's exercise by its number, 0 on the chooser.
    int exercise()
    {
        for (const QString &line : program->command("state").value_or(QStringList {})) {
            for (const QString &field : line.split(' ')) {
                if (field.startsWith(QLatin1String("exercise=")))
                    return field.section('=', 1).toInt();
            }
        }
        return 0;
    }

    // Opens a game from the chooser, types a word, ends the game; the best score it stored.
    int playFromChooser(const QString &which, QPoint row)
    {
        program->command("hub");
        const QRect hub = stillHub();
        EXPECT_FALSE(hub.isEmpty()) << "the hub shows";
        clickAt(hub.topLeft() + row);
        EXPECT_TRUE(spinUntil([&] { return exercise() != 0; }, kWaitMs)) << "the game opens";
        EXPECT_TRUE(spinUntil([&] { return game(which).phase == 0; }, kWaitMs));
        const QImage start = picture(hub);
        keyboard->tap(kSpace);
        EXPECT_TRUE(spinUntil([&] { return game(which).phase == 1; }, kWaitMs)) << "playing";
        EXPECT_TRUE(spinUntil([&] { return !game(which).keys.isEmpty(); }, kWaitMs));
        const QImage playing = pictureOtherThan(hub, start);
        EXPECT_NE(playing, start) << "the start card gave way to the field";
        EXPECT_TRUE(typeExpectedWord(which));
        EXPECT_TRUE(spinUntil([&] { return game(which).score > 0; }, kWaitMs)) << "points";
        const int score = game(which).score;
        keyboard->tap(kEscape);
        EXPECT_TRUE(spinUntil([&] { return game(which).phase == 2; }, kWaitMs)) << "game over";
        const QImage result = pictureOtherThan(hub, playing);
        EXPECT_NE(result, playing) << "the result card shows";
        keyboard->tap(kEscape); // leaves for the chooser
        EXPECT_TRUE(spinUntil([&] { return game(which).phase == 0; }, kWaitMs));
        return score;
    }

    std::unique_ptr<XvfbSession> session;
    std::unique_ptr<XProbe> probe;
    std::unique_ptr<XTestKeyboard> keyboard;
    std::unique_ptr<HelperProcess> program;
};

} // namespace

TEST_F(GamesOnX, EachGameStartsFromTheHubScoresATypedWordAndStoresItsBest)
{
    store(QStringLiteral("arcadeMode"), 1); // one word at a time, standing still
    startProgram();
    const int arcade = playFromChooser(QStringLiteral("arcade"), kArcadeRow);
    const int sushi = playFromChooser(QStringLiteral("sushi"), kSushiRow);
    ASSERT_GT(arcade, 0);
    ASSERT_GT(sushi, 0);

    program->process().terminate();
    ASSERT_TRUE(program->process().waitForFinished(kWaitMs));
    JsonFileSettingsStore saved(JsonFileSettingsStore::defaultPath());
    EXPECT_EQ(saved.integerValue(QStringLiteral("arcadeBest_latin_0")), arcade);
    EXPECT_EQ(saved.integerValue(QStringLiteral("sushiBest_latin_0")), sushi);
}

} // namespace games_on_x_test
