// A quick picker of the program on a real X server with a window manager and a compositor:
// opened beside a pill of the real overlay keyboard, choosing a look there redraws the keyboard,
// and Escape or a click outside closes it.

#include "support/XProbe.h"
#include "support/HelperProcess.h"
#include "support/Spin.h"
#include "support/XTestKeyboard.h"
#include "support/XvfbSession.h"

#include <QRect>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <memory>

using namespace fingora;

namespace quick_pickers_on_x_test {

namespace {

constexpr int kWaitMs = kStateWaitMs;
constexpr int kEscape = 1; // evdev

QRect rectAfter(const QStringList &lines, const QString &prefix)
{
    for (const QString &line : lines) {
        if (!line.startsWith(prefix + ' '))
            continue;
        const QStringList f = line.split(' ');
        if (f.size() == 5)
            return QRect(f[1].toInt(), f[2].toInt(), f[3].toInt(), f[4].toInt());
    }
    return {};
}

class QuickPickersOnX : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!XvfbSession::isAvailable() || QStandardPaths::findExecutable("xcompmgr").isEmpty())
            GTEST_SKIP() << "Xvfb or xcompmgr is not installed";
        session = std::make_unique<XvfbSession>(
            XvfbSessionOptions {.windowManager = true, .compositor = true});
        ASSERT_TRUE(session->isRunning()) << session->errorString().toStdString();
        probe = std::make_unique<XProbe>(session->display());
        input = std::make_unique<XTestKeyboard>(session->display());
        driver = std::make_unique<HelperProcess>(*session, FINGORA_SETTINGS_DRIVER, QStringList {});
        ASSERT_TRUE(driver->waitFor("ready", kStateWaitMs));
        // Low on the screen: the pickers open above the overlay's top edge.
        ASSERT_TRUE(driver->command("place 300 8"));
        overlay = stillOverlay();
        ASSERT_FALSE(overlay.isEmpty());
    }
    QStringList ask(const QString &command)
    {
        return driver->command(command).value_or(QStringList());
    }
    QRect stillOverlay()
    {
        QRect last;
        spinUntil(
            [&] {
                serveEvents(300);
                const QRect now = rectAfter(ask("geometry"), "overlay");
                const bool still = !now.isEmpty() && now == last;
                last = now;
                return still;
            },
            kWaitMs);
        return last;
    }
    bool pickerOpen() { return ask("pickerstate").contains("picker open"); }
    QRect control(const QString &name) { return rectAfter(ask("pickerrect " + name), "rect"); }
    void clickAt(QPoint at)
    {
        input->movePointer(at.x(), at.y());
        serveEvents(100);
        input->click(1);
    }
    // The keyboard's pixels, once they have stood still for a moment.
    QImage stillKeyboard()
    {
        QImage last;
        spinUntil(
            [&] {
                serveEvents(250);
                const QImage now = probe->image(overlay);
                const bool still = !now.isNull() && now == last;
                last = now;
                return still;
            },
            kWaitMs);
        return last;
    }

    std::unique_ptr<XvfbSession> session;
    std::unique_ptr<XProbe> probe;
    std::unique_ptr<XTestKeyboard> input;
    std::unique_ptr<HelperProcess> driver;
    QRect overlay;
};

} // namespace

TEST_F(QuickPickersOnX, ChoosingALookInTheAppearancePanelRedrawsTheKeyboard)
{
    const QImage before = stillKeyboard();
    ASSERT_FALSE(before.isNull());
    ASSERT_TRUE(driver->command("picker appearance"));
    ASSERT_TRUE(spinUntil([&] { return pickerOpen(); }, kWaitMs));
    const QRect flat = control("look:Flatt");
    ASSERT_FALSE(flat.isEmpty());
    const QRect picker = rectAfter(ask("pickerrect look:Flatt"), "picker");
    EXPECT_LE(picker.bottom(), overlay.top() + 4) << "the picker opens above the pill";
    clickAt(flat.center());
    EXPECT_TRUE(spinUntil([&] { return probe->image(overlay) != before; }, kWaitMs))
        << "the flat look redraws the overlay keyboard";
    EXPECT_TRUE(pickerOpen()) << "choosing keeps the picker open";

    input->tap(kEscape);
    EXPECT_TRUE(spinUntil([&] { return !pickerOpen(); }, kWaitMs)) << "Escape closes the picker";
}

TEST_F(QuickPickersOnX, AClickOutsideClosesThePicker)
{
    ASSERT_TRUE(driver->command("picker hands"));
    ASSERT_TRUE(spinUntil([&] { return pickerOpen(); }, kWaitMs));
    const QRect picker = rectAfter(ask("pickerrect footer"), "picker");
    ASSERT_FALSE(picker.isEmpty());
    // Far from both the picker and the overlay.
    clickAt(QPoint(std::max(5, picker.left() - 200), 20));
    EXPECT_TRUE(spinUntil([&] { return !pickerOpen(); }, kWaitMs));
}

} // namespace quick_pickers_on_x_test
