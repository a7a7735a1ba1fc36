// Two launches of the program for one user: the second hands its arguments to the first and
// ends with success; the first keeps running and hears them.

#include "platform/linux/xdg/JsonFileSettingsStore.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>

using namespace fingora;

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

// Waits while `proc` runs until `done` holds.
bool waitWhileRunning(QProcess &proc, const std::function<bool()> &done, int ms)
{
    QDeadlineTimer deadline(ms);
    while (!done() && !deadline.hasExpired() && proc.state() != QProcess::NotRunning)
        proc.waitForFinished(20);
    return done();
}

// Where the running program says it listens: the line it wrote into its lock file.
QString recordedSocket(const QTemporaryDir &home)
{
    QFile lock(home.filePath(QStringLiteral("config/fingora/instance.lock")));
    if (!lock.open(QIODevice::ReadOnly))
        return {};
    const QByteArray line = lock.readAll();
    return line.endsWith('\n') ? QFile::decodeName(line.chopped(1)) : QString();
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

// Without XDG_RUNTIME_DIR the socket would go to fingora-<uid> in the temporary folder, where
// another user may have put a folder (or a link) of theirs first. Neither lets a second program
// start beside the first, nor is anything of ours put there: the first listens in a fresh folder
// of its own and the second finds it through the lock file.
TEST(SingleInstance, AFolderAnotherUserPutInItsPlaceNeitherLetsASecondRunNorIsUsed)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can make a folder of another user here";
    constexpr uid_t otherUser = 65534;
    struct Case {
        const char *what;
        bool link; // a link of theirs to a folder of theirs, in place of a folder
    };
    for (const Case c :
        {Case {"a folder of another user", false}, Case {"a link of theirs", true}}) {
        SCOPED_TRACE(c.what);
        QTemporaryDir home;
        QTemporaryDir theirs;
        const QString tmp = home.filePath(QStringLiteral("tmp"));
        ASSERT_TRUE(QDir().mkpath(tmp));
        const QString planted = tmp + QStringLiteral("/fingora-%1").arg(::getuid());
        const QString folder = c.link ? theirs.path() : planted;
        if (c.link)
            ASSERT_TRUE(QFile::link(theirs.path(), planted));
        else
            ASSERT_TRUE(QDir().mkpath(planted));
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0777), 0);
        ASSERT_EQ(::lchown(QFile::encodeName(planted).constData(), otherUser, otherUser), 0);
        ASSERT_EQ(::chown(QFile::encodeName(folder).constData(), otherUser, otherUser), 0);
        QProcessEnvironment env = environmentFor(home);
        env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        env.insert(QStringLiteral("TMPDIR"), tmp);

        QProcess first;
        first.setProcessEnvironment(env);
        first.start(programPath(), {});
        ASSERT_TRUE(first.waitForStarted());
        // Up once the socket its lock file names is there.
        EXPECT_TRUE(waitWhileRunning(
            first, [&] { return QFileInfo(recordedSocket(home)).exists(); }, 20000))
            << first.readAllStandardError().toStdString();
        const QFileInfo listening(recordedSocket(home));
        EXPECT_TRUE(listening.absolutePath().startsWith(tmp + QStringLiteral("/fingora-")))
            << listening.filePath().toStdString();
        EXPECT_NE(listening.absolutePath(), planted);
        EXPECT_EQ(listening.ownerId(), ::getuid());

        QProcess second;
        second.setProcessEnvironment(env);
        second.start(programPath(), {QStringLiteral("--onboarding")});
        ASSERT_TRUE(second.waitForFinished(60000)) << "two programs run";
        EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();
        QByteArray output;
        EXPECT_TRUE(waitForOutput(
            first, output, "brought forward by a later launch with arguments: --onboarding", 10000))
            << output.toStdString();
        EXPECT_EQ(first.state(), QProcess::Running);
        EXPECT_TRUE(QDir(folder).isEmpty(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
            << "something of ours went into their folder";

        first.terminate();
        ASSERT_TRUE(first.waitForFinished(10000));
        EXPECT_FALSE(QFileInfo::exists(listening.absolutePath())) << "its own folder is left";
    }
}

// A program killed in the middle of a save leaves the copy it was writing beside the file it
// saves (the settings, a key picture, the autostart entry); the next start removes such copies
// and keeps every file of the user's beside them. A later launch that only hands over touches
// nothing: the copy may be the running program's, in the making.
TEST(SingleInstance, AStartRemovesCopiesLeftByWritesCutShortButALaterLaunchTouchesNone)
{
    QTemporaryDir home;
    const QString folder = home.filePath(QStringLiteral("config/fingora"));
    const QString pictures = home.filePath(QStringLiteral("data/fingora/KeyImages"));
    const QString autostart = home.filePath(QStringLiteral("config/autostart"));
    for (const QString &made : {folder, pictures, autostart})
        ASSERT_TRUE(QDir().mkpath(made));
    const auto make = [&](const QString &path, const QByteArray &bytes) {
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    };
    {
        JsonFileSettingsStore store(folder + QStringLiteral("/settings.json"));
        store.setDouble(QStringLiteral("overlayOpacity"), 0.5);
    }
    QFile written(folder + QStringLiteral("/settings.json"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray settings = written.readAll();
    const QString picture = QStringLiteral("0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0.png");
    const QStringList copies {folder + QStringLiteral("/settings.json.saving-eDK4tr"),
        folder + QStringLiteral("/settings.json.changes.saving-WISqLO"),
        pictures + u'/' + picture + QStringLiteral(".saving-Zq81ab"),
        autostart + QStringLiteral("/com.fingora.app.desktop.saving-0aB9zY")};
    const QStringList users {folder + QStringLiteral("/settings.json.backup"),
        folder + QStringLiteral("/settings.json.before"),
        pictures + QStringLiteral("/holiday.png.saving-Zq81ab"),
        autostart + QStringLiteral("/other.desktop.saving-0aB9zY")};
    for (const QString &file : copies + users)
        ASSERT_TRUE(make(file, settings)) << file.toStdString();

    QProcess first;
    first.setProcessEnvironment(environmentFor(home));
    first.start(programPath(), {});
    ASSERT_TRUE(first.waitForStarted());
    const QString socket = home.filePath(QStringLiteral("runtime/fingora/instance.socket"));
    // Up once its socket exists; the copies go right after, before the settings are read.
    ASSERT_TRUE(waitWhileRunning(
        first, [&] { return QFile::exists(socket); }, 20000));
    const auto remaining = [&] {
        QStringList there;
        for (const QString &file : copies) {
            if (QFile::exists(file))
                there << file;
        }
        return there;
    };
    EXPECT_TRUE(waitWhileRunning(
        first, [&] { return remaining().isEmpty(); }, 20000))
        << remaining().join(u' ').toStdString();
    for (const QString &file : users)
        EXPECT_TRUE(QFile::exists(file)) << "a file of the user's went: " << file.toStdString();

    const QString inTheMaking = folder + QStringLiteral("/settings.json.saving-OoKzYC");
    ASSERT_TRUE(make(inTheMaking, settings));
    QProcess second;
    second.setProcessEnvironment(environmentFor(home));
    second.start(programPath(), {});
    ASSERT_TRUE(second.waitForFinished(60000));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(QFile::exists(inTheMaking)) << "a later launch removed the running one's copy";
    first.terminate();
    EXPECT_TRUE(first.waitForFinished(10000));
}
