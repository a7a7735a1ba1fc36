// A later launch while the running program is still busy starting: it waits for the answer
// (the running program serves it only once its launch returns to the event loop) instead of
// giving up after a few seconds, and the running program hears the arguments once.

#include "app/SingleInstance.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>
#include <thread>

using namespace fingora;

TEST(SingleInstanceHandOver, ALaterLaunchWaitsOutASlowStart)
{
    QTemporaryDir runtime;
    const QString folder = runtime.filePath(QStringLiteral("fingora"));
    SingleInstance first(folder);
    ASSERT_EQ(first.claim({}), SingleInstance::Role::primary);
    QStringList heard;
    int requests = 0;
    QObject::connect(&first, &SingleInstance::activationRequested, [&](const QStringList &args) {
        heard = args;
        ++requests;
    });

    std::atomic<int> role {-1};
    std::thread later([&] {
        SingleInstance second(folder);
        role = static_cast<int>(second.claim({QStringLiteral("--onboarding")}));
    });
    // The first one's launch keeps its event loop busy longer than a later launch used to wait.
    QThread::msleep(6000);
    EXPECT_EQ(role.load(), -1) << "the later launch gave up while the first was starting";
    QElapsedTimer waited;
    waited.start();
    while (role.load() < 0 && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    later.join();
    EXPECT_EQ(role.load(), static_cast<int>(SingleInstance::Role::handedOver));
    QCoreApplication::processEvents();
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(heard, QStringList {QStringLiteral("--onboarding")});
}
