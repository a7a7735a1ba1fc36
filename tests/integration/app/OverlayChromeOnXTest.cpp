// The overlay's own controls in the whole program on a desktop session: the pointer at the
// overlay's top edge brings up the quick-controls row, a pill asks for its picker, the hide
// button hides the overlay, and the snooze menu's "10 minutes" hides it and stores the end; on a
// keyboard so low that its row lies below the screen, "Show controls" lifts it and the first
// click on a pill opens the pill's picker. Registered for openbox and for xfwm4.

#include "integration/app/ProgramDesktopTest.h"
#include "support/Spin.h"

#include <QDateTime>

#include <gtest/gtest.h>

using namespace fingora;

namespace overlay_chrome_on_x_test {

namespace {

constexpr int kWaitMs = kStateWaitMs;

class OverlayChromeOnX : public ProgramDesktopTest {
protected:
    void startProgram()
    {
        startProgramDriver();
        spinUntil(
            [&] {
                for (const std::uint32_t id : windowsNamedFingora()) {
                    if (probe->isOverrideRedirect(id) && probe->isViewable(id))
                        overlay = id;
                }
                return overlay != 0;
            },
            kWaitMs);
        ASSERT_NE(overlay, 0u) << "the overlay shows";
    }
    QRect overlayGeometry()
    {
        const auto r = session->run("xdotool", {"getwindowgeometry", "--shell", QString::number(overlay)});
        QMap<QString, int> v;
        for (const QString &l : QString::fromUtf8(r.standardOutput).split('\n'))
            v.insert(l.section('=', 0, 0), l.section('=', 1).toInt());
        return QRect(v.value("X"), v.value("Y"), v.value("WIDTH"), v.value("HEIGHT"));
    }
    QString chromeState() { return answerOf(program->command("chrome-state"), "chrome"); }
    void movePointer(QPoint at)
    {
        session->run("xdotool", {"mousemove", QString::number(at.x()), QString::number(at.y())});
        serveEvents(200);
    }
    // Clicks the control TAG where the program says it is.
    void clickOn(const QString &tag)
    {
        QString point;
        ASSERT_TRUE(spinUntil(
            [&] {
                point = answerOf(program->command("chrome " + tag), "point");
                return !point.isEmpty() && !point.endsWith("none");
            },
            kWaitMs))
            << tag.toStdString();
        movePointer(QPoint(point.section(' ', 1, 1).toInt(), point.section(' ', 2, 2).toInt()));
        session->run("xdotool", {"click", "1"});
        serveEvents(300);
    }
    // Where the program says the control TAG is, once it holds still (none while it is hidden).
    std::optional<QPoint> stillPoint(const QString &tag)
    {
        std::optional<QPoint> at;
        int still = 0;
        spinUntil(
            [&] {
                const QString point = answerOf(program->command("chrome " + tag), "point");
                if (point.isEmpty() || point.endsWith("none")) {
                    at.reset();
                    return false;
                }
                const QPoint now(
                    point.section(' ', 1, 1).toInt(), point.section(' ', 2, 2).toInt());
                still = at == now ? still + 1 : 0;
                at = now;
                serveEvents(100);
                return still >= 2;
            },
            kWaitMs);
        return still >= 2 ? at : std::nullopt;
    }
    // The pointer just inside the overlay's top edge.
    void pointerToTopEdge()
    {
        const QRect g = overlayGeometry();
        ASSERT_FALSE(g.isEmpty());
        movePointer(QPoint(g.center().x(), g.top() + 3));
    }

