#pragma once
// A desktop for following text fields: a private X server with a window manager, a compositor
// and the accessibility bus, the program set to follow the focused field, and the means to
// start it and look at the screen. Tests skip where the desktop cannot be had.

#include "OverlayOnScreen.h"
#include "integration/input/GtkEntryWindow.h"
#include "support/XProbe.h"
#include "platform/linux/xdg/JsonFileSettingsStore.h"
#include "support/HelperProcess.h"
#include "support/XvfbSession.h"

#include <QStandardPaths>

#include <gtest/gtest.h>

#include <memory>

namespace fingora {

class FieldDesktop : public ::testing::Test {
protected:
    static constexpr int kWaitMs = kStateWaitMs;

    void SetUp() override
    {
        if (!XvfbSession::isAvailable() || !GtkEntryWindow::isAvailable()
            || QStandardPaths::findExecutable("xcompmgr").isEmpty()
            || QStandardPaths::findExecutable("xdotool").isEmpty())
            GTEST_SKIP() << "Xvfb, the GTK test window, xcompmgr or xdotool is not available";
        session = std::make_unique<XvfbSession>(XvfbSessionOptions {
            .windowManager = true, .compositor = true, .accessibilityBus = true});
        ASSERT_TRUE(session->isRunning()) << session->errorString().toStdString();
        probe = std::make_unique<XProbe>(session->display());
        setSettings({QStringLiteral("hasCompletedOnboarding"),
            QStringLiteral("followActiveTextField")});
    }
    // Whether the desktop is there for the test to go on.
    bool ready() const { return session && !IsSkipped() && !HasFatalFailure(); }

    // Turns these stored settings on, before the program starts.
    static void setSettings(const QStringList &keys)
    {
        JsonFileSettingsStore store(JsonFileSettingsStore::defaultPath());
        for (const QString &key : keys)
            store.setBool(key, true);
        store.flush();
    }

    void startProgram() { program = startFingora(*session); }
    QImage stillImage(const QRect &area) { return fingora::stillImage(*probe, area, kWaitMs); }

    std::unique_ptr<XvfbSession> session;
    std::unique_ptr<XProbe> probe;
    std::unique_ptr<HelperProcess> program;
};

} // namespace fingora
