// The onboarding tour in the whole program on a desktop session: a first start with an empty
// home opens it, framed by the window manager and wholly on screen; clicking through every page
// finishes it and leaves the answers' recommendation and the style choices in the user's
// settings; the next start leaves it closed, and the tray's "Replay Tour" opens it again.

#include "integration/app/ProgramDesktopTest.h"
#include "integration/app/TrayHost.h"
#include "model/renderer/KeyboardColorMode.h"
#include "model/renderer/KeyboardLook.h"
#include "model/tour/OnboardingJourney.h"
#include "support/Spin.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace fingora;

namespace {

constexpr int kWaitMs = kStateWaitMs;
using Page = OnboardingJourney::Page;

class TourOnX : public ProgramDesktopTest {
protected:
    void SetUp() override
    {
        ProgramDesktopTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(tray.listen(*session));
        // A first start: nothing stored at all.
        QFile::remove(JsonFileSettingsStore::defaultPath());
    }

    struct TourState {
        bool shown = false;
        int page = -1;
        // The window with the window manager's frame and without it, as the program knows them.
        QRect frame;
        QRect pageArea;
    };
    TourState tourState()
    {
        const QString s = answerOf(program->command("tour-state"), "tour");
        const auto rect = [&s](const QString &name) {
            const QStringList v = s.section(name + '=', 1).section(' ', 0, 0).split(',');
            return QRect(v.value(0).toInt(), v.value(1).toInt(), v.value(2).toInt(), v.value(3).toInt());
        };
        return {s.contains("shown=1"), s.section(" page=", 1).section(' ', 0, 0).toInt(),
            rect(QStringLiteral("frame")), rect(QStringLiteral("page-area"))};
    }
    bool tourShows(bool shown, int timeoutMs = kWaitMs)
    {
        return spinUntil([&] { return tourState().shown == shown; }, timeoutMs);
    }
    // Where the program says the control is; none while it is not on show.
    std::optional<QPoint> controlAt(const QString &name, int index = 0)
    {
        const QString point
            = answerOf(program->command(QStringLiteral("tour %1 %2").arg(name).arg(index)), "point");
        if (point.isEmpty() || point.endsWith("none"))
            return std::nullopt;
        return QPoint(point.section(' ', 1, 1).toInt(), point.section(' ', 2, 2).toInt());
    }
    // Clicks the control with XTest, as a user would, once it shows on screen.
    void click(const QString &name, int index = 0)
    {
        std::optional<QPoint> at;
        ASSERT_TRUE(spinUntil([&] { return bool(at = controlAt(name, index)); }, kWaitMs))
            << name.toStdString();
        ASSERT_TRUE(QRect(QPoint(0, 0), screenSize()).contains(*at))
            << name.toStdString() << " lies off screen at " << at->x() << "," << at->y();
        session->run("xdotool", {"mousemove", QString::number(at->x()), QString::number(at->y())});
        serveEvents(150);
        session->run("xdotool", {"click", "1"});
        serveEvents(250);
    }
    QSize screenSize()
    {
        const auto r = session->run("xdotool", {"getdisplaygeometry"});
        const QString s = QString::fromUtf8(r.standardOutput).trimmed();
        return QSize(s.section(' ', 0, 0).toInt(), s.section(' ', 1, 1).toInt());
    }
    void stopProgram()
    {
        program->process().terminate();
        ASSERT_TRUE(program->process().waitForFinished(kWaitMs));
        program.reset();
    }
    static OnboardingJourney::Progress savedTour(const JsonFileSettingsStore &saved)
    {
        const auto data = saved.dataValue(OnboardingJourney::storeKey);
        return OnboardingJourney::Progress::fromJson(data.value_or(QByteArray()))
            .value_or(OnboardingJourney::Progress {});
    }

    TrayHost tray;
};

} // namespace

