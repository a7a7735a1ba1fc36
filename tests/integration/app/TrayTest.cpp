// The program's tray icon on a real X server: with a tray running, the icon is embedded in it;
// without one, the program says so and keeps running; a second start hands over and ends.

#include "FakeNotificationService.h"

#include "platform/linux/dbus/DesktopNotices.h"

#include "support/Spin.h"
#include "support/XvfbSession.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <memory>

using namespace fingora;

namespace tray_test {

namespace {

constexpr int kWaitMs = kStateWaitMs;
const QByteArray kNoTrayMessage = "no system tray is running";

QString programPath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/fingora");
}

std::unique_ptr<QProcess> startProgram(
    const XvfbSession &session, const QStringList &arguments = {})
{
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment env = session.environment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    process->setProcessEnvironment(env);
    process->start(programPath(), arguments);
    process->waitForStarted();
    return process;
}

// The windows the tray's panel holds, as xwininfo lists them.
QString trayChildren(const XvfbSession &session)
{
    const auto tree = session.run(QStringLiteral("xwininfo"), {"-root", "-tree"});
    static const QRegularExpression panel(
        QStringLiteral(R"((0x[0-9a-f]+) "panel": \("panel" "trayer"\))"));
    const auto match = panel.match(QString::fromUtf8(tree.standardOutput));
    if (!match.hasMatch())
        return {};
    return QString::fromUtf8(
        session.run(QStringLiteral("xwininfo"), {"-tree", "-id", match.captured(1)})
            .standardOutput);
}

void stop(QProcess &process)
{
    process.terminate();
    process.waitForFinished(kWaitMs);
}

} // namespace

TEST(Tray, IconSitsInTheRunningTray)
{
    if (!XvfbSession::isAvailable() || QStandardPaths::findExecutable("trayer").isEmpty())
        GTEST_SKIP() << "Xvfb or trayer is not installed";
    XvfbSession session;
    ASSERT_TRUE(session.isRunning()) << session.errorString().toStdString();
    auto tray = session.start(QStringLiteral("trayer"),
        {"--widthtype", "pixel", "--width", "200", "--heighttype", "pixel", "--height", "24"});
    ASSERT_TRUE(spinUntil(
        [&] {
            return session.run("xwininfo", {"-name", "panel"}).exitCode == 0;
        },
        kWaitMs));

    auto program = startProgram(session);
    EXPECT_TRUE(spinUntil(
        [&] { return trayChildren(session).contains(QStringLiteral(R"(("fingora" "Fingora"))")); },
        kWaitMs))
        << trayChildren(session).toStdString();
    EXPECT_EQ(program->state(), QProcess::Running);
    stop(*program);
    EXPECT_EQ(program->exitCode(), 0);
    EXPECT_FALSE(program->readAllStandardError().contains(kNoTrayMessage));
}

TEST(Tray, WithoutATrayTheProgramSaysSoAndStaysReachable)
{
    if (!XvfbSession::isAvailable())
        GTEST_SKIP() << "Xvfb is not installed";
    XvfbSession session;
    ASSERT_TRUE(session.isRunning()) << session.errorString().toStdString();
    auto program = startProgram(session);
    QByteArray errors;
    EXPECT_TRUE(spinUntil(
        [&] {
            errors += program->readAllStandardError();
            return errors.contains(kNoTrayMessage);
        },
        kWaitMs))
        << errors.toStdString();
    EXPECT_EQ(program->state(), QProcess::Running);

    // A second start hands over to it and ends.
    auto second = startProgram(session, {QStringLiteral("--onboarding")});
    ASSERT_TRUE(second->waitForFinished(kWaitMs));
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_EQ(program->state(), QProcess::Running);
    stop(*program);
    EXPECT_EQ(program->exitCode(), 0);
}

TEST(Tray, WithoutATrayAnUnreadableSettingsFileIsToldAsADesktopNotice)
{
    if (!XvfbSession::isAvailable())
        GTEST_SKIP() << "Xvfb is not installed";
    XvfbSession session;
    ASSERT_TRUE(session.isRunning()) << session.errorString().toStdString();
    FakeNotificationService notices;
    ASSERT_TRUE(notices.listen(session));
    const QString folder = session.homePath() + QStringLiteral("/.config/fingora");
    ASSERT_TRUE(QDir().mkpath(folder));
    {
        QFile torn(folder + QStringLiteral("/settings.json"));
        ASSERT_TRUE(torn.open(QIODevice::WriteOnly));
        torn.write("{ torn");
    }
    auto program = startProgram(session);
    EXPECT_TRUE(spinUntil(
        [&] {
            return notices.bodies.size() == 1
                && notices.bodies.first().contains(folder + QStringLiteral("/settings.json.unreadable-"));
        },
        kWaitMs))
        << notices.bodies.join(QLatin1Char('\n')).toStdString();
    stop(*program);
    EXPECT_EQ(program->exitCode(), 0);
}

TEST(Tray, WithoutANoticeServiceAnUnreadableSettingsFileIsToldInTheTraysBalloon)
{
    if (!XvfbSession::isAvailable() || QStandardPaths::findExecutable("trayer").isEmpty()
        || QStandardPaths::findExecutable("xdotool").isEmpty())
        GTEST_SKIP() << "Xvfb, trayer or xdotool is not installed";
    XvfbSession session;
    ASSERT_TRUE(session.isRunning()) << session.errorString().toStdString();
    auto tray = session.start(QStringLiteral("trayer"),
        {"--widthtype", "pixel", "--width", "200", "--heighttype", "pixel", "--height", "24"});
    ASSERT_TRUE(spinUntil(
        [&] {
            return session.run("xwininfo", {"-name", "panel"}).exitCode == 0;
        },
        kWaitMs));
    const QString folder = session.homePath() + QStringLiteral("/.config/fingora");
    ASSERT_TRUE(QDir().mkpath(folder));
    {
        QFile torn(folder + QStringLiteral("/settings.json"));
        ASSERT_TRUE(torn.open(QIODevice::WriteOnly));
        torn.write("{ torn");
    }
    // No notification service runs on the session's bus: the notice goes to the tray, whose
    // balloon is a tooltip window of the program's own.
    auto program = startProgram(session);
    const auto balloonShown = [&] {
        const auto found = session.run(
            QStringLiteral("xdotool"), {"search", "--onlyvisible", "--class", "fingora"});
        for (const QByteArray &id : found.standardOutput.split('\n')) {
            if (!id.isEmpty()
                && session
                       .run(QStringLiteral("xprop"),
                           {"-id", QString::fromLatin1(id), "_NET_WM_WINDOW_TYPE"})
                       .standardOutput.contains("_NET_WM_WINDOW_TYPE_TOOLTIP"))
                return true;
        }
        return false;
    };
    EXPECT_TRUE(spinUntil(balloonShown, kWaitMs + DesktopNotices::answerTimeoutMs));
    EXPECT_EQ(program->state(), QProcess::Running);
    stop(*program);
}

} // namespace tray_test
