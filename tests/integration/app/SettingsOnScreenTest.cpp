// The settings panel, its dialogs, the quick pickers and the program's small windows as a user
// meets them on a desktop (registered for openbox and for xfwm4): after a dialog of the settings
// closes, however it closes, the panel is whole, opaque and on top, also when it crossed to the
// keyboard's other side meanwhile; Escape closes only the dialog, drop-down, menu or popover it
// was typed into; the desktop's picture chooser stays in front of our panels, fits the work
// area also on a screen of many dots per inch, and moves neither the panel nor the keyboard;
// every picker fits the work area at 1280×800 and at 1024×600 and scrolls to its footer; the
// appearance picker's rail holds still; the snooze menu never offers to hide the keyboard in
// this program; the answer of a check for updates shows without a notification service; the
// key statistics leave the settings their size.

#include "integration/app/FakeNotificationService.h"
#include "integration/app/ProgramOnScreenTest.h"
#include "model/settings/SettingsPanelGeometry.h"
#include "support/ScreenCheck.h"
#include "support/Spin.h"

#include <QFile>
#include <QFileInfo>
#include <QMap>

#include <gtest/gtest.h>

#include <ostream>

using namespace fingora;

namespace settings_on_screen_test {

namespace {

class SettingsOnScreen : public ProgramOnScreenTest {
protected:
    // The program beside an application window, the keyboard up.
    void startBesideAnApp(const QProcessEnvironment &env = {})
    {
        app = startApp(QStringLiteral("alpha"), QRect(0, 0, 700, 380));
        startProgramDriver(env);
        ASSERT_TRUE(spinUntil([&] { return window("overlay").shown; }, kWaitMs));
    }

