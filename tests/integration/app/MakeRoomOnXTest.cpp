// The built program making room on a desktop with a window manager, a compositor and the
// accessibility bus: a tall GTK window whose focused entry sits where the keyboard parks is
// shrunk from its bottom edge, so that the entry shows above the keyboard; Return gives the
// height back as the keyboard fades, and so does ending the program with SIGTERM while it
// shrinks the window. A window that needed no room and then grows under the keyboard gets its
// room at the next key.

#include "FieldDesktop.h"
#include "support/Spin.h"
#include "support/XTestKeyboard.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

using namespace fingora;

namespace {

constexpr int kEnter = 28;
constexpr int kA = 30;

class MakeRoomOnX : public FieldDesktop {
protected:
    void SetUp() override
    {
        FieldDesktop::SetUp();
        if (!ready())
            return;
        keyboard = std::make_unique<XTestKeyboard>(session->display());
        setSettings({QStringLiteral("makeRoomInApp"), QStringLiteral("makeRoomRestoreOnEnter")});

        // A window from near the top of the screen almost to its bottom, its entries at the
        // bottom, focused before the program starts.
        window = std::make_unique<GtkEntryWindow>(*session,
            QStringList {"--geometry", "700x700+250+40", "--entries-at-bottom", "--title", "Tall"});
        ASSERT_TRUE(window->waitFor(QStringLiteral("focus normal")));
        full = window->geometry();
        ASSERT_FALSE(full.entry.isEmpty());
        entryPicture = stillImage(full.entry);
    }

    // The window's geometry once its height has held still over three reads, after `changed`
    // accepted it.
    GtkEntryWindow::Geometry settledWindow(const std::function<bool(int)> &changed)
    {
        GtkEntryWindow::Geometry last;
        int still = 0;
        spinUntil(
            [&] {
                serveEvents(150);
                const GtkEntryWindow::Geometry now = window->geometry();
                still = (now.frame == last.frame && changed(now.frame.height())) ? still + 1 : 0;
                last = now;
                return still >= 3;
            },
            kWaitMs);
        return last;
    }

    std::unique_ptr<XTestKeyboard> keyboard;
    std::unique_ptr<GtkEntryWindow> window;
    GtkEntryWindow::Geometry full;
    QImage entryPicture;
};

} // namespace

TEST_F(MakeRoomOnX, ATallWindowShrinksForTheKeyboardAndGrowsBackAfterReturn)
{
    startProgram();
    const GtkEntryWindow::Geometry shrunk
        = settledWindow([&](int height) { return height < full.frame.height() - 50; });
    ASSERT_LT(shrunk.frame.height(), full.frame.height() - 50) << "the window shrank";
    EXPECT_EQ(shrunk.frame.topLeft(), full.frame.topLeft()) << "its top edge stays";
    EXPECT_EQ(shrunk.frame.width(), full.frame.width());
    const QRect overlay = overlayWindowFrame(*session, kWaitMs);
    ASSERT_FALSE(overlay.isEmpty());
    EXPECT_GT(overlay.center().y(), shrunk.entry.center().y()) << "the keyboard is below it";
    // The window draws itself at its new height in its own time, and on a busy machine the
    // shrink can come in more than one step: the entry is looked for where the window has it now.
    EXPECT_TRUE(spinUntil(
        [&] {
            serveEvents(50);
            return sameColours(stillImage(window->geometry().entry), entryPicture);
        },
        kWaitMs))
        << "the entry, moved up with the window's bottom edge, is in sight";

    // Return in the window: the keyboard fades and the height comes back.
    keyboard->tap(kEnter);
    const GtkEntryWindow::Geometry back
        = settledWindow([&](int height) { return std::abs(height - full.frame.height()) <= 2; });
    EXPECT_LE(std::abs(back.frame.height() - full.frame.height()), 2);
    EXPECT_EQ(back.frame.topLeft(), full.frame.topLeft());
}

TEST_F(MakeRoomOnX, EndingTheProgramWhileItShrinksAWindowLeavesTheWindowWhole)
{
    startProgram();
    // As soon as the window starts to shrink, the program is told to end.
    ASSERT_TRUE(spinUntil(
        [&] {
            serveEvents(10);
            return window->geometry().frame.height() < full.frame.height() - 2;
        },
        kWaitMs));
    program->process().terminate();
    ASSERT_TRUE(program->process().waitForFinished(kWaitMs));
    EXPECT_EQ(program->process().exitStatus(), QProcess::NormalExit);
    const GtkEntryWindow::Geometry after
        = settledWindow([&](int height) { return std::abs(height - full.frame.height()) <= 2; });
    EXPECT_LE(std::abs(after.frame.height() - full.frame.height()), 2)
        << "height " << after.frame.height() << " of " << full.frame.height();
}

TEST_F(MakeRoomOnX, AWindowThatGrowsUnderTheKeyboardIsMadeRoomForAtTheNextKey)
{
    window.reset();
    window = std::make_unique<GtkEntryWindow>(
        *session, QStringList {"--geometry", "700x300+250+40", "--title", "Short"});
    ASSERT_TRUE(window->waitFor(QStringLiteral("focus normal")));
    const GtkEntryWindow::Geometry before = window->geometry();
    startProgram();
    const QRect overlay = drawnOverlayFrame(*session, *probe, kWaitMs);
    ASSERT_FALSE(overlay.isEmpty());
    ASSERT_LT(before.frame.bottom(), overlay.top()) << "nothing to make room for";
    // Keys while nothing changes leave the window as it is.
    for (int i = 0; i < 3; ++i) {
        keyboard->tap(kA);
        serveEvents(250);
    }
    EXPECT_EQ(window->geometry().frame, before.frame);

    // The window grows down under the keyboard; a key asks for room again.
    const auto ids = session->run("xdotool", {"search", "--name", "^Short$"});
    const QString id = QString::fromUtf8(ids.standardOutput).section('\n', 0, 0);
    ASSERT_FALSE(id.isEmpty());
    session->run("xdotool", {"windowsize", id, "700", "700"});
    const GtkEntryWindow::Geometry grown
        = settledWindow([&](int height) { return height > before.frame.height() + 300; });
    ASSERT_GT(grown.frame.height(), before.frame.height() + 300);
    keyboard->tap(kA);
    const GtkEntryWindow::Geometry shrunk
        = settledWindow([&](int height) { return height < grown.frame.height() - 50; });
    EXPECT_LT(shrunk.frame.height(), grown.frame.height() - 50) << "the window shrank";
    EXPECT_EQ(shrunk.frame.topLeft(), grown.frame.topLeft());
    const QRect now = overlayWindowFrame(*session, kWaitMs);
    EXPECT_GT(now.center().y(), shrunk.entry.center().y()) << "the keyboard is below its entry";
}
