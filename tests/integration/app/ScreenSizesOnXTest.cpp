// The whole program on the screens learners have (a netbook's 1024 × 600 up to 1366 × 768 and
// 1280 × 800), each with a panel along its bottom edge, as a user meets it: typing in a field
// near the bottom, practising (the chooser, then a drill), the settings and the tour. At every
// step the keyboard is whole, inside the work area (the screen less the panel) and covered by
// no window of the program's own (the speed counter is on, in German, where the overlay's pills
// are widest); the hub leaves the keyboard alone and the keyboard goes back to its place after
// practice; the tour's window, its first page's demo keyboard, answer cards and footer fit the
// work area. One program per screen, every journey in turn; and the largest keyboard size and
// the key statistics against the work area. Registered for openbox and for xfwm4.

#include "integration/app/ProgramWindow.h"
#include "integration/app/TourPutAway.h"
#include "integration/input/GtkEntryWindow.h"
#include "model/app/AppEnums.h"
#include "platform/linux/xdg/JsonFileSettingsStore.h"
#include "support/HelperProcess.h"
#include "support/ScreenCheck.h"
#include "support/Spin.h"
#include "support/XTestKeyboard.h"
#include "support/XvfbSession.h"

#include <QElapsedTimer>
#include <QStandardPaths>

#include <gtest/gtest.h>
#include <linux/input-event-codes.h>
#include <xcb/xcb.h>

#include <memory>
#include <optional>

using namespace fingora;

namespace screen_sizes_test {

namespace {

constexpr int kWaitMs = kStateWaitMs;
constexpr int kPanelHeight = 28;
// Where the chooser's adaptive drill row and close button, and a drill's back button, are on
// the hub panel.
constexpr QPoint kAdaptiveRow {280, 271};
constexpr QPoint kCloseButton {526, 33};
constexpr QPoint kBackButton {40, 51};

QString rectText(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QRect rectFrom(const QString &text)
{
    const QStringList v = text.split(',');
    return QRect(v.value(0).toInt(), v.value(1).toInt(), v.value(2).toInt(), v.value(3).toInt());
}

// A desktop panel along the bottom edge, as a desktop's task bar stands: a dock window whose
// strut the window manager takes off the work area.
class BottomPanel {
public:
    BottomPanel(const QString &display, int height)
    {
        m_c = xcb_connect(display.toLocal8Bit().constData(), nullptr);
        if (xcb_connection_has_error(m_c))
            return;
        const xcb_screen_t *s = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data;
        const std::uint32_t w = s->width_in_pixels;
        const std::uint32_t h = s->height_in_pixels;
        m_window = xcb_generate_id(m_c);
        const std::uint32_t values[] = {s->black_pixel};
        xcb_create_window(m_c, XCB_COPY_FROM_PARENT, m_window, s->root, 0, std::int16_t(h - height),
            std::uint16_t(w), std::uint16_t(height), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
            s->root_visual, XCB_CW_BACK_PIXEL, values);
        const std::uint32_t dock = atom("_NET_WM_WINDOW_TYPE_DOCK");
        xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, m_window, atom("_NET_WM_WINDOW_TYPE"),
            XCB_ATOM_ATOM, 32, 1, &dock);
        // left, right, top, bottom, then the start and end of each edge's span.
        const std::uint32_t strut[12]
            = {0, 0, 0, std::uint32_t(height), 0, 0, 0, 0, 0, 0, 0, w - 1};
        xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, m_window, atom("_NET_WM_STRUT_PARTIAL"),
            XCB_ATOM_CARDINAL, 32, 12, strut);
        xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, m_window, atom("_NET_WM_STRUT"),
            XCB_ATOM_CARDINAL, 32, 4, strut);
        // Its place and size are the program's own (USPosition, USSize, PPosition, PSize), so
        // the window manager keeps it on the edge.
        std::uint32_t hints[18] = {1 | 2 | 4 | 8, 0, h - height, w, std::uint32_t(height)};
        xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, m_window, XCB_ATOM_WM_NORMAL_HINTS,
            XCB_ATOM_WM_SIZE_HINTS, 32, 18, hints);
        xcb_map_window(m_c, m_window);
        xcb_flush(m_c);
    }
    // Shows it anew, for a window manager that was still starting when it first showed.
    void remap()
    {
        if (!m_c)
            return;
        xcb_unmap_window(m_c, m_window);
        xcb_map_window(m_c, m_window);
        xcb_flush(m_c);
    }
    ~BottomPanel()
    {
        if (m_c)
            xcb_disconnect(m_c);
    }
    BottomPanel(const BottomPanel &) = delete;
    BottomPanel &operator=(const BottomPanel &) = delete;