    QString say(const QString &command, const QString &prefix)
    {
        return answerOf(program->command(command), prefix);
    }
    static std::optional<QPoint> pointOf(const QString &line)
    {
        if (!line.startsWith("point ") || line.endsWith("none"))
            return std::nullopt;
        return QPoint(line.section(' ', 1, 1).toInt(), line.section(' ', 2, 2).toInt());
    }
    void movePointer(QPoint at)
    {
        session->run("xdotool", {"mousemove", QString::number(at.x()), QString::number(at.y())});
        serveEvents(150);
    }
    void clickAt(QPoint at)
    {
        movePointer(at);
        session->run("xdotool", {"click", "1"});
    }
    QRect geometryOf(std::uint32_t id)
    {
        const auto r
            = session->run("xdotool", {"getwindowgeometry", "--shell", QString::number(id)});
        QMap<QString, int> v;
        for (const QString &l : QString::fromUtf8(r.standardOutput).split('\n'))
            v.insert(l.section('=', 0, 0), l.section('=', 1).toInt());
        return QRect(v.value("X"), v.value("Y"), v.value("WIDTH"), v.value("HEIGHT"));
    }
    // The overlay's control TAG once it holds still, with the pointer at the overlay's top edge.
    std::optional<QPoint> control(const QString &tag)
    {
        std::optional<QPoint> at;
        spinUntil(
            [&] {
                const QRect g = geometryOf(window("overlay").id);
                movePointer(QPoint(g.center().x(), g.top() + 3));
                const auto now = pointOf(say("chrome " + tag, "point"));
                if (!now)
                    return false;
                return std::exchange(at, now) == now;
            },
            kWaitMs);
        return at;
    }
    // The settings panel as the screen shows it: open, whole, opaque and on top.
    void expectSettingsWhole(const QString &picture)
    {
        const Window panel = shownWindow("settings");
        const ScreenCheck::Look look = lookAt(panel, picture);
        EXPECT_TRUE(look.good()) << look.describe().toStdString();
        const auto opacity = probe->opacity(panel.id);
        EXPECT_TRUE(!opacity || *opacity > 0.99) << "left at opacity " << opacity.value_or(-1);
    }
    // The window's frame once it holds still (placements settle after fades and moves).
    QRect settledFrame(std::uint32_t id)
    {
        QRect last;
        spinUntil(
            [&] {
                const QRect now = screen->look(id).frame;
                serveEvents(600);
                return std::exchange(last, now) == now && screen->look(id).frame == now;
            },
            kWaitMs);
        return last;
    }
    void openEditorDialog(const QString &kind)
    {
        ASSERT_TRUE(spinUntil(
            [&] { return answer("editor-dialog " + kind) == "editor-dialog opening"; }, kWaitMs));
    }

};

} // namespace

// Each dialog, closed each way it can close, while the keyboard moved to the top of the screen
// and sent the panel to its other side (a fade out, a move, a fade in).
TEST_F(SettingsOnScreen, AfterEachDialogTheSettingsAreWholeOpaqueAndOnTop)
{
    // Qt's own picture chooser: the desktop's is another program's window (see below).
    QProcessEnvironment env;
    env.insert(QStringLiteral("QT_QPA_PLATFORMTHEME"), QStringLiteral("generic"));
    startBesideAnApp(env);
    const QRect screenArea = probe->screen();
    struct Case {
        const char *dialog;
        const char *close; // "escape": the key typed; "cancel", "accept": the buttons
        const char *typed;
    };
    const Case cases[] = {{"text", "escape", ""}, {"text", "cancel", "ab"},
        {"text", "accept", "ab"}, {"image", "escape", "xyz"}, {"image", "cancel", "xyz"}};
    bool top = true;
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.dialog) + " " + c.close);
        openEditorDialog(c.dialog);
        const Window modal = shownWindow("modal");
        EXPECT_TRUE(spinUntil([&] { return probe->activeWindow() == modal.id; }, kWaitMs))
            << "it has the keyboard";
        if (*c.typed)
            session->run("xdotool", {"type", "--delay", "60", c.typed});
        // The keyboard goes to the other end of the screen: the panel crosses over.
        const QRect overlay = geometryOf(window("overlay").id);
        const int y = top ? 8 : screenArea.height() - overlay.height() - 8;
        top = !top;
        program->command(QStringLiteral("overlay-move %1 %2").arg(overlay.x()).arg(y));
        serveEvents(2000);
        if (QString(c.close) == "escape") {
            session->run("xdotool", {"key", "Escape"});
        } else {
            EXPECT_EQ(answer(QStringLiteral("dialog-close ") + c.close), "dialog-close done");
        }
        EXPECT_TRUE(spinUntil([&] { return !window("modal").shown; }, kWaitMs))
            << "the dialog closes";
        serveEvents(800);
        EXPECT_TRUE(window("settings").shown) << "the settings stay open";
        expectSettingsWhole(QStringLiteral("settings-after-%1-%2").arg(c.dialog, c.close));
    }
}

// Escape typed into a dialog, drop-down, menu or popover the settings opened closes that alone;
// the settings stay open. (The editor's dialogs are above.)
TEST_F(SettingsOnScreen, EscapeClosesOnlyWhatTheSettingsOpened)
{
    startBesideAnApp();
    struct Case {
        const char *control; // the settings' control that opens it, by name
        const char *kind; // "modal": a dialog that takes the focus; "popup": a menu or popover
    };
    const Case cases[]
        = {{"settings.resetAll", "modal"}, {"settings.language", "popup"}, {"popUpButton", "popup"},
            {"colorSwatch", "popup"}, {"hiddenIn.add", "popup"}, {"perApp.add", "popup"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.control);
        if (!window("settings").shown)
            program->command("settings 1");
        std::optional<QPoint> at;
        ASSERT_TRUE(spinUntil(
            [&] {
                at = pointOf(say(QStringLiteral("settings-control ") + c.control, "point"));
                return at.has_value();
            },
            kWaitMs))
            << "the control does not show";
        serveEvents(400); // the column scrolled to it
        at = pointOf(say(QStringLiteral("settings-control ") + c.control, "point"));
        clickAt(*at);
        const Window opened = shownWindow(c.kind);
        if (QString(c.kind) == "modal") {
            EXPECT_TRUE(spinUntil([&] { return probe->activeWindow() == opened.id; }, kWaitMs))
                << "the dialog has the keyboard";
        }
        serveEvents(300);
        session->run("xdotool", {"key", "Escape"});
        EXPECT_TRUE(spinUntil([&] { return !window(c.kind).shown; }, kWaitMs))
            << "Escape closes it";
        EXPECT_FALSE(spinUntil([&] { return !window("settings").shown; }, 1500))
            << "Escape closed the settings too";
    }
}

