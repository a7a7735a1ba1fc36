#pragma once
// The whole program on a desktop session of its own (window manager, compositor, accessibility
// bus), driven through the program driver, with test application windows that present
// themselves under a name of their own (their window class).

#include "integration/app/TourPutAway.h"
#include "support/XProbe.h"
#include "platform/linux/xdg/JsonFileSettingsStore.h"
#include "support/HelperProcess.h"
#include "support/XTestKeyboard.h"
#include "support/XvfbSession.h"

#include <QProcessEnvironment>
#include <QRect>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace fingora {

class ProgramDesktopTest : public ::testing::Test {
protected:
    static constexpr int programWaitMs = kStateWaitMs;

    void SetUp() override
    {
        if (!XvfbSession::isAvailable() || QStandardPaths::findExecutable("xcompmgr").isEmpty()
            || QStandardPaths::findExecutable("xdotool").isEmpty())
            GTEST_SKIP() << "Xvfb, xcompmgr or xdotool is not installed";
        session = std::make_unique<XvfbSession>(XvfbSessionOptions {.windowManager = true,
            .compositor = true,
            .accessibilityBus = true,
            .screen = screenSize});
        ASSERT_TRUE(session->isRunning()) << session->errorString().toStdString();
        probe = std::make_unique<XProbe>(session->display());
        keyboard = std::make_unique<XTestKeyboard>(session->display());
        // The applications here keep their size: what is tested is how the overlay answers them.
        store(QStringLiteral("makeRoomInApp"), false);
        putTourAway();
    }

    // A setting the program reads at launch.
    static void store(const QString &key, const QVariant &value)
    {
        JsonFileSettingsStore settings(JsonFileSettingsStore::defaultPath());
        settings.setObject(key, value);
        settings.flush();
    }

    // A window of the named application at `at`, active once shown.
    std::unique_ptr<HelperProcess> startApp(const QString &name, const QRect &at)
    {
        auto app = std::make_unique<HelperProcess>(*session, FINGORA_CLICK_RECORDER,
            QStringList {QString::number(at.x()), QString::number(at.y()),
                QString::number(at.width()), QString::number(at.height()), "app=" + name});
        EXPECT_TRUE(app->waitFor("ready"));
        EXPECT_TRUE(app->waitFor("active 1"));
        return app;
    }

    // The program in English, once its launch order has run; `more` adds to its environment.
    void startProgramDriver(const QProcessEnvironment &more = {})
    {
        QProcessEnvironment env = more;
        env.insert(QStringLiteral("LANGUAGE"), QStringLiteral("en"));
        env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
        program = std::make_unique<HelperProcess>(
            *session, FINGORA_PROGRAM_DRIVER, QStringList {}, env);
        ASSERT_TRUE(program->waitFor("ready", programWaitMs));
    }

    // The windows named "Fingora" on screen.
    QList<std::uint32_t> windowsNamedFingora()
    {
        QList<std::uint32_t> ids;
        const auto r = session->run("xdotool", {"search", "--onlyvisible", "--name", "^Fingora$"});
        for (const QString &id : QString::fromUtf8(r.standardOutput).split('\n')) {
            if (!id.isEmpty())
                ids << id.toUInt();
        }
        return ids;
    }

    // The answer line that starts with `prefix`, or empty.
    static QString answerOf(const std::optional<QStringList> &lines, const QString &prefix)
    {
        for (const QString &l : lines.value_or(QStringList {})) {
            if (l.startsWith(prefix + ' '))
                return l;
        }
        return {};
    }

    // The session's screen, WIDTHxHEIGHTxDEPTH; a fixture may choose another before SetUp.
    QString screenSize = QStringLiteral("1280x800x24");
    std::unique_ptr<XvfbSession> session;
    std::unique_ptr<XProbe> probe;
    std::unique_ptr<XTestKeyboard> keyboard;
    std::unique_ptr<HelperProcess> program;
};

} // namespace fingora
