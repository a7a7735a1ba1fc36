// The overlay window and its root view under the offscreen platform: frames in NS, fades on the
// frame clock, the click-taking region handed to the window system, and the root view's stack.

#include "model/core/VirtualScheduler.h"
#include "platform/fake/FakePanelWindowSystem.h"
#include "support/OverlayStateFixture.h"
#include "ui/kit/FrameClock.h"
#include "ui/overlay/OverlayContentView.h"
#include "ui/overlay/OverlayWindow.h"
#include "ui/overlay/PulseRingView.h"

#include <QApplication>
#include <QPainter>

#include <gtest/gtest.h>

using namespace fingora;

namespace {

// A widget of a fixed size and colour.
class Block : public QWidget {
public:
    Block(QSize size, QColor color)
        : m_size(size)
        , m_color(color)
    { }
    QSize sizeHint() const override { return m_size; }

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), m_color); }

private:
    QSize m_size;
    QColor m_color;
};

class OverlayWidgets : public ::testing::Test {
protected:
    OverlayWidgets()
    {
        FrameClock::shared().setTimeSource([this] { return clockTime; });
    }
    ~OverlayWidgets() override { FrameClock::shared().setTimeSource(nullptr); }

    // Advances both clocks and runs a frame.
    void advance(double seconds)
    {
        const double step = 1.0 / 60;
        for (double t = 0; t < seconds; t += step) {
            clockTime += step;
            scheduler.advance(step);
            FrameClock::shared().advanceFrame();
        }
        QApplication::processEvents();
    }
    std::unique_ptr<OverlayWindow> makeWindow()
    {
        auto w = std::make_unique<OverlayWindow>(state.links(), scheduler, windows);
        w->contentView()->evaluate();
        return w;
    }

    double clockTime = 1000;
    VirtualScheduler scheduler;
    OverlayStateFixture state;
    FakePanelWindowSystem windows;
};

} // namespace

TEST_F(OverlayWidgets, WindowIsAFloatingPanelAtTheRememberedOrigin)
{
    state.overlayPosition = QPointF(120, 50);
    auto window = makeWindow();
    const Qt::WindowFlags flags = window->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::Tool));
    EXPECT_TRUE(flags.testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_TRUE(flags.testFlag(Qt::X11BypassWindowManagerHint));
    EXPECT_TRUE(window->testAttribute(Qt::WA_ShowWithoutActivating));

    // The window has the root view's size; its bottom-left corner is the NS origin.
    const QSize fitting = window->contentView()->sizeHint();
    EXPECT_EQ(window->size(), fitting);
    const double h = OverlayWindow::primaryScreenHeight();
    EXPECT_EQ(window->geometry().topLeft(), QPoint(120, int(h - 50 - fitting.height())));
    EXPECT_EQ(window->panel().frame(), QRectF(120, 50, fitting.width(), fitting.height()));

    // Under a manager that leaves frameless windows alone, no bypass.
    windows.bypass = false;
    OverlayWindow managed(state.links(), scheduler, windows);
    EXPECT_FALSE(managed.windowFlags().testFlag(Qt::X11BypassWindowManagerHint));
}

TEST_F(OverlayWidgets, RootViewSizeChangesResizeTheWindowAboutItsBottomCentre)
{
    state.currentMode = DisplayMode::colorsOnly;
    auto window = makeWindow();
    const QRectF before = window->panel().frame();
    window->contentView()->setQuickControlsRow(new Block({400, 40}, Qt::blue));
    window->contentView()->evaluate();
    advance(0.05);
    const QRectF after = window->panel().frame();
    // The row is drawn at the overlay scale 0.85: 34 points tall, under a 3-point gap.
    EXPECT_DOUBLE_EQ(after.height(), before.height() + 34);
    EXPECT_DOUBLE_EQ(after.y(), before.y());
    EXPECT_DOUBLE_EQ(after.center().x(), before.center().x());
    EXPECT_EQ(window->size(), window->contentView()->sizeHint());
}