private:
    std::uint32_t atom(const char *name)
    {
        auto *reply = xcb_intern_atom_reply(
            m_c, xcb_intern_atom(m_c, 0, std::uint16_t(qstrlen(name)), name), nullptr);
        const std::uint32_t a = reply ? reply->atom : 0;
        std::free(reply);
        return a;
    }

    xcb_connection_t *m_c = nullptr;
    std::uint32_t m_window = 0;
};

using Window = ProgramWindow;

class ScreensOnX : public ::testing::TestWithParam<QSize> {
protected:
    void SetUp() override
    {
        if (!XvfbSession::isAvailable() || !GtkEntryWindow::isAvailable()
            || QStandardPaths::findExecutable("xcompmgr").isEmpty()
            || QStandardPaths::findExecutable("xdotool").isEmpty())
            GTEST_SKIP() << "Xvfb, the GTK test window, xcompmgr or xdotool is not available";
        const QSize size = GetParam();
        session = std::make_unique<XvfbSession>(XvfbSessionOptions {.windowManager = true,
            .compositor = true,
            .accessibilityBus = true,
            .screen = QStringLiteral("%1x%2x24").arg(size.width()).arg(size.height())});
        ASSERT_TRUE(session->isRunning()) << session->errorString().toStdString();
        screen = std::make_unique<ScreenCheck>(session->display());
        keyboard = std::make_unique<XTestKeyboard>(session->display());
        ASSERT_TRUE(screen->windowManagerName().contains(
            XvfbSession::defaultWindowManager(), Qt::CaseInsensitive));
        panel = std::make_unique<BottomPanel>(session->display(), kPanelHeight);
        const auto panelTaken
            = [&] { return screen->workArea().height() == size.height() - kPanelHeight; };
        if (!spinUntil(panelTaken, 4000))
            panel->remap();
        ASSERT_TRUE(spinUntil(panelTaken, kWaitMs))
            << "the window manager takes the panel off the work area: "
            << rectText(screen->workArea()).toStdString();
        work = screen->workArea();

        putTourAway();
        JsonFileSettingsStore settings(JsonFileSettingsStore::defaultPath());
        settings.setBool(QStringLiteral("counterWindowEnabled"), true);
        settings.setBool(QStringLiteral("followActiveTextField"), true);
        settings.setBool(QStringLiteral("makeRoomInApp"), false);
        settings.setString(QStringLiteral("appLanguage"), QStringLiteral("de"));
        settings.flush();
    }

    void startProgram()
    {
        QProcessEnvironment env;
        env.insert(QStringLiteral("LANGUAGE"), QStringLiteral("de"));
        env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
        program = std::make_unique<HelperProcess>(
            *session, FINGORA_PROGRAM_DRIVER, QStringList {}, env);
        ASSERT_TRUE(program->waitFor("ready", kWaitMs));
    }

    // The answer line that starts with `prefix` (the command's first word unless given).
    QString answer(const QString &command, QString prefix = {})
    {
        if (prefix.isEmpty())
            prefix = command.section(' ', 0, 0);
        for (const QString &l : program->command(command).value_or(QStringList {})) {
            if (l.startsWith(prefix + ' '))
                return l;
        }
        return {};
    }
    Window window(const QString &kind)
    {
        return ProgramWindow::fromAnswer(answer("window " + kind));
    }
    // The window's place on the screen once it has held still a moment; empty when it does
    // not show.
    QRect stillFrame(const QString &kind)
    {
        QRect last;
        int still = 0;
        spinUntil(
            [&] {
                serveEvents(150);
                const Window w = window(kind);
                const QRect now = w.shown && w.id ? screen->look(w.id).frame : QRect();
                still = (!now.isEmpty() && now == last) ? still + 1 : 0;
                last = now;
                return still >= 3;
            },
            kWaitMs);
        return last;
    }

