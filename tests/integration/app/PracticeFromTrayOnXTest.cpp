// Practice opened as a user opens it from the system tray (registered for openbox and for xfwm4):
// the tray icon's menu, walked with the keyboard, opens the hub; its ladder, continued, counts
// every key typed into the first line from the moment the line shows.

#include "integration/app/LadderKeys.h"
#include "integration/app/ProgramDesktopTest.h"
#include "model/keymodel/KeyEvent.h"
#include "model/practice/PracticeEngine.h"
#include "platform/linux/evdev/EvdevKeyCodes.h"
#include "platform/ports/MemorySettingsStore.h"
#include "runtime/VirtualScheduler.h"
#include "support/Spin.h"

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

class PracticeFromTheTray : public ProgramDesktopTest {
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

    std::unique_ptr<QProcess> tray;
};

} // namespace

TEST_F(PracticeFromTheTray, TheFirstLadderLineCountsEveryKeyTypedTheMomentItShows)
{
    const QStringList line = firstLadderLine();
    ASSERT_GE(line.size(), 9);
    auto app = startApp(QStringLiteral("alpha"), QRect(0, 0, 900, 420));
    startProgramDriver();
    const auto icon = trayIcon();
    ASSERT_TRUE(icon) << "the icon sits in the tray";

    // The tray menu, walked with the keyboard: its third entry is Practice.
    click(*icon);
    ASSERT_TRUE(spinUntil([&] { return answer("window popup").contains("shown=1"); }, kWaitMs))
        << "the tray menu opens: " << answer("window popup").toStdString() << " icon at "
        << icon->x() << "," << icon->y();
    session->run("xdotool", {"key", "Down", "Down", "Down", "Return"});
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
    for (const QString &seen : app->lines())
        EXPECT_FALSE(seen.startsWith(QLatin1String("key ")))
            << "reached the application: " << seen.toStdString();
}

} // namespace practice_from_tray_on_x_test