TEST_F(OverlayWidgets, FadesRunOnTheFrameClockThroughTheWindowOpacity)
{
    auto window = makeWindow();
    window->makeKeyAndOrderFront();
    ASSERT_TRUE(window->isVisible());
    EXPECT_TRUE(windows.onTop.contains(window->winId()));

    auto opacity = [&] { return windows.opacities.value(window->winId(), -1); };
    EXPECT_DOUBLE_EQ(opacity(), 1.0);
    window->fadeOutAndHide(0.3);
    advance(0.1);
    const double midway = opacity();
    EXPECT_GT(midway, 0.0);
    EXPECT_LT(midway, 1.0);
    advance(0.3);
    EXPECT_FALSE(window->isVisible());
    EXPECT_DOUBLE_EQ(opacity(), 1.0);

    window->setVisibleAlpha(0.4, 0.1);
    window->fadeInAndShow(0.2, false);
    EXPECT_TRUE(window->isVisible());
    EXPECT_NEAR(opacity(), 0.0, 0.01);
    advance(0.3);
    EXPECT_NEAR(opacity(), 0.4, 0.01);
    EXPECT_FALSE(FrameClock::shared().isRunning());
}

TEST_F(OverlayWidgets, ControlsAreTheOnlyPartThatTakesClicks)
{
    auto window = makeWindow();
    auto *control = new Block({40, 40}, Qt::red);
    OverlayContentView::markPointerRegion(control, QStringLiteral("settingsControl"));
    window->contentView()->addKeyboardLayer(control, Qt::AlignTop | Qt::AlignRight, {6, 6, 6, 6});
    window->makeKeyAndOrderFront();
    window->contentView()->evaluate();
    scheduler.runPending();

    const QRect stack = window->contentView()->keyboardStack()->geometry();
    const QRect expected(stack.right() + 1 - 6 - 40, stack.top() + 6, 40, 40);
    ASSERT_TRUE(windows.inputRegions.contains(window->winId()));
    EXPECT_EQ(windows.inputRegions.value(window->winId()), QRegion(expected));
    EXPECT_EQ(window->contentView()->pointerRegions().value("keyboard"), QRectF(stack));

    // A hidden control has no region.
    control->hide();
    window->contentView()->evaluate();
    scheduler.runPending();
    EXPECT_EQ(windows.inputRegions.value(window->winId()), QRegion());

    state.editMode = true;
    scheduler.runPending();
    EXPECT_FALSE(windows.inputRegions.value(window->winId()).has_value());
}

TEST_F(OverlayWidgets, StackShowsTheBarsAndPlacesThePillRow)
{
    auto window = makeWindow();
    OverlayContentView *view = window->contentView();
    view->setTypingBar(new Block({500, 30}, Qt::green));
    view->setToolFocusBar(new Block({300, 24}, Qt::yellow));
    view->setQuickControlsRow(new Block({400, 40}, Qt::blue));
    const int keyboardHeight = view->keyboardView()->sizeHint().height();

    struct Case {
        const char *name;
        TypingBarMode bar;
        bool shortcutsOnly;
        DisplayMode mode;
        int keyboardTop;
        int rowTopFromKeyboardBottom;
    };
    // Scale 0.85 × 1: the row is 34 tall; in the hands mode it reaches 26 × 0.85 ≈ 22 up.
    const Case cases[] = {
        {"no bars", TypingBarMode::off, false, DisplayMode::colorsOnly, 0, 3},
        {"typing bar", TypingBarMode::aboveKeyboard, false, DisplayMode::colorsOnly, 30, 3},
        {"shortcuts only", TypingBarMode::aboveKeyboard, true, DisplayMode::colorsOnly, 22, 3},
        {"hands", TypingBarMode::off, false, DisplayMode::handsOverlay, 0, -22},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        state.typingBarMode = c.bar;
        state.shortcutsOnlyMode = c.shortcutsOnly;
        state.currentMode = c.mode;
        view->evaluate();
        const QRect keyboard = view->keyboardStack()->geometry();
        EXPECT_EQ(keyboard.top(), c.keyboardTop);
        const QRectF row = view->pointerRegions().value("quickControls");
        EXPECT_EQ(int(row.top()) - (keyboard.top() + keyboardHeight), c.rowTopFromKeyboardBottom);
        EXPECT_EQ(row.height(), 34);
    }
}

