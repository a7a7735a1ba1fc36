// The shortcut overlays in the whole program on a desktop session (window manager, compositor,
// accessibility bus): a window that presents itself as a known application (its window class)
// tints the keyboard and puts that application's labels on the keys while Control is held; in
// shortcuts-only mode with the pocket on, the pocket sits in the application window's
// bottom-left corner, and choosing a tool in it presses the tool's key in the application.

#include "integration/app/OverlayOnScreen.h"
#include "integration/app/ProgramDesktopTest.h"
#include "support/Spin.h"

#include <QMap>

#include <gtest/gtest.h>

#include <memory>

using namespace fingora;

namespace {

constexpr int kShortcutsWaitMs = kStateWaitMs;
constexpr int kShortcutsLeftCtrl = 29; // evdev

class ShortcutsOnX : public ProgramDesktopTest {
protected:
    void startProgram() { startProgramDriver(); }

    void activate(const QString &windowClass)
    {
        session->run("xdotool", {"search", "--class", windowClass, "windowactivate", "--sync"});
    }
    // Brings the application to the front and waits until the program has taken it as its
    // front application (two quick changes can come to it as none).
    void bringToFront(const QString &windowClass, HelperProcess &app)
    {
        activate(windowClass);
        const QString front = QStringLiteral("front=%1").arg(app.process().processId());
        EXPECT_TRUE(spinUntil([&] { return answer("secure").endsWith(front); }, kShortcutsWaitMs))
            << windowClass.toStdString() << ": " << answer("secure").toStdString();
    }
    // The answer to a driver command, by the command's first word.
    QString answer(const QString &command)
    {
        return answerOf(program->command(command), command.section(' ', 0, 0));
    }

    // The overlay window: the large one named "Fingora" that bypasses the window manager.
    QRect overlayGeometry()
    {
        for (const std::uint32_t id : windowsNamedFingora()) {
            if (!probe->isOverrideRedirect(id))
                continue;
            const auto g
                = session->run("xdotool", {"getwindowgeometry", "--shell", QString::number(id)});
            QMap<QString, int> v;
            for (const QString &line : QString::fromUtf8(g.standardOutput).split('\n')) {
                const auto kv = line.split('=');
                if (kv.size() == 2)
                    v[kv[0]] = kv[1].toInt();
            }
            return QRect(v["X"], v["Y"], v["WIDTH"], v["HEIGHT"]);
        }
        return {};
    }

    // Whether the overlay shows Control held, once the program has seen it so.
    bool controlShown(bool held)
    {
        const QString wanted = QStringLiteral("control=%1").arg(held);
        return spinUntil(
            [&] { return answer("modifiers").split(' ').value(1) == wanted; }, kShortcutsWaitMs);
    }

    // What the overlay shows while Control is held, once the program has taken the press and
    // the picture holds still; the release is taken too before the next step.
    QImage overlayWithControl()
    {
        // Keys pressed while the program checks the newly focused field are not shown: the
        // press comes once the check is done.
        EXPECT_TRUE(spinUntil(
            [&] { return answer("modifiers").split(' ').value(2) == "held=0"; }, kShortcutsWaitMs))
            << "the program shows keys again";
        keyboard->press(kShortcutsLeftCtrl);
        const bool held = controlShown(true);
        const QImage image
            = held ? stillImage(*probe, overlayGeometry(), kShortcutsWaitMs) : QImage();
        keyboard->release(kShortcutsLeftCtrl);
        EXPECT_TRUE(held) << "the program saw Control held";
        EXPECT_TRUE(controlShown(false)) << "the program saw Control let go";
        return image;
    }
};

int differingOverlayPixels(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return a.width() * a.height();
    int n = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
            if (std::abs(p.red() - q.red()) + std::abs(p.green() - q.green())
                    + std::abs(p.blue() - q.blue())
                > 40)
                ++n;
        }
    }
    return n;
}

} // namespace

