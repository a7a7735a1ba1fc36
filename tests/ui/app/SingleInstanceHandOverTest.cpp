// A later launch while the running program is still busy starting: it waits for the answer
// (the running program serves it only once its launch returns to the event loop) instead of
// giving up after a few seconds, and the running program hears the arguments once. Where the
// settings folder's lock cannot be had, only a lock in a runtime folder of the user's own keeps
// a second program off; without one the program does not run.

#include "app/SingleInstance.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>
#include <thread>

using namespace fingora;

namespace {

// The running program answers a later launch from its event loop: served here until the launch
// on its own thread has its role (or 10 s have passed).
void serveUntilAnswered(const std::atomic<int> &role)
{
    QElapsedTimer waited;
    waited.start();
    while (role.load() < 0 && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

} // namespace

TEST(SingleInstanceHandOver, ALaterLaunchWaitsOutASlowStart)
{
    QTemporaryDir home;
    const SingleInstance::Folders folders {
        home.filePath(QStringLiteral("config/fingora")), home.filePath(QStringLiteral("runtime"))};
    SingleInstance first(folders);
    ASSERT_EQ(first.claim({}), SingleInstance::Role::primary);
    QStringList heard;
    int requests = 0;
    QObject::connect(&first, &SingleInstance::activationRequested, [&](const QStringList &args) {
        heard = args;
        ++requests;
    });

    std::atomic<int> role {-1};
    std::thread later([&] {
        SingleInstance second(folders);
        role = static_cast<int>(second.claim({QStringLiteral("--onboarding")}));
    });
    // The first one's launch keeps its event loop busy longer than a later launch used to wait.
    QThread::msleep(6000);
    EXPECT_EQ(role.load(), -1) << "the later launch gave up while the first was starting";
    serveUntilAnswered(role);
    later.join();
    EXPECT_EQ(role.load(), static_cast<int>(SingleInstance::Role::handedOver));
    QCoreApplication::processEvents();
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(heard, QStringList {QStringLiteral("--onboarding")});
}

TEST(SingleInstanceHandOver, WithoutALockBesideItsSettingsItRunsOnlyOnARuntimeFolderOfItsOwn)
{
    QTemporaryDir home;
    const QString store = home.filePath(QStringLiteral("config/fingora"));
    // Something that cannot be locked in the lock file's place.
    ASSERT_TRUE(QDir().mkpath(store + QStringLiteral("/instance.lock")));

    // A link in the runtime folder's place, even to a folder of the user's, is not provably theirs
    // alone.
    QTemporaryDir elsewhere;
    const QString link = home.filePath(QStringLiteral("runtime-link"));
    ASSERT_TRUE(QFile::link(elsewhere.path(), link));
    SingleInstance unguarded({store, link});
    EXPECT_EQ(unguarded.claim({}), SingleInstance::Role::unguarded);

    const SingleInstance::Folders own {store, home.filePath(QStringLiteral("runtime"))};
    SingleInstance first(own);
    ASSERT_EQ(first.claim({}), SingleInstance::Role::primary);
    std::atomic<int> role {-1};
    std::thread later([&] {
        SingleInstance second(own);
        role = static_cast<int>(second.claim({}));
    });
    serveUntilAnswered(role);
    later.join();
    EXPECT_EQ(role.load(), static_cast<int>(SingleInstance::Role::handedOver));
}
