// Practice opened as a user opens it from the system tray (registered for openbox and for xfwm4):
// the tray icon's menu, walked with the keyboard, opens the hub; its ladder, continued, counts
// every key typed into the first line from the moment the line shows. So it does beside another
// application, and with no other application at all after one of the program's own windows that
// take the focus closed (the tour by its last button, the keyboard editor's dialogs by Escape),
// when the window manager has only its own window left to give the focus to. Opened while the
// tour of a first start is up, the hub and the keyboard share the screen as they do without it,
// and the keyboard goes back to the user's place after practice once the tour has closed.

#include "integration/app/LadderKeys.h"
#include "integration/app/ProgramDesktopTest.h"
#include "integration/app/ProgramWindow.h"
#include "model/keymodel/KeyEvent.h"
#include "model/practice/PracticeEngine.h"
#include "model/tour/OnboardingJourney.h"
#include "platform/linux/evdev/EvdevKeyCodes.h"
#include "platform/ports/MemorySettingsStore.h"
#include "runtime/VirtualScheduler.h"
#include "support/ScreenCheck.h"
#include "support/Spin.h"

#include <QFile>
#include <QMap>
#include <QRegularExpression>

#include <linux/input-event-codes.h>

using namespace fingora;

namespace practice_from_tray_on_x_test {

namespace {

constexpr int kWaitMs = kStateWaitMs;
// Where the chooser's ladder row and the map's continue button are on the hub panel.
constexpr QPoint kLadderRow {280, 213};
constexpr QPoint kContinueButton {478, 534};

using fingora::testing::evdevFor;
using fingora::testing::firstLadderLine;

// What the user did before opening practice.
enum class Before {
    nothingBesideAnApplication,
    finishingTheTour, // its last page's button, with no other application open
    closingTheEditorsDialogs, // the picture chooser and the text prompt, each by Escape
};

struct Journey {
    const char *name;
    Before before;
};

void PrintTo(const Journey &journey, std::ostream *out)
{
    *out << journey.name;
}

class PracticeFromTheTray : public ProgramDesktopTest,
                            public ::testing::WithParamInterface<Journey> {
protected:
    void SetUp() override
    {
        ProgramDesktopTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        if (QStandardPaths::findExecutable("trayer").isEmpty())
            GTEST_SKIP() << "trayer is not installed";
        tray = session->start(QStringLiteral("trayer"),
            {"--edge", "bottom", "--align", "right", "--widthtype", "pixel", "--width", "200",
                "--heighttype", "pixel", "--height", "24"});
        ASSERT_TRUE(spinUntil(
            [&] {
                return session->run("xwininfo", {"-name", "panel"}).exitCode == 0;
            },
            kWaitMs));
    }

    QString answer(const QString &command)
    {
        return answerOf(program->command(command), command.section(' ', 0, 0));
    }
    bool tourShown()
    {
        return answerOf(program->command("tour-state"), "tour").contains("shown=1");
    }

    // The middle of the program's icon in the tray, once it is embedded there.
    std::optional<QPoint> trayIcon()
    {
        std::optional<QPoint> at;
        spinUntil(
            [&] {
                // Among the windows the tray's panel holds.
                static const QRegularExpression panel(
                    QStringLiteral(R"((0x[0-9a-f]+) "panel": \("panel" "trayer"\))"));
                const auto inPanel = panel.match(
                    QString::fromUtf8(session->run("xwininfo", {"-root", "-tree"}).standardOutput));
                if (!inPanel.hasMatch())
                    return false;
                const QString tree = QString::fromUtf8(
                    session->run("xwininfo", {"-tree", "-id", inPanel.captured(1)}).standardOutput);
                static const QRegularExpression icon(
                    QStringLiteral(R"((0x[0-9a-f]+) [^\n]*\("[^"]*" "Fingora"\))"));
                const auto match = icon.match(tree);
                if (!match.hasMatch())
                    return false;
                const auto shell
                    = session->run("xdotool", {"getwindowgeometry", "--shell", match.captured(1)});
                QMap<QString, int> g;
                for (const QString &l : QString::fromUtf8(shell.standardOutput).split('\n'))
                    g.insert(l.section('=', 0, 0), l.section('=', 1).toInt());
                if (g.value("WIDTH") <= 1)
                    return false;
                at = QPoint(
                    g.value("X") + g.value("WIDTH") / 2, g.value("Y") + g.value("HEIGHT") / 2);
                return true;
            },
            kWaitMs);
        return at;
    }

    // The hub's top-left corner on the screen, once it shows and holds still (it docks above
    // the keyboard a moment after it opens).
    std::optional<QPoint> hubCorner()
    {
        std::optional<QPoint> at;
        const bool still = spinUntil(
            [&] {
                const QString w = answer("window hub");
                if (!w.contains("shown=1"))
                    return false;
                const auto shell = session->run(
                    "xdotool", {"getwindowgeometry", "--shell", w.section(' ', 1, 1)});
                QMap<QString, int> g;
                for (const QString &l : QString::fromUtf8(shell.standardOutput).split('\n'))
                    g.insert(l.section('=', 0, 0), l.section('=', 1).toInt());
                const QPoint now(g.value("X"), g.value("Y"));
                serveEvents(200);
                return std::exchange(at, now) == now;
            },
            kWaitMs);
        return still ? at : std::nullopt;
    }

    void click(QPoint at)
    {
        session->run("xdotool",
            {"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "1"});
    }

    // The tour stored as left on its last page, so the start opens it there.
    static void leaveTourOnItsLastPage()
    {
        OnboardingJourney::Progress left;
        left.page = OnboardingJourney::Page::done;
        left.furthestSection = OnboardingJourney::sectionCount - 1;
        left.started = true;
        JsonFileSettingsStore settings(JsonFileSettingsStore::defaultPath());
        settings.setData(OnboardingJourney::storeKey, left.toJson());
        settings.flush();
    }

    void finishTheTour()
    {
        ASSERT_TRUE(spinUntil([&] { return tourShown(); }, kWaitMs))
            << "the tour opens where it was left";
        std::optional<QPoint> button;
        ASSERT_TRUE(spinUntil(
            [&] {
                const QString p = answerOf(program->command("tour tourForward"), "point");
                if (p.isEmpty() || p.contains("none"))
                    return false;
                button = QPoint(p.section(' ', 1, 1).toInt(), p.section(' ', 2, 2).toInt());
                return true;
            },
            kWaitMs));
        // The tour takes the focus as it opens; the button is pressed once it has.
        ASSERT_TRUE(spinUntil([&] { return probe->activeWindow().value_or(0) != 0; }, kWaitMs))
            << "the tour takes the focus";
        click(*button);
        ASSERT_TRUE(spinUntil([&] { return !tourShown(); }, kWaitMs))
            << "the last page's button finishes the tour";
    }

    // Opens one of the editor's dialogs, waits until it has the focus and closes it with Escape,
    // as a user types it.
    void escapeFromEditorDialog(const QString &kind)
    {
        const std::uint32_t before = probe->activeWindow().value_or(0);
        ASSERT_TRUE(spinUntil(
            [&] { return answer("editor-dialog " + kind) == "editor-dialog opening"; }, kWaitMs));
        std::uint32_t dialog = 0;
        ASSERT_TRUE(spinUntil(
            [&] {
                dialog = probe->activeWindow().value_or(0);
                return dialog != 0 && dialog != before && probe->isViewable(dialog);
            },
            30000))
            << "the " << kind.toStdString() << " dialog takes the focus";
        session->run("xdotool", {"key", "Escape"});
        ASSERT_TRUE(spinUntil([&] { return !probe->isViewable(dialog); }, kWaitMs))
            << "Escape closes the " << kind.toStdString() << " dialog";
    }

    // The tray menu, walked with the keyboard: its third entry is Practice.
    void openPracticeFromTheTray()
    {
        const auto icon = trayIcon();
        ASSERT_TRUE(icon) << "the icon sits in the tray";
        click(*icon);
        ASSERT_TRUE(spinUntil([&] { return answer("window popup").contains("shown=1"); }, kWaitMs))
            << "the tray menu opens: " << answer("window popup").toStdString() << " icon at "
            << icon->x() << "," << icon->y();
        session->run("xdotool", {"key", "Down", "Down", "Down", "Return"});
    }

    // The window of KIND on the screen once it has held still a moment; empty when it does not
    // show.
    QRect stillFrame(ScreenCheck &screen, const QString &kind)
    {
        QRect last;
        int still = 0;
        spinUntil(
            [&] {
                serveEvents(150);
                const ProgramWindow w = ProgramWindow::fromAnswer(answer("window " + kind));
                const QRect now = w.shown && w.id ? screen.look(w.id).frame : QRect();
                still = (!now.isEmpty() && now == last) ? still + 1 : 0;
                last = now;
                return still >= 3;
            },
            kWaitMs);
        return last;
    }

    std::unique_ptr<QProcess> tray;
};

} // namespace

TEST_P(PracticeFromTheTray, TheFirstLadderLineCountsEveryKeyTypedTheMomentItShows)
{
    const QStringList line = firstLadderLine();
    ASSERT_GE(line.size(), 9);
    std::unique_ptr<HelperProcess> app;
    if (GetParam().before == Before::nothingBesideAnApplication)
        app = startApp(QStringLiteral("alpha"), QRect(0, 0, 900, 420));
    if (GetParam().before == Before::finishingTheTour)
        leaveTourOnItsLastPage();
    startProgramDriver();
    if (GetParam().before == Before::finishingTheTour) {
        ASSERT_NO_FATAL_FAILURE(finishTheTour());
    }
    if (GetParam().before == Before::closingTheEditorsDialogs) {
        ASSERT_NO_FATAL_FAILURE(escapeFromEditorDialog(QStringLiteral("image")));
        ASSERT_NO_FATAL_FAILURE(escapeFromEditorDialog(QStringLiteral("text")));
        answer("settings 0");
        ASSERT_TRUE(
            spinUntil([&] { return answer("window settings").contains("shown=0"); }, kWaitMs));
    }
    ASSERT_NO_FATAL_FAILURE(openPracticeFromTheTray());
    const auto hub = hubCorner();
    ASSERT_TRUE(hub) << "the hub opens";

    click(*hub + kLadderRow);
    ASSERT_TRUE(
        spinUntil([&] { return answer("practice").contains("exercise=1 onMap=1"); }, kWaitMs))
        << "the ladder's map shows: " << answer("practice").toStdString();
    click(*hub + kContinueButton);
    ASSERT_TRUE(spinUntil([&] { return answer("practice").contains("onMap=0"); }, kWaitMs))
        << "the line shows";

    // Typed at once, as a user who sees the line does.
    for (int i = 0; i < 9; ++i) {
        const int key = evdevFor(line[i]);
        ASSERT_GE(key, 0) << line[i].toStdString();
        keyboard->tap(key);
    }
    const QString typed = QStringLiteral("typed=9/%1").arg(line.size());
    EXPECT_TRUE(spinUntil([&] { return answer("practice").contains(typed); }, kWaitMs))
        << answer("practice").toStdString() << ", " << answer("secure").toStdString();
    for (const QString &seen : app ? app->lines() : QStringList {})
        EXPECT_FALSE(seen.startsWith(QLatin1String("key ")))
            << "reached the application: " << seen.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Journeys, PracticeFromTheTray,
    ::testing::Values(Journey {"besideAnApplication", Before::nothingBesideAnApplication},
        Journey {"afterTheTourAlone", Before::finishingTheTour},
        Journey {"afterTheEditorsDialogsAlone", Before::closingTheEditorsDialogs}),
    [](const auto &journey) { return std::string(journey.param.name); });

TEST_F(PracticeFromTheTray, WithTheTourOpenTheHubAndTheKeyboardShareTheScreen)
{
    // A first start: nothing stored, and the tour opens.
    QFile::remove(JsonFileSettingsStore::defaultPath());
    startProgramDriver();
    ASSERT_TRUE(spinUntil([&] { return answer("window tour").contains("shown=1"); }, kWaitMs))
        << "the tour opens";
    openPracticeFromTheTray();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(hubCorner()) << "the hub opens";

    ScreenCheck screen(session->display());
    const auto text = [](const QRect &r) {
        return QStringLiteral("%1,%2 %3x%4")
            .arg(r.x())
            .arg(r.y())
            .arg(r.width())
            .arg(r.height())
            .toStdString();
    };
    const QRect work = screen.workArea();
    const std::uint32_t overlay = ProgramWindow::fromAnswer(answer("window overlay")).id;
    QRect placed;
    // The hub and the keyboard hold still side by side, the keyboard whole in the work area,
    // and nothing of the program's own (the hub, the tour) lies over the keyboard.
    const auto expectShared = [&](const QString &step) {
        SCOPED_TRACE(step.toStdString());
        const QRect hub = stillFrame(screen, QStringLiteral("hub"));
        const QRect keys = stillFrame(screen, QStringLiteral("overlay"));
        screen.picture(QStringLiteral("practice-over-the-tour-%1-%2")
                           .arg(step, XvfbSession::defaultWindowManager()));
        ASSERT_FALSE(keys.isEmpty()) << "the keyboard shows";
        placed = keys;
        EXPECT_FALSE(hub.intersects(keys))
            << "the hub " << text(hub) << " lies over the keyboard " << text(keys);
        EXPECT_TRUE(work.contains(keys))
            << "the keyboard " << text(keys) << " leaves the work area " << text(work);
        for (int y = keys.top() + 2; y < keys.bottom(); y += 24) {
            for (int x = keys.left() + 2; x < keys.right(); x += 24) {
                const std::uint32_t top = screen.topmostAt(QPoint(x, y));
                if (top != overlay) {
                    ADD_FAILURE() << "the keyboard is covered at " << x << "," << y << " by "
                                  << screen.nameOf(top).toStdString();
                    return;
                }
            }
        }
    };
    expectShared(QStringLiteral("opened"));
    const QRect keysBefore = placed;

    // The window manager moves the tour's window (as it does when the work area changes under
    // it): no drag of the user's, and the keyboard is practice's to place now.
    const ProgramWindow tour = ProgramWindow::fromAnswer(answer("window tour"));
    const QRect tourFrame = screen.look(tour.id).frame;
    session->run("xdotool",
        {"windowmove", QString::number(tour.id), QString::number(tourFrame.x()),
            QString::number(std::max(0, tourFrame.y() - 40))});
    serveEvents(600);
    expectShared(QStringLiteral("tour-moved"));
    EXPECT_EQ(placed, keysBefore) << "the keyboard stays where practice put it";
}

TEST_F(PracticeFromTheTray, TheTourClosedDuringPracticeLeavesTheKeyboardToGoBackToTheUsersPlace)
{
    // A first start, with a place of the user's for the keyboard (its bottom-left corner, y
    // upwards), away from the bottom middle where the tour keeps it.
    QFile::remove(JsonFileSettingsStore::defaultPath());
    const QPoint users(60, 150);
    store(QStringLiteral("overlayPositionX"), double(users.x()));
    store(QStringLiteral("overlayPositionY"), double(users.y()));
    startProgramDriver();
    ASSERT_TRUE(spinUntil([&] { return tourShown(); }, kWaitMs)) << "the tour opens";
    ASSERT_NO_FATAL_FAILURE(openPracticeFromTheTray());
    ASSERT_TRUE(hubCorner()) << "the hub opens";
    ScreenCheck screen(session->display());
    const QRect practising = stillFrame(screen, QStringLiteral("overlay"));
    ASSERT_FALSE(practising.isEmpty()) << "the keyboard shows beside the hub";

    // The user closes the tour's window as any window, then leaves practice by its pill.
    const ProgramWindow tour = ProgramWindow::fromAnswer(answer("window tour"));
    session->run("xdotool", {"windowactivate", "--sync", QString::number(tour.id)});
    session->run("xdotool", {"key", "alt+F4"});
    ASSERT_TRUE(spinUntil([&] { return !tourShown(); }, kWaitMs)) << "Alt+F4 closes the tour";
    const ProgramWindow dimmer = ProgramWindow::fromAnswer(answer("dimmer"));
    ASSERT_TRUE(dimmer.shown && dimmer.id) << answer("dimmer").toStdString();
    const QRect behind = screen.look(dimmer.id).frame;
    click(QPoint(behind.right() - 42, behind.top() + 38));
    ASSERT_TRUE(spinUntil([&] { return answer("state").contains("hub=0"); }, kWaitMs))
        << "the pill ends practice: " << answer("state").toStdString();

    const QRect keys = stillFrame(screen, QStringLiteral("overlay"));
    screen.picture(QStringLiteral("practice-after-the-tour-closed-%1")
                       .arg(XvfbSession::defaultWindowManager()));
    ASSERT_FALSE(keys.isEmpty()) << "the keyboard stays on screen";
    const int height
        = screen.look(ProgramWindow::fromAnswer(answer("window overlay")).id).screen.height();
    EXPECT_EQ(keys.topLeft(), QPoint(users.x(), height - users.y() - keys.height()))
        << "the keyboard is at " << keys.x() << "," << keys.y();
}

} // namespace practice_from_tray_on_x_test