    // The keyboard is on show whole, inside the work area, and no window of the program's own
    // lies over any part of it. `slack`: pixels of its content the panel may leave out (it
    // follows its content's size only past a point).
    void expectKeyboardInSight(const QString &step, int slack = 0)
    {
        SCOPED_TRACE(step.toStdString());
        const QRect frame = stillFrame("overlay");
        ASSERT_FALSE(frame.isEmpty()) << "the keyboard shows";
        const Window overlay = window("overlay");
        screen->picture(QStringLiteral("%1-%2x%3-%4")
                            .arg(step)
                            .arg(GetParam().width())
                            .arg(GetParam().height())
                            .arg(XvfbSession::defaultWindowManager()));
        EXPECT_GE(frame.width() + slack, overlay.content.width()) << "the keyboard is cut";
        EXPECT_GE(frame.height() + slack, overlay.content.height()) << "the keyboard is cut";
        EXPECT_TRUE(work.contains(frame))
            << "keyboard " << rectText(frame).toStdString() << " outside the work area "
            << rectText(work).toStdString();
        for (int y = frame.top() + 2; y < frame.bottom(); y += 24) {
            for (int x = frame.left() + 2; x < frame.right(); x += 24) {
                const std::uint32_t top = screen->topmostAt(QPoint(x, y));
                if (top != overlay.id) {
                    ADD_FAILURE() << "the keyboard is covered at " << x << "," << y << " by "
                                  << screen->nameOf(top).toStdString();
                    return;
                }
            }
        }
    }
    // A window of the program on show lies inside the work area.
    QRect expectInWorkArea(const QString &kind)
    {
        const QRect frame = stillFrame(kind);
        EXPECT_FALSE(frame.isEmpty()) << kind.toStdString() << " shows";
        EXPECT_TRUE(work.contains(frame))
            << kind.toStdString() << " " << rectText(frame).toStdString()
            << " outside the work area " << rectText(work).toStdString();
        return frame;
    }
    void clickAt(QPoint at)
    {
        session->run("xdotool", {"mousemove", QString::number(at.x()), QString::number(at.y())});
        serveEvents(150);
        session->run("xdotool", {"click", "1"});
        serveEvents(250);
    }

    // Each journey in turn.
    void typeNearTheBottom();
    void practise();
    void openTheSettings();
    void takeTheTour();

    std::unique_ptr<XvfbSession> session;
    std::unique_ptr<ScreenCheck> screen;
    std::unique_ptr<XTestKeyboard> keyboard;
    std::unique_ptr<BottomPanel> panel;
    std::unique_ptr<HelperProcess> program;
    std::unique_ptr<GtkEntryWindow> entry;
    QRect work;
};

void ScreensOnX::typeNearTheBottom()
{
    // The entry's window stands at the bottom of the work area, where the keyboard stands at
    // first: it has to move to leave the entry in sight.
    const QRect field = [&] {
        const GtkEntryWindow::Geometry g = entry->geometry();
        return g.entry;
    }();
    ASSERT_FALSE(field.isEmpty());
    for (const int key : {KEY_H, KEY_E, KEY_L, KEY_L, KEY_O})
        keyboard->tap(key);
    ASSERT_TRUE(entry->waitFor(QStringLiteral("text normal hello")));
    expectKeyboardInSight("field");
    const QRect keys = stillFrame("overlay");
    EXPECT_FALSE(keys.intersects(field)) << "the keyboard " << rectText(keys).toStdString()
                                         << " covers the field " << rectText(field).toStdString();
    expectInWorkArea("counter");
}

