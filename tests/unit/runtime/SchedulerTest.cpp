#include "runtime/QtScheduler.h"
#include "runtime/VirtualScheduler.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

using namespace fingora;

TEST(WorkItem, ReArmedRequestsGiveOneActionAfterTheLast)
{
    VirtualScheduler clock;
    std::vector<double> ranAt;
    WorkItem save(clock, [&] { ranAt.push_back(clock.uptime()); });
    save.schedule(0.3);
    clock.advance(0.2);
    save.schedule(0.3);
    clock.advance(1.0);
    ASSERT_EQ(ranAt.size(), 1u);
    EXPECT_NEAR(ranAt[0], 0.5, 1e-9);
    EXPECT_FALSE(save.isPending());
}

TEST(WorkItem, CancelledOrDestroyedItemNeverRuns)
{
    VirtualScheduler clock;
    int runs = 0;
    WorkItem cancelled(clock, [&] { ++runs; });
    cancelled.schedule(0.1);
    cancelled.cancel();
    {
        WorkItem dropped(clock, [&] { ++runs; });
        dropped.schedule(0.1);
    }
    clock.advance(5);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(clock.pendingCount(), 0u);
}

TEST(WorkItem, MovedItemKeepsItsScheduleAndActionMayReArmItself)
{
    VirtualScheduler clock;
    int runs = 0;
    WorkItem moved;
    {
        WorkItem item(clock, {});
        item.schedule(1.0);
        moved = std::move(item);
    }
    moved.setAction([&] {
        if (++runs < 3)
            moved.schedule(1.0);
    });
    clock.advance(10);
    EXPECT_EQ(runs, 3);
}

TEST(VirtualScheduler, RunsInTimeOrderWithPostsFifo)
{
    VirtualScheduler clock;
    std::vector<int> order;
    WorkItem late(clock, [&] { order.push_back(3); });
    late.schedule(0.5);
    clock.post([&] {
        order.push_back(1);
        clock.post([&] { order.push_back(2); });
    });
    clock.advance(0.4);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    clock.advance(0.1);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(RepeatingTimer, TicksEveryIntervalUntilStoppedFromItsOwnTick)
{
    VirtualScheduler clock;
    RepeatingTimer timer(clock);
    int ticks = 0;
    timer.start(1.5, [&] {
        if (++ticks == 3)
            timer.stop();
    });
    clock.advance(4.4);
    EXPECT_EQ(ticks, 2);
    clock.advance(100);
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(timer.isActive());
}

TEST(QtScheduler, PostsAndTimersRunOnTheEventLoop)
{
    QtScheduler sched;
    std::vector<int> order;
    int cancelledRuns = 0;
    WorkItem cancelled(sched, [&] { ++cancelledRuns; });
    cancelled.schedule(0.01);
    WorkItem timer(sched, [&] { order.push_back(2); });
    timer.schedule(0.02);
    sched.post([&] { order.push_back(1); });
    cancelled.cancel();
    QElapsedTimer waited;
    waited.start();
    while (order.size() < 2 && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(cancelledRuns, 0);
}

// Each timer is the loop's own one-shot timer, gone before its action runs: a tick may cancel
// another timer that is also due, re-arm or start one (the loop may hand out the same id again)
// and stop its own repeating timer.
TEST(QtScheduler, ATickMayCancelStartAndStopTimers)
{
    QtScheduler sched;
    int ticks = 0;
    int cancelledRuns = 0;
    int started = 0;
    WorkItem cancelled(sched, [&] { ++cancelledRuns; });
    WorkItem startedByTick(sched, [&] { ++started; });
    RepeatingTimer timer(sched);
    cancelled.schedule(0.02);
    timer.start(0.001, [&] {
        ++ticks;
        cancelled.cancel();
        startedByTick.schedule(0);
        if (ticks == 3)
            timer.stop();
    });
    QElapsedTimer waited;
    waited.start();
    while ((ticks < 3 || started < 3) && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(timer.isActive());
    EXPECT_EQ(cancelledRuns, 0);
    EXPECT_EQ(started, 3);
}