TEST_F(TourOnX, AFirstStartOpensTheTourClickingThroughFinishesItAndTheTrayReplaysIt)
{
    startProgramDriver();
    ASSERT_TRUE(tourShows(true)) << "a first start opens the tour";
    EXPECT_EQ(tourState().page, int(Page::welcome));
    // Framed by the window manager (its title bar above the page), the whole window is on
    // screen, footer included.
    const QRect screen(QPoint(0, 0), screenSize());
    TourState framed;
    EXPECT_TRUE(spinUntil(
        [&] {
            framed = tourState();
            return framed.frame.top() < framed.pageArea.top() && screen.contains(framed.frame);
        },
        kWaitMs))
        << framed.frame.x() << "," << framed.frame.y() << " " << framed.frame.width() << "x"
        << framed.frame.height();

    // Every page in turn with the footer's forward button, answering the questions ("rarely"
    // looks down, "home" finds its way back: the calm profile) and choosing a style.
    for (int turn = 0; turn < 2 * OnboardingJourney::pageCount; ++turn) {
        const TourState now = tourState();
        if (!now.shown)
            break;
        switch (Page(now.page)) {
        case Page::gaze:
            click(QStringLiteral("tourAnswer"), 2);
            break;
        case Page::hands:
            click(QStringLiteral("tourAnswer"), 1);
            break;
        case Page::style:
            click(QStringLiteral("tourColorCard"), 1); // "Monoton"
            click(QStringLiteral("tourLookCard"), 0); // "Flatt"
            click(QStringLiteral("tourRowCard"), 0); // the number row, off by default
            break;
        default:
            break;
        }
        click(QStringLiteral("tourForward"));
        ASSERT_TRUE(spinUntil(
            [&] {
                const TourState after = tourState();
                return !after.shown || after.page != now.page;
            },
            kWaitMs))
            << "forward leaves page " << now.page;
        if (const TourState after = tourState(); after.shown) {
            EXPECT_EQ(after.page, now.page + 1);
        }
    }
    ASSERT_TRUE(tourShows(false)) << "the last page's button finishes the tour";
    stopProgram();

    {
        JsonFileSettingsStore saved(JsonFileSettingsStore::defaultPath());
        EXPECT_TRUE(saved.boolValue(QStringLiteral("hasCompletedOnboarding")).value_or(false));
        EXPECT_TRUE(savedTour(saved).completed);
        EXPECT_EQ(savedTour(saved).gaze, QStringLiteral("rarely"));
        EXPECT_EQ(savedTour(saved).hands, QStringLiteral("home"));
        // The calm profile's recommendation: no drawn hands, the keyboard hides when idle.
        EXPECT_FALSE(saved.boolValue(QStringLiteral("showHandsOverlay")).value_or(true));
        EXPECT_TRUE(saved.boolValue(QStringLiteral("autoHideWhenIdle")).value_or(false));
        // The style page's choices.
        EXPECT_EQ(saved.integerValue(QStringLiteral("keyboardColorMode")),
            KeyboardColorModes::rawValue(KeyboardColorMode::monotone));
        EXPECT_EQ(saved.integerValue(QStringLiteral("keyboardLook")),
            KeyboardLooks::rawValue(KeyboardLook::flat));
        EXPECT_TRUE(saved.boolValue(QStringLiteral("showNumberRow")).value_or(false));
        const QSet<QString> edited {"color", "look", "numbers"};
        EXPECT_EQ(savedTour(saved).editedSettings, edited);
    }

    // Finished: the next start leaves it closed, but the tray's "Replay Tour" opens it again
    // from the start.
    startProgramDriver();
    serveEvents(2000);
    EXPECT_FALSE(tourState().shown) << "a finished tour does not open by itself";
    ASSERT_TRUE(spinUntil([&] { return !tray.watcher.registered.isEmpty(); }, kWaitMs));
    ASSERT_TRUE(tray.click(tray.watcher.registered.constLast(), QStringLiteral("Replay Tour")));
    ASSERT_TRUE(tourShows(true)) << "the tray replays the tour";
    EXPECT_EQ(tourState().page, int(Page::welcome));
    stopProgram();
    JsonFileSettingsStore saved(JsonFileSettingsStore::defaultPath());
    EXPECT_FALSE(savedTour(saved).completed) << "a replay starts the tour over";
    // A replay keeps what the user chose.
    EXPECT_EQ(saved.integerValue(QStringLiteral("keyboardLook")),
        KeyboardLooks::rawValue(KeyboardLook::flat));
}
