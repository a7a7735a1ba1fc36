// The overlay window and its root view under the offscreen platform: frames in NS, fades on the
// frame clock, the click-taking region handed to the window system, the root view's stack, the
// grip, the dimmed controls and the hole round the pointer.

#include "runtime/VirtualScheduler.h"
#include "platform/fake/FakePanelWindowSystem.h"
#include "platform/fake/FakePointerMonitor.h"
#include "support/OverlayStateFixture.h"
#include "support/PaintLog.h"
#include "ui/kit/FrameClock.h"
#include "ui/overlay/OverlayContentView.h"
#include "ui/overlay/OverlayDragHandle.h"
#include "ui/overlay/SecureInputDimEffect.h"
#include "ui/overlay/PointerControlEmphasis.h"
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
        auto w = std::make_unique<OverlayWindow>(state.links(), scheduler, windows, &pointer);
        w->contentView()->evaluate();
        return w;
    }

    double clockTime = 1000;
    VirtualScheduler scheduler;
    OverlayStateFixture state;
    FakePanelWindowSystem windows;
    FakePointerMonitor pointer;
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
    // Well inside the screen, where nothing but the new size moves it.
    window->panel().performAutomaticMove({40, 50}, false);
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

TEST_F(OverlayWidgets, InHideOnHoverModeOnlyTheKeyboardAwayFromItsControlsLetsClicksThrough)
{
    auto window = makeWindow();
    auto *control = new Block({40, 40}, Qt::red);
    OverlayContentView::markPointerRegion(control, QStringLiteral("settingsControl"));
    window->contentView()->addKeyboardLayer(control, Qt::AlignTop | Qt::AlignRight, {6, 6, 6, 6});
    window->makeKeyAndOrderFront();
    window->contentView()->evaluate();
    scheduler.runPending();
    EXPECT_FALSE(windows.inputRegions.value(window->winId()).has_value())
        << "by default the panel takes every click";

    state.hideKeyboardOnHover = true;
    window->contentView()->evaluate();
    scheduler.runPending();
    const QRect stack = window->contentView()->keyboardStack()->geometry();
    const QRect controlRect(stack.right() + 1 - 6 - 40, stack.top() + 6, 40, 40);
    const QRegion row = window->contentView()->pointerRegions().value("quickControls").toAlignedRect();
    ASSERT_TRUE(windows.inputRegions.value(window->winId()).has_value());
    EXPECT_EQ(*windows.inputRegions.value(window->winId()),
        QRegion(window->rect()) - (QRegion(stack) - controlRect - row));
    EXPECT_EQ(window->contentView()->pointerRegions().value("keyboard"), QRectF(stack));

    // A hidden control has no region: the keyboard under it lets clicks through.
    control->hide();
    window->contentView()->evaluate();
    scheduler.runPending();
    EXPECT_EQ(*windows.inputRegions.value(window->winId()),
        QRegion(window->rect()) - (QRegion(stack) - row));

    state.editMode = true;
    scheduler.runPending();
    EXPECT_FALSE(windows.inputRegions.value(window->winId()).has_value());
}

TEST_F(OverlayWidgets, TheGripShowsOverTheKeyboardInHideOnHoverModeWhileHovered)
{
    auto window = makeWindow();
    OverlayContentView *view = window->contentView();
    OverlayDragHandle *grip = view->dragHandle();
    window->makeKeyAndOrderFront();
    auto hover = [&](bool on) {
        window->panel().pointerVisibility().hovering = on;
        view->nativeHoverChanged(on);
        view->evaluate();
    };
    hover(true);
    EXPECT_FALSE(grip->isVisible()) << "the whole panel drags without hide-on-hover";

    state.hideKeyboardOnHover = true;
    hover(true);
    ASSERT_TRUE(grip->isVisible());
    const QRect stack = view->keyboardStack()->geometry();
    const QRectF region = view->pointerRegions().value("dragHandle");
    EXPECT_EQ(region, QRectF(stack.x() + (stack.width() - 36) / 2, stack.top() + 6, 36, 22));
    hover(false);
    EXPECT_FALSE(grip->isVisible());
    EXPECT_FALSE(view->pointerRegions().contains("dragHandle"));
    state.isDraggingOverlay = true;
    view->evaluate();
    EXPECT_TRUE(grip->isVisible()) << "a drag under way keeps it";
}