// With one of the program's own windows in front (one that takes the focus: the answer of a
// check for updates), the snooze menu offers no "Always hide in Fingora".
TEST_F(SettingsOnScreen, TheSnoozeMenuNeverOffersToHideInThisProgram)
{
    startBesideAnApp();
    program->command("check-updates");
    const Window own = shownWindow("update");
    ASSERT_TRUE(spinUntil([&] { return probe->activeWindow() == own.id; }, kWaitMs))
        << "the program is the front application";
    const auto snooze = control("snooze");
    ASSERT_TRUE(snooze);
    clickAt(*snooze);
    ASSERT_TRUE(spinUntil([&] { return window("popup").shown; }, kWaitMs));
    EXPECT_TRUE(pointOf(say("chrome menu-1", "point"))) << "the menu is open";
    EXPECT_FALSE(pointOf(say("chrome menu-exclude", "point"))) << "an exclude row is offered";
}

// Without a notification service, the answer of "Check for Updates" comes in a window of the
// program; with one, as a notice.
TEST_F(SettingsOnScreen, CheckForUpdatesAnswersWithOrWithoutNotifications)
{
    startBesideAnApp();
    program->command("check-updates");
    const Window answerWindow = shownWindow("update");
    const ScreenCheck::Look look = lookAt(answerWindow, "update-answer");
    EXPECT_TRUE(look.good()) << look.describe().toStdString();
    EXPECT_TRUE(spinUntil([&] { return probe->activeWindow() == answerWindow.id; }, kWaitMs))
        << "it has the keyboard";
    session->run("xdotool", {"key", "Escape"});
    EXPECT_TRUE(spinUntil([&] { return !window("update").shown; }, kWaitMs));

    FakeNotificationService notices;
    ASSERT_TRUE(notices.listen(*session));
    program->command("check-updates");
    EXPECT_TRUE(spinUntil([&] { return !notices.bodies.isEmpty(); }, kWaitMs));
    EXPECT_FALSE(spinUntil([&] { return window("update").shown; }, 1500))
        << "a notice was shown: no window";
}

// The key statistics in place of the keyboard leave the settings panel its size.
TEST_F(SettingsOnScreen, TheKeyStatisticsLeaveTheSettingsTheirSize)
{
    startBesideAnApp();
    program->command("settings 1");
    const QSize size = settledFrame(shownWindow("settings").id).size();
    program->command("settings 0");
    ASSERT_TRUE(spinUntil([&] { return !window("settings").shown; }, kWaitMs));

    program->command("statistics-view 1");
    serveEvents(800);
    program->command("settings 1");
    const Window panel = shownWindow("settings");
    const QSize now = settledFrame(panel.id).size();
    // As large as beside the keyboard, but for the margin room making keeps from the screen's
    // edge (the keyboard had sat right on it).
    EXPECT_EQ(now.width(), size.width());
    EXPECT_GE(now.height(), size.height() - SettingsPanelGeometry::dodgeSlack)
        << "squashed to " << now.height() << " from " << size.height();
    const ScreenCheck::Look look = lookAt(panel, "settings-over-statistics");
    EXPECT_TRUE(look.good()) << look.describe().toStdString();
}