    std::uint32_t overlay = 0;
};

} // namespace

TEST_F(OverlayChromeOnX, TopEdgeRevealsTheRowAPillAsksForItsPickerAndHideHides)
{
    startProgram();
    movePointer(QPoint(2, 2));
    EXPECT_TRUE(spinUntil([&] { return chromeState().contains("row=0"); }, kWaitMs))
        << chromeState().toStdString();

    pointerToTopEdge();
    EXPECT_TRUE(spinUntil([&] { return chromeState().contains("row=1"); }, kWaitMs))
        << "the pointer over the overlay shows the row: " << chromeState().toStdString();

    clickOn(QStringLiteral("pill-appearance"));
    EXPECT_TRUE(spinUntil([&] { return chromeState().contains("picker=1"); }, kWaitMs))
        << chromeState().toStdString();
    // The picker holds the pointer as a popup does; Escape puts it away.
    session->run("xdotool", {"key", "Escape"});
    serveEvents(500);

    clickOn(QStringLiteral("hide"));
    EXPECT_TRUE(spinUntil([&] { return !probe->isViewable(overlay); }, kWaitMs))
        << "the hide button hides the overlay";
}

TEST_F(OverlayChromeOnX, SnoozeMenuTenMinutesHidesAndStoresTheEnd)
{
    startProgram();
    pointerToTopEdge();
    clickOn(QStringLiteral("snooze"));
    EXPECT_TRUE(spinUntil([&] { return chromeState().contains("menu=1"); }, kWaitMs))
        << chromeState().toStdString();
    const double before = QDateTime::currentMSecsSinceEpoch() / 1000.0;
    clickOn(QStringLiteral("menu-10"));
    EXPECT_TRUE(spinUntil([&] { return !probe->isViewable(overlay); }, kWaitMs))
        << "the snooze hides the overlay";
    const QString s = chromeState();
    const double until = s.section("snoozedUntil=", 1).section(' ', 0, 0).toDouble();
    EXPECT_NEAR(until, before + 600, 30) << s.toStdString();
    EXPECT_TRUE(s.contains("menu=0")) << s.toStdString();
}

TEST_F(OverlayChromeOnX, AfterShowControlsTheFirstClickOnAPillOpensItsPicker)
{
    startProgram();
    for (const QString pill : {"appearance", "hands", "placement", "speed"}) {
        SCOPED_TRACE(pill.toStdString());
        // The keyboard low on the screen, its row of pills below the bottom edge, the pointer
        // away: the keyboard is back down before each try.
        movePointer(QPoint(1270, 10));
        // A keyboard still lifted from the last try drops back first; moved down while lifted,
        // it would be lifted again and drop back while this looks for its place.
        ASSERT_TRUE(spinUntil([&] { return chromeState().contains("row=0"); }, kWaitMs))
            << chromeState().toStdString();
        const QRect g = overlayGeometry();
        const QPoint low(g.x(), 800 - g.height() + 40);
        program->command(QStringLiteral("overlay-move %1 %2").arg(low.x()).arg(low.y()));
        ASSERT_TRUE(spinUntil([&] { return overlayGeometry().topLeft() == low; }, kWaitMs))
            << "the keyboard goes down";

        pointerToTopEdge();
        const auto reveal = stillPoint(QStringLiteral("reveal"));
        ASSERT_TRUE(reveal) << "\"Show controls\" shows: " << chromeState().toStdString();
        // Touching it lifts the keyboard until its row is on the screen; the click the user
        // aimed at it comes once the row has slid under the pointer.
        movePointer(*reveal);
        ASSERT_TRUE(spinUntil([&] { return overlayGeometry().bottom() < 800; }, kWaitMs))
            << "the keyboard rises";
        const auto at = stillPoint("pill-" + pill);
        ASSERT_TRUE(at) << "the pill shows: " << chromeState().toStdString();
        session->run("xdotool", {"click", "1"});
        serveEvents(300);
        EXPECT_TRUE(chromeState().contains("open=0"))
            << "the click on \"Show controls\" opens no picker: " << chromeState().toStdString();

        movePointer(*at);
        session->run("xdotool", {"click", "1"});
        EXPECT_TRUE(spinUntil([&] { return chromeState().contains("open=1"); }, kWaitMs))
            << "one click opens the picker: " << chromeState().toStdString();
        // A click on the bare desktop puts it away (Escape would hide the keyboard too).
        movePointer(QPoint(1250, 60));
        session->run("xdotool", {"click", "1"});
        ASSERT_TRUE(spinUntil([&] { return chromeState().contains("open=0"); }, kWaitMs));
    }
}

} // namespace overlay_chrome_on_x_test