void ScreensOnX::practise()
{
    const QRect before = stillFrame("overlay");
    ASSERT_TRUE(program->command("hub"));
    for (const QString step : {"practice", "drill"}) {
        SCOPED_TRACE(step.toStdString());
        if (step == QLatin1String("drill")) {
            const QRect hub = stillFrame("hub");
            clickAt(hub.topLeft() + kAdaptiveRow);
            ASSERT_TRUE(spinUntil(
                [&] {
                    return answer("state").contains(
                        QStringLiteral("exercise=%1").arg(int(HubExercise::adaptive)));
                },
                kWaitMs))
                << "the drill opens";
        }
        expectKeyboardInSight(step);
        expectInWorkArea("hub");
        // Whole, as large as its screen's content, and nothing of ours over it (the counter).
        const Window hub = window("hub");
        const ScreenCheck::Look look = screen->look(hub.id, hub.content);
        EXPECT_TRUE(look.good()) << look.describe().toStdString();
        expectInWorkArea("counter");
    }
    // Back to the chooser, and the chooser's close button ends practice: the keyboard is back
    // where it was.
    clickAt(stillFrame("hub").topLeft() + kBackButton);
    ASSERT_TRUE(spinUntil([&] { return answer("state").contains("exercise=0"); }, kWaitMs))
        << "back on the chooser";
    clickAt(stillFrame("hub").topLeft() + kCloseButton);
    ASSERT_TRUE(spinUntil([&] { return answer("state").contains("hub=0"); }, kWaitMs))
        << "practice ends";
    QRect after;
    EXPECT_TRUE(spinUntil([&] { return (after = stillFrame("overlay")) == before; }, kWaitMs))
        << "the keyboard stays at " << rectText(after).toStdString() << " instead of going back to "
        << rectText(before).toStdString();
    expectKeyboardInSight("after-practice");
}

void ScreensOnX::openTheSettings()
{
    ASSERT_TRUE(program->command("settings 1"));
    ASSERT_TRUE(spinUntil([&] { return window("settings").shown; }, kWaitMs));
    expectInWorkArea("settings");
    expectKeyboardInSight("settings");
    // Whole and on top: the counter, which has no room beside both, stands under it.
    const Window settings = window("settings");
    const ScreenCheck::Look look = screen->waitForGood(settings.id, settings.content, kStateWaitMs);
    EXPECT_TRUE(look.good()) << look.describe().toStdString();
    ASSERT_TRUE(program->command("settings 0"));
    ASSERT_TRUE(spinUntil([&] { return !window("settings").shown; }, kWaitMs));
}

void ScreensOnX::takeTheTour()
{
    ASSERT_TRUE(program->command("tour-open"));
    const auto tourAt = [&] {
        const QString s = answer("tour-state", "tour");
        return std::pair(s.section(" page=", 1).section(' ', 0, 0).toInt(),
            rectFrom(s.section(" frame=", 1).section(' ', 0, 0)));
    };
    ASSERT_TRUE(
        spinUntil([&] { return answer("tour-state", "tour").contains("shown=1"); }, kWaitMs));
    // The first page's demo keyboard shows whole with the page unscrolled.
    ASSERT_EQ(tourAt().first, 0) << "the tour opens on its first page";
    QRect keys, band;
    const bool whole = spinUntil(
        [&] {
            const QString r = answer(QStringLiteral("tour-rect tourDemoKeyboard"), "rect");
            keys = rectFrom(r.section(' ', 1, 1));
            band = rectFrom(r.section("seen=", 1));
            return !r.endsWith("none") && band.contains(keys);
        },
        4000);
    screen->picture(QStringLiteral("tour-welcome-%1x%2-%3")
                        .arg(GetParam().width())
                        .arg(GetParam().height())
                        .arg(XvfbSession::defaultWindowManager()));
    EXPECT_TRUE(whole) << "the demo keyboard at " << rectText(keys).toStdString()
                       << " is cut by the page band " << rectText(band).toStdString();
    // On to the first question, the welcome and the permissions pages passed.
    for (int turn = 0; turn < 4 && tourAt().first < 2; ++turn) {
        const int page = tourAt().first;
        const QString point = answer("tour tourForward", "point");
        ASSERT_FALSE(point.endsWith("none"));
        clickAt(QPoint(point.section(' ', 1, 1).toInt(), point.section(' ', 2, 2).toInt()));
        spinUntil([&] { return tourAt().first != page; }, kWaitMs);
    }
    ASSERT_EQ(tourAt().first, 2) << "the tour reaches its first question";
    serveEvents(500);
    const QRect frame = tourAt().second;
    screen->picture(QStringLiteral("tour-%1x%2-%3")
                        .arg(GetParam().width())
                        .arg(GetParam().height())
                        .arg(XvfbSession::defaultWindowManager()));
    EXPECT_TRUE(work.contains(frame)) << "the tour " << rectText(frame).toStdString()
                                      << " outside the work area " << rectText(work).toStdString();
    // Each answer card shows whole with the page unscrolled, covered by nothing, and so does
    // the forward button.
    const std::uint32_t tour = window("tour").id;
    for (int i = 0; i < 3; ++i) {
        const QString r = answer(QStringLiteral("tour-rect tourAnswer %1").arg(i), "rect");
        ASSERT_FALSE(r.endsWith("none")) << "card " << i;
        const QRect card = rectFrom(r.section(' ', 1, 1));
        const QRect seen = rectFrom(r.section("seen=", 1));
        EXPECT_TRUE(seen.contains(card))
            << "card " << i << " at " << rectText(card).toStdString() << " is cut by the page band "
            << rectText(seen).toStdString();
        const QRect inside = card.adjusted(4, 4, -4, -4);
        for (const QPoint at : {inside.center(), inside.topLeft(), inside.topRight(),
                 inside.bottomLeft(), inside.bottomRight()}) {
            const std::uint32_t top = screen->topmostAt(at);
            EXPECT_EQ(top, tour) << "card " << i << " is covered at " << at.x() << "," << at.y()
                                 << " by " << screen->nameOf(top).toStdString();
        }
    }
    const QRect forward = rectFrom(answer("tour-rect tourForward", "rect").section(' ', 1, 1));
    EXPECT_TRUE(work.contains(forward) && frame.contains(forward)) << "the footer is cut";
}

} // namespace