TEST_F(OverlayWidgets, PillRowShowsOnHoverAndTakesClicksOnlyThen)
{
    auto window = makeWindow();
    OverlayContentView *view = window->contentView();
    auto *row = new Block({400, 40}, Qt::blue);
    view->setQuickControlsRow(row);
    window->makeKeyAndOrderFront();
    view->evaluate();
    scheduler.runPending();
    EXPECT_FALSE(row->isVisible());
    const QRegion hidden = *windows.inputRegions.value(window->winId());

    view->nativeHoverChanged(true);
    view->evaluate();
    scheduler.runPending();
    EXPECT_TRUE(row->isVisible());
    EXPECT_TRUE(state.isHoveringOverlay.get());
    EXPECT_EQ(*windows.inputRegions.value(window->winId()),
        hidden + view->pointerRegions().value("quickControls").toAlignedRect());

    // In hide-on-hover mode only the panel's pointer tracking counts.
    state.hideKeyboardOnHover = true;
    view->evaluate();
    EXPECT_FALSE(view->isHovering());
    window->panel().pointerVisibility().hovering = true;
    view->evaluate();
    EXPECT_TRUE(view->isHovering());
}

TEST_F(OverlayWidgets, RootWritesBodyRectAndClosesTheSnoozeMenuWhenSwitchedOff)
{
    auto window = makeWindow();
    OverlayContentView *view = window->contentView();
    int writes = 0;
    auto sub = state.keyboardBodyRect.subscribe([&](const QRectF &) { ++writes; });
    view->reportKeyboardBodyRect(QRectF());
    view->reportKeyboardBodyRect(QRectF(10, 20, 300, 100));
    view->reportKeyboardBodyRect(QRectF(10, 20, 300, 100));
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(state.keyboardBodyRect.get(), QRectF(10, 20, 300, 100));

    view->setShowSnoozeMenu(true);
    EXPECT_TRUE(window->panel().controlsMenuOpen);
    state.overlayVisible = false;
    EXPECT_FALSE(view->showSnoozeMenu());
    EXPECT_FALSE(window->panel().controlsMenuOpen);
}

TEST_F(OverlayWidgets, LabelChangeLightsThePulseRingBriefly)
{
    auto window = makeWindow();
    PulseRingView *ring = window->contentView()->pulseRing();
    state.keycapsPulseToken = 0; // unchanged: no pulse
    advance(0.2);
    EXPECT_DOUBLE_EQ(ring->level(), 0.0);
    state.keycapsPulseToken = 1;
    advance(0.2);
    EXPECT_DOUBLE_EQ(ring->level(), 1.0);
    advance(0.7);
    EXPECT_DOUBLE_EQ(ring->level(), 0.0);
}

TEST_F(OverlayWidgets, SecureInputDimsTheKeyboardButNotItsControls)
{
    auto window = makeWindow();
    OverlayContentView *view = window->contentView();
    view->setKeyboardView(new Block({300, 100}, QColor(255, 0, 0)));
    auto *control = new Block({40, 40}, QColor(0, 0, 255));
    view->addKeyboardLayer(control, Qt::AlignTop | Qt::AlignRight);
    state.secureInput = true;
    view->evaluate();
    advance(0.3);
    const QImage image = view->grab().toImage();
    const QPoint keyPoint = view->keyboardStack()->geometry().topLeft() + QPoint(20, 50);
    const QColor key = image.pixelColor(keyPoint);
    // Saturation 0.25 and opacity 0.72: the red is grey-ish and partly transparent.
    EXPECT_NEAR(key.alphaF(), 0.72, 0.02);
    EXPECT_NEAR(key.red(), 104, 4);
    EXPECT_NEAR(key.green(), 41, 4);
    const QColor c
        = image.pixelColor(view->keyboardStack()->geometry().topRight() + QPoint(-20, 20));
    EXPECT_EQ(c, QColor(0, 0, 255));
}