// The desktop's picture chooser (the XDG portal's, a window of another program) comes up in
// front of the settings panel and the keyboard, inside the work area with room round it, also
// on a screen of many dots per inch, where it would size itself to the whole screen; neither
// the panel nor the keyboard moves for it, though it is the first window to come to the front;
// Escape closes it alone.
struct ChooserScreen {
    const char *size;
    int dotsPerInch;
};
void PrintTo(const ChooserScreen &s, std::ostream *out)
{
    *out << s.size << " at " << s.dotsPerInch << " dpi";
}

class ChooserOnScreen : public SettingsOnScreen,
                        public ::testing::WithParamInterface<ChooserScreen> {
protected:
    ChooserOnScreen() { screenSize = QString::fromLatin1(GetParam().size); }
};

TEST_P(ChooserOnScreen, TheDesktopsPictureChooserFitsInFrontOfOurPanelsWhichHoldStill)
{
    if (!QFileInfo::exists(QStringLiteral("/usr/libexec/xdg-desktop-portal-gtk")))
        GTEST_SKIP() << "xdg-desktop-portal-gtk is not installed";
    if (GetParam().dotsPerInch != 96) {
        // As a desktop sets it for a screen of many dots per inch; read by the toolkits.
        QFile resources(session->homePath() + QStringLiteral("/Xresources"));
        ASSERT_TRUE(resources.open(QIODevice::WriteOnly));
        resources.write("Xft.dpi: " + QByteArray::number(GetParam().dotsPerInch) + '\n');
        resources.close();
        ASSERT_TRUE(session->run("xrdb", {"-merge", resources.fileName()}).exitCode == 0)
            << "xrdb is not installed";
    }
    // As a later day starts: the keyboard makes room in the window in front (as it does unless
    // told not to), no application window is in front, the settings are opened.
    store(QStringLiteral("makeRoomInApp"), true);
    startProgramDriver();
    ASSERT_TRUE(spinUntil([&] { return window("overlay").shown; }, kWaitMs));
    program->command("settings 1");
    const Window panel = shownWindow("settings");
    const QRect panelAt = settledFrame(panel.id);
    const QRect keyboardAt = settledFrame(window("overlay").id);

    openEditorDialog(QStringLiteral("image"));
    std::uint32_t chooser = 0;
    ASSERT_TRUE(spinUntil(
        [&] {
            const auto r = session->run(
                "xdotool", {"search", "--onlyvisible", "--class", "xdg-desktop-portal-gtk"});
            for (const QString &id : QString::fromUtf8(r.standardOutput).split('\n')) {
                if (!id.isEmpty() && screen->nameOf(id.toUInt()).contains("picture"))
                    chooser = id.toUInt();
            }
            return chooser != 0;
        },
        30000))
        << "the desktop's chooser does not show";
    serveEvents(1500); // what would move for it has moved
    const ScreenCheck::Look look = screen->waitForGood(chooser, {}, 8000);
    screen->picture(QStringLiteral("portal-chooser-%1-%2")
                        .arg(QString::fromLatin1(GetParam().size).section('x', 0, 1),
                            XvfbSession::defaultWindowManager()));
    EXPECT_TRUE(look.mapped && look.onTop()) << look.describe().toStdString();
    const QRect area = probe->workArea();
    EXPECT_TRUE(area.contains(look.frame)) << "outside the work area";
    EXPECT_TRUE(
        look.frame.width() < area.width() * 9 / 10 && look.frame.height() < area.height() * 9 / 10)
        << "covers the screen: " << look.frame.width() << "x" << look.frame.height();
    EXPECT_EQ(settledFrame(panel.id), panelAt) << "the settings moved";
    EXPECT_EQ(settledFrame(window("overlay").id), keyboardAt) << "the keyboard moved";

    EXPECT_TRUE(spinUntil([&] { return probe->activeWindow() == chooser; }, kWaitMs))
        << "it has the keyboard";
    session->run("xdotool", {"key", "Escape"});
    EXPECT_TRUE(spinUntil([&] { return !probe->isViewable(chooser); }, kWaitMs));
    serveEvents(800);
    EXPECT_TRUE(window("settings").shown) << "Escape closed only the chooser";
    expectSettingsWhole(QStringLiteral("settings-after-portal"));
    EXPECT_EQ(settledFrame(panel.id), panelAt) << "the settings moved after it";
}

