// Two launches of the program for one user: the second hands its arguments to the first and
// ends with success; the first keeps running and hears them.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QTemporaryDir>

namespace {

QString programPath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/fingora");
}

QProcessEnvironment environmentFor(const QTemporaryDir &home)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.filePath(QStringLiteral("runtime")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // No portal theme: its start-up call to a portal that never answers here is still pending
    // at exit, and Qt leaves it behind, which the leak checker counts against the exit code.
    env.insert(QStringLiteral("QT_QPA_PLATFORMTHEME"), QString());
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("*.info=true"));
    return env;
}

bool waitForOutput(QProcess &proc, QByteArray &seen, const QByteArray &wanted, int ms)
{
    QDeadlineTimer deadline(ms);
    while (!seen.contains(wanted) && !deadline.hasExpired()) {
        proc.waitForReadyRead(50);
        seen += proc.readAllStandardError();
    }
    return seen.contains(wanted);
}

} // namespace

TEST(SingleInstance, SecondLaunchHandsItsArgumentsToTheFirst)
{
    QTemporaryDir home;
    QProcess first;
    first.setProcessEnvironment(environmentFor(home));
    first.start(programPath(), {});
    ASSERT_TRUE(first.waitForStarted());
    // The first one is up once its socket exists.
    const QString socket = home.filePath(QStringLiteral("runtime/fingora/instance.socket"));
    QDeadlineTimer up(20000);
    while (!QFile::exists(socket) && !up.hasExpired())
        first.waitForFinished(20);
    ASSERT_TRUE(QFile::exists(socket));

    QProcess second;
    second.setProcessEnvironment(environmentFor(home));
    second.start(programPath(), {QStringLiteral("--onboarding")});
    // The first may still be starting: the second waits for it (up to 30 s) before it ends.
    ASSERT_TRUE(second.waitForFinished(60000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);

    QByteArray output;
    EXPECT_TRUE(waitForOutput(
        first, output, "brought forward by a later launch with arguments: --onboarding", 10000))
        << output.toStdString();
    EXPECT_EQ(first.state(), QProcess::Running);

    // Once the first has ended, a new launch becomes the running program itself.
    first.terminate();
    ASSERT_TRUE(first.waitForFinished(10000));
    QProcess third;
    third.setProcessEnvironment(environmentFor(home));
    third.start(programPath(), {});
    ASSERT_TRUE(third.waitForStarted());
    EXPECT_FALSE(third.waitForFinished(1500));
    third.terminate();
    EXPECT_TRUE(third.waitForFinished(10000));
}

// A program that was killed leaves its lock and socket behind; the next launch takes over.
TEST(SingleInstance, LeftoversOfAKilledProgramDoNotBlockTheNextLaunch)
{
    QTemporaryDir home;
    QProcess killed;
    killed.setProcessEnvironment(environmentFor(home));
    killed.start(programPath(), {});
    ASSERT_TRUE(killed.waitForStarted());
    const QString socket = home.filePath(QStringLiteral("runtime/fingora/instance.socket"));
    QDeadlineTimer up(20000);
    while (!QFile::exists(socket) && !up.hasExpired())
        killed.waitForFinished(20);
    killed.kill();
    ASSERT_TRUE(killed.waitForFinished(10000));

    QProcess next;
    next.setProcessEnvironment(environmentFor(home));
    next.start(programPath(), {});
    ASSERT_TRUE(next.waitForStarted());
    EXPECT_FALSE(next.waitForFinished(1500)) << next.readAllStandardError().toStdString();
    next.terminate();
    EXPECT_TRUE(next.waitForFinished(10000));
}
