// The settings panel of the program on a real X server with a window manager and a compositor:
// it opens beside the overlay keyboard, a deep link scrolls it to its place, the language menu
// switches the sidebar's texts at once, a panel that made room puts the overlay back when it
// closes, and a slider, a look tile and a colour changed in the panel change the overlay at
// once and are in the store after SIGTERM.

#include "integration/app/OverlayOnScreen.h"
#include "support/XProbe.h"
#include "model/renderer/Color.h"
#include "platform/linux/xdg/JsonFileSettingsStore.h"
#include "support/XTestKeyboard.h"
#include "support/HelperProcess.h"
#include "support/Spin.h"
#include "support/XvfbSession.h"

#include <QPainter>
#include <QRect>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace fingora;

namespace {

constexpr int kWaitMs = kStateWaitMs;

struct Layout {
    QRect overlay;
    QRect panel;
    QRect sidebar;
    QString active;
    int scroll = -1;
    int expectedScroll = -1;
};

QRect rectFrom(const QString &line)
{
    const QStringList f = line.split(' ');
    return QRect(f.value(1).toInt(), f.value(2).toInt(), f.value(3).toInt(), f.value(4).toInt());
}

class SettingsPanelOnX : public ::testing::Test {
protected:
    // Starts the program with the overlay placed at `origin` (NS).
    void start(QPointF origin, const QStringList &arguments = {})
    {
        if (!XvfbSession::isAvailable() || QStandardPaths::findExecutable("xcompmgr").isEmpty())
            GTEST_SKIP() << "Xvfb or xcompmgr is not installed";
        session = std::make_unique<XvfbSession>(
            XvfbSessionOptions {.windowManager = true, .compositor = true});
        ASSERT_TRUE(session->isRunning()) << session->errorString().toStdString();
        probe = std::make_unique<XProbe>(session->display());
        driver = std::make_unique<HelperProcess>(*session, FINGORA_SETTINGS_DRIVER, arguments);
        ASSERT_TRUE(driver->waitFor("ready", kStateWaitMs));
        send(QStringLiteral("place %1 %2").arg(origin.x()).arg(origin.y()));
    }
    void send(const QString &command) { ASSERT_TRUE(driver->command(command)); }
    Layout layout()
    {
        Layout l;
        for (const QString &text : driver->command("geometry").value_or(QStringList())) {
            const QString *line = &text;
            if (line->startsWith("overlay "))
                l.overlay = rectFrom(*line);
            else if (line->startsWith("panel "))
                l.panel = rectFrom(*line);
            else if (line->startsWith("sidebar "))
                l.sidebar = rectFrom(*line);
            else if (line->startsWith("active "))
                l.active = line->section(' ', 1);
            else if (line->startsWith("scroll ")) {
                l.scroll = line->section(' ', 1, 1).toInt();
                l.expectedScroll = line->section(' ', 2, 2).toInt();
            }
        }
        return l;
    }
    // The layout once overlay and panel have stood still for a moment.
    Layout settled()
    {
        Layout last = layout();
        spinUntil(
            [&] {
                serveEvents(300);
                const Layout now = layout();
                const bool still = now.overlay == last.overlay && now.panel == last.panel;
                last = now;
                return still;
            },
            kWaitMs);
        return last;
    }

    // The global frame of a widget the driver finds ("where NAME [INDEX]", "swatch INDEX").
    // The layout once a deep link's scroll has come to rest where the link puts it.
    Layout linked(const QString &link)
    {
        send(link);
        spinUntil(
            [&] {
                const Layout l = layout();
                return l.expectedScroll >= 0 && l.scroll == l.expectedScroll;
            },
            kWaitMs);
        return settled();
    }
    QRect where(const QString &query)
    {
        for (const QString &line : driver->command(query).value_or(QStringList()))
            if (line.startsWith("where "))
                return rectFrom(line);
        return {};
    }
    // A left click at a point of the screen, as the user's mouse makes it.
    void clickAt(QPoint at)
    {
        XTestKeyboard mouse(session->display());
        mouse.movePointer(at.x(), at.y());
        mouse.click(1);
    }
    // The overlay as the screen shows it once still, with whatever of the panel covers it blacked
    // out: the panel's own highlights are not the overlay's change.
    QImage overlayPicture(const Layout &l)
    {
        QImage image = stillImage(*probe, l.overlay, kStateWaitMs);
        QPainter p(&image);
        p.fillRect(l.panel.intersected(l.overlay).translated(-l.overlay.topLeft()), Qt::black);
        return image;
    }

    std::unique_ptr<XvfbSession> session;
    std::unique_ptr<XProbe> probe;
    std::unique_ptr<HelperProcess> driver;
};

} // namespace