TEST_P(ScreensOnX, EveryJourneyLeavesTheKeyboardWholeUncoveredAndInsideTheWorkArea)
{
    const QSize size = GetParam();
    // The field's window at the bottom of the work area.
    const int top = work.bottom() - 190;
    entry = std::make_unique<GtkEntryWindow>(*session,
        QStringList {"--geometry",
            QStringLiteral("460x140+%1+%2").arg(size.width() / 2 - 230).arg(top),
            "--entries-at-bottom", "--title", "Near the bottom"});
    ASSERT_TRUE(entry->waitFor(QStringLiteral("focus normal")));
    startProgram();
    if (HasFatalFailure())
        return;
    {
        SCOPED_TRACE("typing near the bottom");
        typeNearTheBottom();
    }
    {
        SCOPED_TRACE("practice");
        practise();
    }
    {
        SCOPED_TRACE("settings");
        openTheSettings();
    }
    {
        SCOPED_TRACE("tour");
        takeTheTour();
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreensOnX,
    ::testing::Values(QSize(1024, 600), QSize(1280, 720), QSize(1366, 768), QSize(1280, 800)),
    [](const ::testing::TestParamInfo<QSize> &screenSize) {
        return std::to_string(screenSize.param.width()) + "x"
            + std::to_string(screenSize.param.height());
    });

// The keyboard's own size against the work area: the Size slider's largest step, which no
// laptop's screen holds, and the key statistics that take the keyboard's place while the user
// types near the bottom.
class FitOnX : public ScreensOnX {
protected:
    // The answer's rectangle ("body X,Y,W,H"); empty for "body none".
    QRect keyboardBody()
    {
        const QString line = answer("overlay-body", "body");
        return line.endsWith("none") ? QRect() : rectFrom(line.section(' ', 1, 1));
    }
};

TEST_P(FitOnX, TheLargestSizeIsDrawnWholeAtTheLargestSizeTheWorkAreaHolds)
{
    {
        JsonFileSettingsStore settings(JsonFileSettingsStore::defaultPath());
        settings.setDouble(QStringLiteral("overlayScale"), 2.0);
        settings.flush();
    }
    startProgram();
    if (HasFatalFailure())
        return;
    expectKeyboardInSight("largest-size");
    // No smaller than it has to be: as wide, or as tall, as the work area.
    const QRect frame = stillFrame("overlay");
    EXPECT_GE(
        std::max(double(frame.width()) / work.width(), double(frame.height()) / work.height()),
        0.98)
        << rectText(frame).toStdString() << " in " << rectText(work).toStdString();
    EXPECT_TRUE(answer("scale").startsWith("scale chosen=2 shown=1."))
        << "the stored size is kept: " << answer("scale").toStdString();

    // The slider says so; the settings beside the keyboard leave it whole.
    ASSERT_TRUE(program->command("settings 1"));
    ASSERT_TRUE(spinUntil([&] { return window("settings").shown; }, kWaitMs));
    EXPECT_TRUE(spinUntil(
        [&] {
            return !answer("settings-control visibility.size.fitted", "point").endsWith("none");
        },
        kWaitMs))
        << "the note beside the Size slider";
    expectKeyboardInSight("largest-size-settings");
    ASSERT_TRUE(program->command("settings 0"));
}

TEST_P(FitOnX, TheKeyStatisticsKeepToTheWorkAreaAndClearOfTheField)
{
    {
        // In English the card leaves room above the field on the smaller screen too; it leaves
        // the counter no room beside it there.
        JsonFileSettingsStore settings(JsonFileSettingsStore::defaultPath());
        settings.setString(QStringLiteral("appLanguage"), QStringLiteral("en"));
        settings.setBool(QStringLiteral("counterWindowEnabled"), false);
        settings.flush();
    }
    const int top = work.bottom() - 190;
    entry = std::make_unique<GtkEntryWindow>(*session,
        QStringList {"--geometry",
            QStringLiteral("460x140+%1+%2").arg(GetParam().width() / 2 - 230).arg(top),
            "--entries-at-bottom", "--title", "Near the bottom"});
    ASSERT_TRUE(entry->waitFor(QStringLiteral("focus normal")));
    startProgram();
    if (HasFatalFailure())
        return;
    const QRect field = entry->geometry().entry;
    ASSERT_FALSE(field.isEmpty());
    for (const int key : {KEY_H, KEY_E, KEY_L, KEY_L, KEY_O})
        keyboard->tap(key);
    ASSERT_TRUE(entry->waitFor(QStringLiteral("text normal hello")));

    // The card, whole in the work area and clear of the field, as the keyboard was.
    const auto expectCardAside = [&](const char *step) {
        SCOPED_TRACE(step);
        QRect card;
        const bool aside = spinUntil(
            [&] {
                card = keyboardBody();
                return card.height() > 300 && work.contains(card) && !card.intersects(field);
            },
            kWaitMs);
        EXPECT_TRUE(aside) << "the card " << rectText(card).toStdString() << " in the work area "
                           << rectText(work).toStdString() << ", the field "
                           << rectText(field).toStdString();
    };
    ASSERT_TRUE(program->command("statistics-view 1"));
    expectCardAside("in the keyboard's place");
    for (const int key : {KEY_SPACE, KEY_W, KEY_O, KEY_R, KEY_L, KEY_D})
        keyboard->tap(key);
    ASSERT_TRUE(entry->waitFor(QStringLiteral("text normal hello world")));
    expectCardAside("typing on");
    // The last key's details stay on the card for the feedback time (1.2 s) and then leave it
    // shorter: the card is looked at once it has held still for longer than that.
    QRect body;
    QElapsedTimer still;
    still.start();
    EXPECT_TRUE(spinUntil(
        [&] {
            serveEvents(100);
            const QRect now = keyboardBody();
            if (now != body) {
                body = now;
                still.restart();
            }
            return still.elapsed() > 1600;
        },
        kWaitMs));
    // The card grows as its lists fill; a growth within a point leaves the panel as it is.
    expectKeyboardInSight("statistics", 1);
}

INSTANTIATE_TEST_SUITE_P(Screens, FitOnX, ::testing::Values(QSize(1024, 600), QSize(1280, 800)),
    [](const ::testing::TestParamInfo<QSize> &screenSize) {
        return std::to_string(screenSize.param.width()) + "x"
            + std::to_string(screenSize.param.height());
    });

} // namespace screen_sizes_test
