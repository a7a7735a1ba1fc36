#include "platform/fake/FakePanelWindowSystem.h"
#include "ui/kit/FrameClock.h"
#include "ui/overlay/DimmerWindow.h"
#include "ui/overlay/OverlayWindow.h"
#include "unit/app/AppStateHarness.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>

#include <gtest/gtest.h>

using namespace fingora;

namespace {

class Dimmer : public ::testing::Test {
protected:
    Dimmer() { FrameClock::shared().setTimeSource([this] { return clockTime; }); }
    ~Dimmer() override { FrameClock::shared().setTimeSource(nullptr); }
    void advance(double seconds)
    {
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            clockTime += 1.0 / 60;
            FrameClock::shared().advanceFrame();
        }
        QApplication::processEvents();
    }
    void release(QWidget *w, QPointF at)
    {
        QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton,
            Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &press);
        QMouseEvent up(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton,
            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &up);
    }

    fingora::testing::AppStateHarness h; // English texts
    double clockTime = 50;
    FakePanelWindowSystem windows;
    DimmerWindowController dimmer {windows};
};

} // namespace

TEST_F(Dimmer, CoversTheScreenBelowTheOverlayAndItsPillCloses)
{
    EXPECT_FALSE(dimmer.window()) << "made on the first show";
    int closes = 0;
    dimmer.onClose = [&closes] { ++closes; };
    dimmer.show(nullptr);
    QWidget *w = dimmer.window();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->geometry(), QGuiApplication::primaryScreen()->geometry());
    EXPECT_EQ(windows.levels.value(w->winId()), DimmerWindowController::stackingLevel);
    EXPECT_LT(DimmerWindowController::stackingLevel, OverlayWindow::stackingLevel);
    EXPECT_DOUBLE_EQ(windows.opacities.value(w->winId()), 0.0);
    advance(0.2);
    EXPECT_DOUBLE_EQ(windows.opacities.value(w->winId()), 1.0);

    // 55 % black, and the red pill 18 points down and 22 in from the right.
    const QImage image = w->grab().toImage();
    EXPECT_NEAR(image.pixelColor(10, w->height() - 10).alphaF(), 0.55, 0.01);
    const QRectF pill = DimmerLayout::exitPill(w->width());
    EXPECT_EQ(pill.top(), 18);
    EXPECT_EQ(pill.right(), w->width() - 22);
    const QColor fill = image.pixelColor(pill.topLeft().toPoint() + QPoint(int(pill.height() / 2), 4));
    EXPECT_GT(fill.red(), 200);
    EXPECT_LT(fill.green(), 110);

    release(w, QPointF(10, 300));
    EXPECT_EQ(closes, 0) << "a click beside the pill is only caught";
    release(w, pill.center());
    EXPECT_EQ(closes, 1);

    dimmer.hide();
    advance(0.1);
    EXPECT_TRUE(w->isVisible());
    advance(0.1);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(dimmer.window(), w) << "kept for the next show";

    dimmer.update(nullptr);
    EXPECT_FALSE(w->isVisible()) << "an update of a hidden dimmer does nothing";
}