TEST_F(SettingsPanelOnX, OpensBesideTheOverlayAndFollowsADeepLink)
{
    // Low on the screen, far enough from the left edge that the panel need not be kept inside
    // the screen: it fits above, centred on the overlay.
    start({300, 8});
    const Layout before = settled();
    ASSERT_FALSE(before.overlay.isEmpty());
    EXPECT_TRUE(before.panel.isEmpty());

    send("open");
    const Layout open = settled();
    ASSERT_FALSE(open.panel.isEmpty()) << "the panel shows";
    EXPECT_EQ(open.overlay, before.overlay) << "room enough: the overlay stays";
    EXPECT_FALSE(open.panel.intersects(open.overlay));
    EXPECT_EQ(open.panel.bottom() + 1 + 10, open.overlay.top()) << "10 pt above the overlay";
    EXPECT_NEAR(open.panel.center().x(), open.overlay.center().x(), 1);
    // Placed is not yet painted on a loaded machine: the panel's first paint may follow.
    QColor inside;
    spinUntil(
        [&] {
            inside = probe->pixel(open.panel.center().x(), open.panel.top() + 30).value_or(QColor());
            return inside.lightness() < 60;
        },
        kWaitMs);
    EXPECT_LT(inside.lightness(), 60) << "the dark panel is drawn";

    send("link statistics statistics");
    spinUntil([&] { return layout().active == "statistics"; }, kWaitMs);
    const Layout linked = layout();
    EXPECT_EQ(linked.active, "statistics");
    ASSERT_GE(linked.expectedScroll, 0);
    EXPECT_EQ(linked.scroll, linked.expectedScroll);
}

TEST_F(SettingsPanelOnX, LanguageMenuSwitchesTheSidebarAtOnce)
{
    start({100, 8});
    send("open");
    const Layout open = settled();
    ASSERT_FALSE(open.sidebar.isEmpty());
    const QImage english = probe->image(open.sidebar);
    ASSERT_FALSE(english.isNull());
    send("language nb");
    EXPECT_TRUE(spinUntil([&] { return probe->image(open.sidebar) != english; }, kStateWaitMs))
        << "the sidebar's titles change without reopening";
}

TEST_F(SettingsPanelOnX, MakesRoomByMovingTheOverlayAndPutsItBackOnClose)
{
    // In the middle: the panel fits on neither side.
    start({100, 300});
    const Layout before = settled();
    send("open");
    const Layout open = settled();
    ASSERT_FALSE(open.panel.isEmpty());
    EXPECT_NE(open.overlay.topLeft(), before.overlay.topLeft()) << "the overlay made room";
    EXPECT_EQ(open.overlay.x(), before.overlay.x()) << "only vertically";
    EXPECT_FALSE(open.panel.intersects(open.overlay));
    send("close");
    const Layout closed = settled();
    EXPECT_TRUE(closed.panel.isEmpty());
    EXPECT_EQ(closed.overlay, before.overlay) << "back where it was";
}

TEST_F(SettingsPanelOnX, SliderLookAndColourChangeTheOverlayAtOnceAndAreStoredOnSigterm)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("settings.json"));
    start({100, 8}, {QStringLiteral("--store"), file});
    send("link visibility visibility");
    send("top visibility");
    const Layout open = settled();
    ASSERT_FALSE(open.panel.isEmpty());

    // The size slider, clicked near its right end: the keyboard grows.
    const QRect slider = where("where visibility.size.slider");
    ASSERT_FALSE(slider.isEmpty());
    ASSERT_TRUE(open.panel.contains(slider)) << "the section's top shows the slider";
    clickAt(QPoint(slider.left() + slider.width() * 4 / 5, slider.center().y()));
    EXPECT_TRUE(spinUntil([&] { return layout().overlay.width() > open.overlay.width(); }, kWaitMs))
        << "the overlay grows with the slider";

    // The flat look tile (the keyboard starts raised).
    const Layout looks = linked("link anchor:tastaturutseende visibility");
    const QImage raised = overlayPicture(looks);
    const QRect flat = where("where visibility.look 0");
    ASSERT_FALSE(flat.isEmpty());
    clickAt(flat.center());
    const Layout flatLaidOut = settled();
    EXPECT_FALSE(sameColours(overlayPicture(flatLaidOut), raised)) << "the keys are drawn flat";

    // A legend colour picked in the colour popover.
    send("set keyLabelColorMode 1");
    const Layout legend = linked("link anchor:tasttekstfarge visibility");
    const QImage dark = overlayPicture(legend);
    const QRect swatch = where("where visibility.textColor.swatch");
    ASSERT_FALSE(swatch.isEmpty());
    clickAt(swatch.center());
    QRect preset;
    spinUntil([&] { return !(preset = where("swatch 5")).isEmpty(); }, kWaitMs); // red
    ASSERT_FALSE(preset.isEmpty()) << "the colour popover opens";
    clickAt(preset.center());
    EXPECT_FALSE(sameColours(overlayPicture(settled()), dark)) << "the legends take the colour";

    driver->process().terminate();
    ASSERT_TRUE(driver->process().waitForFinished(kWaitMs));
    EXPECT_EQ(driver->process().exitCode(), 0);
    JsonFileSettingsStore saved(file);
    EXPECT_GT(saved.doubleValue(QStringLiteral("overlayScale")).value_or(0), 1.0);
    EXPECT_EQ(saved.integerValue(QStringLiteral("keyboardLook")), 0);
    EXPECT_EQ(saved.integerValue(QStringLiteral("keyLabelColorMode")), 1);
    EXPECT_EQ(saved.stringValue(QStringLiteral("keyLabelColorCustom")), Color(0.9, 0.3, 0.3).toHex());
}
