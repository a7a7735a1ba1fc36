// The test desktop every on-screen fixture starts (tests/support/XvfbSession): each window
// manager it knows names itself on the session's own server; a server another desktop runs
// where no file of ours shows it (XWayland of a compositor in another mount namespace, on an
// abstract socket only) is left to itself; and a part that ends before it is ready fails the
// start at once, saying how it ended and what it wrote.

#include "support/SessionProcess.h"
#include "support/XProbe.h"
#include "support/XvfbSession.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace fingora;

namespace test_desktop_test {

TEST(TestDesktop, EachWindowManagerNamesItselfOnTheSessionsOwnServer)
{
    if (!XvfbSession::isAvailable())
        GTEST_SKIP() << "Xvfb is not installed";
    // Beside a session without a manager, whose root must stay unnamed.
    XvfbSession bare({.sessionBus = false});
    ASSERT_TRUE(bare.isRunning()) << bare.errorString().toStdString();
    for (const QString &name : XvfbSession::windowManagers()) {
        SCOPED_TRACE(name.toStdString());
        if (QStandardPaths::findExecutable(name).isEmpty())
            continue;
        XvfbSession session({.windowManager = true, .windowManagerName = name});
        ASSERT_TRUE(session.isRunning()) << session.errorString().toStdString();
        EXPECT_NE(session.display(), bare.display());
        EXPECT_TRUE(
            XProbe(session.display()).windowManagerName().contains(name, Qt::CaseInsensitive));
        EXPECT_TRUE(XProbe(bare.display()).windowManagerName().isEmpty());
    }
}

TEST(TestDesktop, AServerOnlyItsAbstractSocketShowsIsLeftToItself)
{
    if (!XvfbSession::isAvailable() || QStandardPaths::findExecutable("unshare").isEmpty())
        GTEST_SKIP() << "Xvfb or unshare is not installed";
    // Another desktop's server: its lock file and socket file in a /tmp of its own, its
    // abstract socket in the one namespace of sockets.
    QTemporaryDir folder;
    SessionProcess other(QStringLiteral("the other desktop's Xvfb"), folder.filePath("other.log"));
    const QByteArray number = other.startForLine(QStringLiteral("unshare"), [](int fd) {
        return QStringList {QStringLiteral("--mount"), QStringLiteral("sh"), QStringLiteral("-c"),
            QStringLiteral("mount -t tmpfs tmpfs /tmp && exec Xvfb -displayfd %1 -nolisten tcp "
                           "-nolisten unix")
                .arg(fd)};
    });
    if (number.isEmpty())
        GTEST_SKIP() << "no mount namespace of its own here: " << other.error().toStdString();
    const QString otherDisplay = u':' + QString::fromLatin1(number);
    ASSERT_FALSE(QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(QString::fromLatin1(number))));

    XvfbSession session({.windowManager = true});
    ASSERT_TRUE(session.isRunning()) << session.errorString().toStdString();
    EXPECT_NE(session.display(), otherDisplay);
    EXPECT_FALSE(XProbe(session.display()).windowManagerName().isEmpty());
    EXPECT_TRUE(XProbe(otherDisplay).windowManagerName().isEmpty())
        << "the session's manager went to the other server";
}

TEST(TestDesktop, AWindowManagerThatEndsFailsTheStartAtOnceWithWhatItWrote)
{
    if (!XvfbSession::isAvailable())
        GTEST_SKIP() << "Xvfb is not installed";
    // An openbox that cannot start, first on the path.
    QTemporaryDir bin;
    QFile fake(bin.filePath(QStringLiteral("openbox")));
    ASSERT_TRUE(fake.open(QIODevice::WriteOnly));
    fake.write("#!/bin/sh\necho 'openbox: no theme to load' >&2\nexit 3\n");
    fake.close();
    fake.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(bin.path()) + ':' + path);

    QElapsedTimer took;
    took.start();
    XvfbSession session({.windowManager = true, .windowManagerName = QStringLiteral("openbox")});
    const qint64 ms = took.elapsed();
    qputenv("PATH", path);
    EXPECT_FALSE(session.isRunning());
    EXPECT_LT(ms, SessionProcess::startDeadlineMs / 2) << "it waited on a manager that had ended";
    const std::string error = session.errorString().toStdString();
    EXPECT_NE(error.find("openbox ended before it was managing the screen"), std::string::npos)
        << error;
    EXPECT_NE(error.find("exited with code 3"), std::string::npos) << error;
    EXPECT_NE(error.find("openbox: no theme to load"), std::string::npos) << error;
}

} // namespace test_desktop_test