TEST_F(ShortcutsOnX, AKnownApplicationsLabelsAndColoursShowWhileControlIsHeld)
{
    auto other = startApp(QStringLiteral("beta"), QRect(640, 0, 640, 400));
    auto resolve = startApp(QStringLiteral("resolve"), QRect(0, 0, 640, 400));
    startProgram();
    ASSERT_TRUE(program->command("app-shortcuts 1"));
    // The keyboard in colours (the drawn hands carry no shortcut labels).
    ASSERT_TRUE(program->command("display-mode 1"));
    // Each step follows a change of front application the program has seen: before the first
    // one it says "-" whatever is in front.
    bringToFront(QStringLiteral("beta"), *other);
    bringToFront(QStringLiteral("resolve"), *resolve);
    ASSERT_TRUE(spinUntil([&] { return answer("profile") == "profile resolve"; }, kShortcutsWaitMs))
        << answer("profile").toStdString();
    bringToFront(QStringLiteral("beta"), *other);
    EXPECT_TRUE(spinUntil([&] { return answer("profile") == "profile -"; }, kShortcutsWaitMs));
    const QImage plain = overlayWithControl();
    ASSERT_FALSE(plain.isNull());

    bringToFront(QStringLiteral("resolve"), *resolve);
    ASSERT_TRUE(spinUntil([&] { return answer("profile") == "profile resolve"; }, kShortcutsWaitMs))
        << answer("profile").toStdString();
    const QImage tinted = overlayWithControl();
    ASSERT_FALSE(tinted.isNull());
    EXPECT_GT(differingOverlayPixels(plain, tinted), plain.width() * plain.height() / 10)
        << "the keyboard takes the application's colours and labels";

    bringToFront(QStringLiteral("beta"), *other);
    EXPECT_TRUE(spinUntil([&] { return answer("profile") == "profile -"; }, kShortcutsWaitMs));
    EXPECT_LT(differingOverlayPixels(plain, overlayWithControl()), plain.width() * plain.height() / 50)
        << "and gives them back with another application";
}

TEST_F(ShortcutsOnX, ThePocketSitsInTheApplicationWindowsBottomLeftCorner)
{
    store(QStringLiteral("shortcutsOnlyMode"), true);
    store(QStringLiteral("shortcutPocketEnabled"), true);
    const QRect client(200, 150, 600, 400);
    auto app = startApp(QStringLiteral("alpha"), client);
    startProgram();

    QStringList pocket;
    // Shown by the program, then mapped by the window manager, which takes its time.
    ASSERT_TRUE(spinUntil(
        [&] {
            pocket = answer("pocket").split(' ');
            return pocket.value(2) == "shown=1" && probe->isViewable(pocket.value(1).toUInt());
        },
        kShortcutsWaitMs))
        << pocket.join(' ').toStdString();
    const QRect frame(pocket.value(3).toInt(), pocket.value(4).toInt(), pocket.value(5).toInt(),
        pocket.value(6).toInt());
    // 18 points in from the window's frame, which the window manager's border adds a few to.
    EXPECT_NEAR(frame.left(), client.left() + 18, 8) << pocket.join(' ').toStdString();
    EXPECT_NEAR(frame.bottom() + 1, client.bottom() + 1 - 18, 8) << pocket.join(' ').toStdString();
    EXPECT_FALSE(probe->isOverrideRedirect(pocket.value(1).toUInt()))
        << "a managed window, below screen lockers";
}

TEST_F(ShortcutsOnX, ChoosingAToolInThePocketPressesItsKeyInTheApplication)
{
    store(QStringLiteral("shortcutsOnlyMode"), true);
    store(QStringLiteral("shortcutPocketEnabled"), true);
    auto other = startApp(QStringLiteral("beta"), QRect(700, 0, 500, 300));
    auto affinity = startApp(QStringLiteral("affinity"), QRect(100, 100, 700, 500));
    startProgram();
    ASSERT_TRUE(program->command("app-shortcuts 1"));
    activate(QStringLiteral("beta"));
    activate(QStringLiteral("affinity"));
    ASSERT_TRUE(spinUntil([&] { return answer("profile") == "profile affinity"; }, kShortcutsWaitMs))
        << answer("profile").toStdString();

    // A click on the badge pins the pocket open with the tool-focus bar over the keyboard.
    QStringList pocket;
    ASSERT_TRUE(spinUntil(
        [&] {
            pocket = answer("pocket").split(' ');
            return pocket.value(2) == "shown=1";
        },
        kShortcutsWaitMs));
    const QRect badge(pocket.value(3).toInt(), pocket.value(4).toInt(), pocket.value(5).toInt(),
        pocket.value(6).toInt());
    session->run("xdotool",
        {"mousemove", QString::number(badge.center().x()), QString::number(badge.center().y()),
            "click", "1"});
    QStringList tool;
    ASSERT_TRUE(spinUntil(
        [&] {
            tool = answer("pocket-tool 2").split(' ');
            return tool.size() == 3;
        },
        kShortcutsWaitMs))
        << tool.join(' ').toStdString();

    // The Move tool: its key, "V", reaches the application.
    session->run("xdotool", {"mousemove", tool.value(1), tool.value(2), "click", "1"});
    EXPECT_TRUE(affinity->waitFor("key v", kShortcutsWaitMs))
        << affinity->lines().join('\n').toStdString();
    EXPECT_EQ(other->count("key"), 0) << "the key goes to the tool's application only";
}
