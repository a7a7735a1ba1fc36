#include "model/keymodel/KeyStatistics.h"
#include "model/renderer/MacKeyView.h"
#include "model/renderer/StatisticsHeatmapView.h"
#include "platform/ports/MemorySettingsStore.h"
#include "runtime/VirtualScheduler.h"
#include "ui/kit/Animator.h"
#include "ui/kit/FontRoles.h"
#include "ui/kit/FrameClock.h"
#include "ui/kit/Motion.h"
#include "ui/kit/SymbolIcons.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFontInfo>
#include <QPaintEvent>
#include <QThread>
#include <QWidget>

#include <gtest/gtest.h>

using namespace fingora;

// Every symbol the key views name has a picture in the installed icon themes.
TEST(SymbolIcons, EverySymbolTheKeysUseResolves)
{
    const QStringList names = {"sun.min", "sun.max", "rectangle.3.group", "magnifyingglass", "mic",
                               "moon", "backward.fill", "playpause.fill", "forward.fill",
                               "speaker.slash.fill", "speaker.wave.1.fill", "speaker.wave.3.fill",
                               "touchid", "heart.fill", "photo"};
    for (const QString &n : names)
        EXPECT_TRUE(SymbolIcons::has(n)) << n.toStdString();
    for (MouseGestureContext c : MouseGestureContexts::allCases)
        EXPECT_TRUE(SymbolIcons::has(MacKeyView::toolSymbolName(c)))
            << MacKeyView::toolSymbolName(c).toStdString();
    EXPECT_FALSE(SymbolIcons::has("no.such.symbol"));
}

// The statistics card's figures and its reset button all carry a picture, whatever unit the
// speed is shown in.
TEST(SymbolIcons, EverySymbolTheStatisticsCardUsesResolves)
{
    MemorySettingsStore store;
    VirtualScheduler scheduler;
    KeyStatistics statistics {store, scheduler};
    QStringList names = {StatisticsHeader::resetSymbol()};
    for (int unit : {0, 1}) {
        for (const StatBadge &b : StatisticsHeader {&statistics, unit}.badges())
            names << b.icon;
    }
    names.removeDuplicates();
    EXPECT_EQ(names.size(), 5);
    for (const QString &n : names) {
        EXPECT_TRUE(SymbolIcons::has(n)) << n.toStdString();
        // A picture that resolves but renders blank would still leave the badge empty.
        const QImage img = SymbolIcons::image(n, 24, Color(1, 1, 1));
        int inked = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                inked += img.pixelColor(x, y).alpha() > 128;
        EXPECT_GT(inked, 20) << n.toStdString();
    }
}

TEST(SymbolIcons, TintedImageHasOnlyTheAskedColour)
{
    const QImage img = SymbolIcons::image("magnifyingglass", 32, Color(1, 0, 0));
    ASSERT_FALSE(img.isNull());
    int inked = 0;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            if (c.alpha() > 200) {
                ++inked;
                EXPECT_EQ(c.red(), 255);
                EXPECT_EQ(c.green(), 0);
            }
        }
    }
    EXPECT_GT(inked, 20);
    EXPECT_TRUE(SymbolIcons::image("no.such.symbol", 32, Color(1, 0, 0)).isNull());
}

TEST(FontRoles, RolesFindTheirFamilies)
{
    EXPECT_EQ(QFontInfo(FontRoles::font(FontRoles::Role::system, 14)).family(), "Inter");
    EXPECT_EQ(QFontInfo(FontRoles::font(FontRoles::Role::rounded, 14)).family(), "Quicksand");
    const QFont bold = FontRoles::font({13, FontWeight::bold, FontDesign::rounded});
    EXPECT_EQ(bold.weight(), QFont::Bold);
    EXPECT_EQ(bold.pixelSize(), 13);
}

TEST(Motion, SpringOvershootsThenSettlesAndEasingsEndAtOne)
{
    const Motion spring = Motion::spring(0.22, 0.65);
    double peak = 0;
    for (double t = 0; t < 0.4; t += 0.005)
        peak = std::max(peak, spring.progress(t));
    EXPECT_GT(peak, 1.0);
    EXPECT_FALSE(spring.isSettled(0.1));
    EXPECT_TRUE(spring.isSettled(1.0));
    const Motion ease = Motion::easeInOut(0.15);
    EXPECT_DOUBLE_EQ(ease.progress(0), 0);
    EXPECT_NEAR(ease.progress(0.075), 0.5, 1e-3);
    EXPECT_DOUBLE_EQ(ease.progress(0.15), 1);
    EXPECT_LT(Motion::easeOut(1).progress(0.5), 1);
    EXPECT_GT(Motion::easeOut(1).progress(0.5), 0.5);
}

