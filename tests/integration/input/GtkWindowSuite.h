#pragma once
// A test suite that shares one session and one GTK test window: each costs a second or more to
// start. Each suite names itself as the parameter, so that each has a session of its own.

#include "integration/input/GtkEntryWindow.h"
#include "support/XvfbSession.h"

#include <gtest/gtest.h>

namespace fingora {

template <class Suite>
class GtkWindowSuite : public ::testing::Test {
protected:
    static void startSession(XvfbSessionOptions options, const QStringList &windowArguments = {})
    {
        if (!XvfbSession::isAvailable() || !GtkEntryWindow::isAvailable())
            return;
        session = new XvfbSession(options);
        if (!session->isRunning())
            return;
        window = new GtkEntryWindow(*session, windowArguments);
        window->waitFor(QStringLiteral("focus normal"));
    }
    static void stopSession()
    {
        delete window;
        delete session;
        window = nullptr;
        session = nullptr;
    }

    // Skips where the session cannot run here, and empties the window for the next test. The
    // caller returns when this skipped or failed.
    void resetWindow()
    {
        if (!XvfbSession::isAvailable())
            GTEST_SKIP() << "Xvfb is not installed";
        if (!GtkEntryWindow::isAvailable())
            GTEST_SKIP() << "the GTK test window was not built";
        ASSERT_TRUE(session->isRunning()) << session->errorString().toStdString();
        ASSERT_TRUE(window->reset());
    }
    bool windowReady() const { return !IsSkipped() && !HasFatalFailure(); }

    static inline XvfbSession *session = nullptr;
    static inline GtkEntryWindow *window = nullptr;
};

} // namespace fingora
