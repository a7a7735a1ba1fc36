#pragma once
// The program on a desktop read through the screen: its windows as the driver names them, and as
// the screen shows them once whole and on top. The window manager asked for (FINGORA_TEST_WM) is
// the one that runs.

#include "integration/app/ProgramDesktopTest.h"
#include "integration/app/ProgramWindow.h"
#include "support/ScreenCheck.h"
#include "support/Spin.h"

#include <QSize>

#include <cstdint>
#include <memory>

namespace fingora {

class ProgramOnScreenTest : public ProgramDesktopTest {
protected:
    static constexpr int kWaitMs = kStateWaitMs;

    using Window = ProgramWindow;

    void SetUp() override
    {
        ProgramDesktopTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        screen = std::make_unique<ScreenCheck>(session->display());
        ASSERT_TRUE(screen->isConnected());
        ASSERT_TRUE(screen->windowManagerName().contains(
            XvfbSession::defaultWindowManager(), Qt::CaseInsensitive))
            << screen->windowManagerName().toStdString();
    }

    QString answer(const QString &command)
    {
        return answerOf(program->command(command), command.section(' ', 0, 0));
    }
    Window window(const QString &kind)
    {
        return ProgramWindow::fromAnswer(answer("window " + kind));
    }
    // The window of KIND once it shows; a failure names what was there instead.
    Window shownWindow(const QString &kind)
    {
        Window w;
        EXPECT_TRUE(spinUntil(
            [&] {
                w = window(kind);
                return w.shown && w.id != 0 && probe->isViewable(w.id);
            },
            kWaitMs))
            << kind.toStdString() << " does not show";
        return w;
    }
    // The window as the screen shows it, once it is whole and on top (or the last look).
    ScreenCheck::Look lookAt(const Window &w, const QString &picture)
    {
        const ScreenCheck::Look look = screen->waitForGood(w.id, w.content, kStateWaitMs);
        screen->picture(picture + '-' + XvfbSession::defaultWindowManager());
        return look;
    }

    std::unique_ptr<ScreenCheck> screen;
    std::unique_ptr<HelperProcess> app;
};

} // namespace fingora