// Settled within a tolerance: no later swing of the spring goes further from its target than
// that, and it settles within a swing of the last one that did.
TEST(Motion, ASpringSettlesWithinAToleranceOnceNoSwingLeftReachesIt)
{
    const Motion springs[] = {Motion::spring(0.22, 0.65), Motion::spring(0.2, 0.6),
        Motion::spring(0.3, 1)};
    for (const Motion &spring : springs) {
        for (const double tolerance : {1.0 / 256, 1e-3}) {
            SCOPED_TRACE(std::to_string(spring.duration) + " / " + std::to_string(tolerance));
            double settled = 0;
            for (double t = 0; t < 2 && !settled; t += 1.0 / 240)
                settled = spring.isSettled(t, tolerance) ? t : 0;
            ASSERT_GT(settled, 0);
            for (double t = settled; t < settled + 2; t += 1.0 / 960)
                EXPECT_LT(std::abs(1 - spring.progress(t)), tolerance) << t;
            double lastReached = 0;
            for (double t = 0; t < settled; t += 1.0 / 960) {
                if (std::abs(1 - spring.progress(t)) >= tolerance)
                    lastReached = t;
            }
            EXPECT_LT(settled - lastReached, spring.duration);
        }
    }
    EXPECT_FALSE(Motion::easeOut(0.18).isSettled(0.1, 0.5));
    EXPECT_TRUE(Motion::easeOut(0.18).isSettled(0.18, 0.5));
}

namespace {

// Counts its paints and what they covered.
class FramePaints : public QWidget {
public:
    using QWidget::QWidget;
    int paints = 0;
    QRegion painted;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        ++paints;
        painted += event->region();
    }
};

// Counts the repaint requests a window receives, sent or posted.
class FrameUpdateRequests : public QObject {
public:
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        count += event->type() == QEvent::UpdateRequest;
        return false;
    }
};

} // namespace

