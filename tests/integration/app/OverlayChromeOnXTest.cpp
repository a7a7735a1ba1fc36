// The overlay's own controls in the whole program on a desktop session: the pointer at the
// overlay's top edge brings up the quick-controls row, a pill asks for its picker, the hide
// button hides the overlay, and the snooze menu's "10 minutes" hides it and stores the end.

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

} // namespace overlay_chrome_on_x_test