TEST_F(OverlayWidgets, ControlsRestDimmedInHideOnHoverModeAndLightUpUnderThePointer)
{
    auto window = makeWindow();
    OverlayContentView *view = window->contentView();
    auto *emphasis = view->dragHandle()->findChild<PointerControlEmphasis *>();
    ASSERT_TRUE(emphasis);
    EXPECT_DOUBLE_EQ(emphasis->opacity(), 1.0);

    state.hideKeyboardOnHover = true;
    state.pointerControlsOpacity = 0.3;
    view->evaluate();
    EXPECT_DOUBLE_EQ(emphasis->opacity(), 0.3);
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(view->dragHandle(), &enter);
    advance(0.06);
    EXPECT_GT(emphasis->opacity(), 0.3);
    EXPECT_LT(emphasis->opacity(), 1.0);
    advance(0.08);
    EXPECT_DOUBLE_EQ(emphasis->opacity(), 1.0);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(view->dragHandle(), &leave);
    advance(0.2);
    EXPECT_DOUBLE_EQ(emphasis->opacity(), 0.3);

    state.hideKeyboardOnHover = false;
    view->evaluate();
    EXPECT_DOUBLE_EQ(emphasis->opacity(), 1.0);
}

TEST_F(OverlayWidgets, TheApertureCutsAHoleInTheKeyboardButNotInItsControls)
{
    auto window = makeWindow();
    OverlayContentView *view = window->contentView();
    view->setKeyboardView(new Block({400, 200}, QColor(255, 0, 0)));
    view->evaluate();
    EXPECT_FALSE(view->secureInputDimming()->aperture());

    state.apertureStyle = {80, 20, 1.0};
    window->panel().pointerVisibility().aperture.update(QPointF(200, 100), QRectF(0, 0, 400, 200));
    QApplication::processEvents();
    ASSERT_EQ(view->secureInputDimming()->aperture(), QPointF(0.5, 0.5));
    const QRect stack = view->keyboardStack()->geometry();
    QImage image = view->grab().toImage();
    auto alphaAt = [&](QPoint p) { return image.pixelColor(stack.topLeft() + p).alpha(); };
    EXPECT_EQ(alphaAt({200, 100}), 0) << "see-through at the pointer";
    EXPECT_EQ(alphaAt({235, 100}), 0) << "within the diameter";
    EXPECT_GT(alphaAt({250, 100}), 0) << "the feather";
    EXPECT_LT(alphaAt({250, 100}), 255);
    EXPECT_EQ(alphaAt({300, 100}), 255) << "beyond the feather";

    // Half transparency leaves half the keyboard at the core.
    state.apertureStyle = {80, 20, 0.5};
    view->evaluate();
    image = view->grab().toImage();
    EXPECT_NEAR(alphaAt({200, 100}), 128, 3);

    // A control over the keyboard is not cut: a hole beside it leaves it whole.
    auto *control = new Block({40, 40}, QColor(0, 0, 255));
    view->addKeyboardLayer(control, Qt::AlignTop | Qt::AlignRight);
    state.apertureStyle = {80, 20, 1.0};
    view->evaluate();
    window->panel().pointerVisibility().aperture.update(QPointF(380, 20), QRectF(0, 0, 400, 200));
    QApplication::processEvents();
    image = view->grab().toImage();
    EXPECT_EQ(image.pixelColor(stack.topLeft() + QPoint(380, 20)), QColor(0, 0, 255));
    EXPECT_EQ(alphaAt({380, 55}), 0) << "the keyboard under the hole";

    window->panel().pointerVisibility().aperture.clear();
    QApplication::processEvents();
    EXPECT_FALSE(view->secureInputDimming()->aperture());
    image = view->grab().toImage();
    EXPECT_EQ(alphaAt({200, 100}), 255);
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

TEST_F(OverlayWidgets, PillRowShowsOnHoverAndKeepsItsRegionWhenHidden)
{
    auto window = makeWindow();
    OverlayContentView *view = window->contentView();
    auto *row = new Block({400, 40}, Qt::blue);
    view->setQuickControlsRow(row);
    window->makeKeyAndOrderFront();
    view->evaluate();
    scheduler.runPending();
    EXPECT_FALSE(row->isVisible());
    const QRectF hiddenRow = view->pointerRegions().value("quickControls");
    EXPECT_FALSE(hiddenRow.isEmpty());

    view->nativeHoverChanged(true);
    view->evaluate();
    scheduler.runPending();
    EXPECT_TRUE(row->isVisible());
    EXPECT_TRUE(state.isHoveringOverlay.get());
    EXPECT_EQ(view->pointerRegions().value("quickControls"), hiddenRow);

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

TEST_F(OverlayWidgets, EachFrameOfThePulseRingRepaintsTheRingNotTheKeyboardInside)
{
    // The ring lies along the keyboard's edges; lighting and darkening it must not repaint the
    // keys inside, nor leave any of its own pixels stale.
    PulseRingView ring;
    ring.setAttribute(Qt::WA_TranslucentBackground);
    ring.resize(480, 170);
    ring.setOverlayScale(1.3);
    ring.show();
    QApplication::processEvents();
    fingora::testing::PaintLog log;
    ring.installEventFilter(&log);
    const auto picture = [&] {
        QImage image(ring.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        ring.render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
        return image;
    };
    QImage shown = picture();
    fingora::testing::RepaintMeasure all;
    const auto frames = [&](double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            log.regions.clear();
            clockTime += 1.0 / 60;
            FrameClock::shared().advanceFrame();
            QApplication::processEvents();
            const QRegion asked = log.asked();
            const QImage now = picture();
            const auto m = fingora::testing::measureRepaint(shown, now, asked);
            EXPECT_EQ(m.missed, 0) << "at level " << ring.level();
            all += m;
            shown = now;
        }
    };
    ring.setLit(true);
    frames(0.3);
    ASSERT_EQ(ring.level(), 1.0);
    ring.setLit(false);
    frames(0.6);
    ASSERT_EQ(ring.level(), 0.0);
    ASSERT_GT(all.changed, 0);
    // The whole view each frame would be several times what changes.
    EXPECT_LE(all.repainted, 5 * all.changed / 2)
        << "the ring repainted " << all.repainted << " pixels where " << all.changed << " changed";
}

// Every key press evaluates the overlay again; when nothing it shows changed, the ring over the
// keyboard must not ask for a repaint, which would redraw the whole keyboard beneath it.
TEST_F(OverlayWidgets, AnEvaluationThatChangesNothingRepaintsNothing)
{
    struct Painted : Block {
        using Block::Block;
        int paints = 0;
        void paintEvent(QPaintEvent *e) override
        {
            ++paints;
            Block::paintEvent(e);
        }
    };
    auto window = makeWindow();
    auto *keyboard = new Painted({300, 100}, QColor(255, 0, 0));
    window->contentView()->setKeyboardView(keyboard);
    window->contentView()->evaluate();
    window->makeKeyAndOrderFront();
    advance(0.1);
    ASSERT_GT(keyboard->paints, 0);
    keyboard->paints = 0;
    window->contentView()->evaluate();
    advance(0.1);
    EXPECT_EQ(keyboard->paints, 0);
}

TEST_F(OverlayWidgets, TheDimmingStaysOutOfTheKeyboardsPaintingWhileItChangesNothing)
{
    // An effect that is on takes every repaint of the keyboard and its layers through itself;
    // it is on only while it dims (or fades back) or cuts the hole.
    auto window = makeWindow();
    OverlayContentView *view = window->contentView();
    view->setKeyboardView(new Block({400, 200}, QColor(255, 0, 0)));
    view->evaluate();
    SecureInputDimEffect *effect = view->secureInputDimming();
    const QPoint keyPoint = view->keyboardStack()->geometry().topLeft() + QPoint(20, 50);
    EXPECT_FALSE(effect->isEnabled()) << "at rest";
    EXPECT_EQ(view->grab().toImage().pixelColor(keyPoint), QColor(255, 0, 0));

    const struct {
        bool secure;
        double after;
        bool on;
        const char *what;
    } steps[] = {
        {true, 0.05, true, "dimming"},
        {true, 0.3, true, "dimmed"},
        {false, 0.05, true, "fading back"},
        {false, 0.3, false, "back at full colour"},
    };
    for (const auto &step : steps) {
        if (state.secureInput != step.secure) {
            state.secureInput = step.secure;
            view->evaluate();
        }
        advance(step.after);
        EXPECT_EQ(effect->isEnabled(), step.on) << step.what;
    }
    EXPECT_EQ(view->grab().toImage().pixelColor(keyPoint), QColor(255, 0, 0));

    state.apertureStyle = {80, 20, 1.0};
    window->panel().pointerVisibility().aperture.update(QPointF(200, 100), QRectF(0, 0, 400, 200));
    QApplication::processEvents();
    EXPECT_TRUE(effect->isEnabled()) << "cutting the hole";
    window->panel().pointerVisibility().aperture.clear();
    QApplication::processEvents();
    EXPECT_FALSE(effect->isEnabled()) << "the hole gone";
    EXPECT_EQ(view->grab().toImage().pixelColor(keyPoint), QColor(255, 0, 0));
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