// What a frame's ticks ask to repaint is on screen when the frame ends: each window paints
// once, with every widget's region, and nothing is left for the event loop. Outside a frame the
// request waits for the loop, as update() does.
TEST(FrameClock, AFramePaintsEachWindowOnceBeforeTheEventLoopRuns)
{
    FrameClock clock;
    QWidget window;
    window.resize(200, 100);
    FramePaints left(&window);
    FramePaints right(&window);
    FramePaints hidden(&window);
    left.setGeometry(0, 0, 100, 100);
    right.setGeometry(100, 0, 100, 100);
    hidden.setGeometry(0, 0, 100, 100);
    FramePaints other;
    other.resize(50, 50);
    window.show();
    other.show();
    hidden.hide();
    QCoreApplication::processEvents();
    FrameUpdateRequests windowRequests;
    FrameUpdateRequests otherRequests;
    window.installEventFilter(&windowRequests);
    other.installEventFilter(&otherRequests);
    for (FramePaints *w : {&left, &right, &hidden, &other}) {
        w->paints = 0;
        w->painted = QRegion();
    }

    clock.add([&](double) {
        clock.repaint(&left, QRect(10, 10, 5, 5));
        clock.repaint(&hidden, QRect(0, 0, 100, 100));
        return false;
    });
    clock.add([&](double) {
        clock.repaint(&right, QRect(0, 0, 5, 5));
        clock.repaint(&other, QRect(1, 1, 3, 3));
        clock.repaint(&left, QRect(50, 50, 5, 5));
        return false;
    });
    clock.advanceFrame();
    EXPECT_EQ(left.paints, 1);
    EXPECT_TRUE(left.painted.contains(QRect(10, 10, 5, 5)));
    EXPECT_TRUE(left.painted.contains(QRect(50, 50, 5, 5)));
    EXPECT_EQ(right.paints, 1);
    EXPECT_TRUE(right.painted.contains(QRect(0, 0, 5, 5)));
    EXPECT_FALSE(right.painted.intersects(QRect(50, 50, 50, 50)));
    EXPECT_EQ(other.paints, 1);
    EXPECT_EQ(hidden.paints, 0);
    EXPECT_EQ(windowRequests.count, 1);
    EXPECT_EQ(otherRequests.count, 1);

    QCoreApplication::processEvents();
    EXPECT_EQ(left.paints + right.paints + other.paints, 3) << "a frame's paint came again";
    EXPECT_EQ(windowRequests.count + otherRequests.count, 2) << "a request was left queued";

    clock.repaint(&right, QRect(0, 0, 5, 5));
    EXPECT_EQ(right.paints, 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(right.paints, 2);
}

// A frame run at once takes the place of the next one: the frames after it count from it, so
// the timer's old beat does not bring another frame a few milliseconds later. With no frame due
// (the clock stopped, or every tick sitting out) nothing runs and no sleep is cut short.
TEST(FrameClock, AFrameRunAtOnceIsTheNextFrame)
{
    FrameClock clock;
    int ticks = 0;
    EXPECT_FALSE(clock.runFrameNow());
    const int handle = clock.add([&](double) {
        ++ticks;
        return true;
    });
    // Most of a frame goes by without the event loop; then the frame is run at once.
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 11)
        QThread::usleep(500);
    ASSERT_TRUE(clock.runFrameNow());
    EXPECT_EQ(ticks, 1);
    // The next frame comes a whole frame after the one run at once. Only its earliest moment is
    // checked: a loaded machine may bring it later, never sooner.
    waited.restart();
    while (ticks < 2 && waited.elapsed() < 500)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    EXPECT_EQ(ticks, 2);
    EXPECT_GE(waited.elapsed(), 14) << "the timer's old beat brought a frame right after";
    clock.cancel(handle);

    ticks = 0;
    const int sleeper = clock.add([&](double) {
        ++ticks;
        return true;
    });
    clock.deferUntil(sleeper, clock.now() + 10);
    EXPECT_FALSE(clock.runFrameNow());
    EXPECT_EQ(ticks, 0);
    clock.cancel(sleeper);
    EXPECT_FALSE(clock.runFrameNow());
}

// The clock ticks only while something moves, and stops by itself when the last animation
// settles.
TEST(FrameClock, RunsOnlyWhileAnimating)
{
    FrameClock clock;
    double now = 0;
    clock.setTimeSource([&] { return now; });
    Animator lit(0, &clock);
    int repaints = 0;
    lit.setOnChange([&] { ++repaints; });
    EXPECT_FALSE(clock.isRunning());

    lit.animateTo(1, Motion::easeOut(0.18));
    EXPECT_TRUE(clock.isRunning());
    now = 0.09;
    clock.advanceFrame();
    EXPECT_GT(lit.value(), 0.5);
    EXPECT_LT(lit.value(), 1);
    now = 0.2;
    clock.advanceFrame();
    EXPECT_DOUBLE_EQ(lit.value(), 1);
    EXPECT_FALSE(clock.isRunning());
    EXPECT_EQ(clock.activeCount(), 0);
    EXPECT_EQ(repaints, 2);

    // Reduced motion jumps without waking the clock.
    lit.animateTo(0, Motion::spring(0.22, 0.65), true);
    EXPECT_DOUBLE_EQ(lit.value(), 0);
    EXPECT_FALSE(clock.isRunning());
}

// A listener that starts the next motion when it hears the last one end (a fade out whose end
// fades back in) gets that motion run to its end, on a clock that stops afterwards.
TEST(FrameClock, AMotionStartedAsTheLastEndsRunsToItsEnd)
{
    FrameClock clock;
    double now = 0;
    clock.setTimeSource([&] { return now; });
    Animator alpha(1, &clock);
    bool turned = false;
    alpha.setOnChange([&] {
        if (!turned && alpha.value() == 0) {
            turned = true;
            alpha.animateTo(1, Motion::easeIn(0.18));
        }
    });
    alpha.animateTo(0, Motion::easeOut(0.13));
    for (int frame = 0; frame < 40; ++frame) {
        now += 0.016;
        clock.advanceFrame();
    }
    EXPECT_TRUE(turned);
    EXPECT_DOUBLE_EQ(alpha.value(), 1);
    EXPECT_FALSE(alpha.isAnimating());
    EXPECT_FALSE(clock.isRunning());
}