INSTANTIATE_TEST_SUITE_P(Screens, ChooserOnScreen,
    ::testing::Values(ChooserScreen {"1280x800x24", 96}, ChooserScreen {"2560x1600x24", 192}),
    [](const ::testing::TestParamInfo<ChooserScreen> &p) {
        return QString::fromLatin1(p.param.size).section('x', 0, 1).replace('x', '_').toStdString()
            + '_' + std::to_string(p.param.dotsPerInch) + "dpi";
    });

// Every quick picker is whole inside the work area, on top and off its pill, on a screen of each
// size, with all its blocks showing; the tall ones scroll down to their footer, which opens the
// settings; the appearance picker's rail holds still from tab to tab.
class PickersOnScreen : public SettingsOnScreen,
                        public ::testing::WithParamInterface<const char *> {
protected:
    PickersOnScreen() { screenSize = QString::fromLatin1(GetParam()); }
};

TEST_P(PickersOnScreen, EveryPickerFitsTheWorkAreaAndReachesItsFooter)
{
    for (const char *strategy :
        {"parkBesideWindow", "compactUnderPressure", "dodgeCaret", "makeRoomInApp"})
        store(QString::fromLatin1(strategy), true);
    startBesideAnApp();
    const QString size = QString::fromLatin1(GetParam()).section('x', 0, 1);
    for (const QString pill : {"autohide", "appearance", "hands", "placement", "speed"}) {
        SCOPED_TRACE(pill.toStdString());
        const auto at = control("pill-" + pill);
        ASSERT_TRUE(at) << "the pill shows";
        clickAt(*at);
        const Window picker = shownWindow("popup");
        const ScreenCheck::Look look = lookAt(picker, "picker-" + pill + '-' + size);
        EXPECT_TRUE(look.good()) << look.describe().toStdString();
        EXPECT_FALSE(look.frame.contains(*at)) << "the picker covers its own pill";

        if (pill == "appearance") {
            for (int tab = 0; tab < 4; ++tab) {
                const auto railButton
                    = pointOf(say(QStringLiteral("picker-control rail: %1").arg(tab), "point"));
                ASSERT_TRUE(railButton) << tab;
                clickAt(*railButton);
                serveEvents(400);
                EXPECT_EQ(screen->look(picker.id).frame, look.frame) << "tab " << tab;
                EXPECT_EQ(pointOf(say(QStringLiteral("picker-control rail: %1").arg(tab), "point")),
                    railButton)
                    << "the rail moved under the pointer";
            }
        }
        if (pill == "speed") {
            session->run("xdotool", {"key", "Escape"});
            spinUntil([&] { return !window("popup").shown; }, kWaitMs);
            continue;
        }
        // The wheel over the picker until its footer shows, then the footer opens the settings.
        std::optional<QPoint> footer;
        spinUntil(
            [&] {
                footer = pointOf(say("picker-control footer", "point"));
                if (footer)
                    return true;
                movePointer(look.frame.center());
                session->run("xdotool", {"click", "--repeat", "4", "5"});
                return false;
            },
            kWaitMs);
        ASSERT_TRUE(footer) << "the footer cannot be reached";
        clickAt(*footer);
        EXPECT_TRUE(spinUntil([&] { return window("settings").shown; }, kWaitMs))
            << "the footer opens the settings";
        program->command("settings 0");
        spinUntil([&] { return !window("settings").shown && !window("popup").shown; }, kWaitMs);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, PickersOnScreen, ::testing::Values("1280x800x24", "1024x600x24"),
    [](const ::testing::TestParamInfo<const char *> &screenParam) {
        return QString::fromLatin1(screenParam.param)
            .section('x', 0, 1)
            .replace('x', '_')
            .toStdString();
    });

} // namespace settings_on_screen_test
