#include "runtime/SerialQueue.h"
#include "runtime/VirtualScheduler.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace fingora;

TEST(SerialQueue, RunsJobsInOrderOffTheCallingThreadAndFlushWaits)
{
    SerialQueue queue(QStringLiteral("com.fingora.app.test"));
    std::vector<int> order;
    std::atomic<bool> offThread{true};
    const auto caller = std::this_thread::get_id();
    for (int i = 0; i < 100; ++i)
        queue.async([&, i] {
            if (std::this_thread::get_id() == caller)
                offThread = false;
            order.push_back(i);
        });
    queue.flush();
    ASSERT_EQ(order.size(), 100u);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(order[static_cast<size_t>(i)], i);
    EXPECT_TRUE(offThread);
}

TEST(SerialQueue, ResultReachesTheMainQueueOnlyWhenItRuns)
{
    VirtualScheduler main;
    SerialQueue queue(QStringLiteral("com.fingora.app.test"));
    int result = 0;
    queue.async<int>([] { return 42; }, main, [&](int r) { result = r; });
    queue.flush();
    EXPECT_EQ(result, 0);
    main.runPending();
    EXPECT_EQ(result, 42);
}

TEST(SerialQueue, DestructionRunsWhatIsQueued)
{
    std::atomic<int> runs{0};
    {
        SerialQueue queue(QStringLiteral("com.fingora.app.test"));
        for (int i = 0; i < 10; ++i)
            queue.async([&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                ++runs;
            });
    }
    EXPECT_EQ(runs, 10);
}
