// The four display modes drawn from a settings state and its live key state, as the overlay
// shows them: the key just pressed lights on the keyboard, on the hands and on the heatmap.

#include "model/overlay/OverlaySettings.h"
#include "model/renderer/DisplayModeInput.h"
#include "model/renderer/FingerColors.h"
#include "model/renderer/KeyboardLookSettings.h"
#include "support/renderer/RendererFixtures.h"
#include "ui/kit/FrameClock.h"
#include "ui/renderer/CompactHandsPainter.h"
#include "ui/renderer/DisplayModeWidgets.h"
#include "ui/renderer/FingersOnlyPainter.h"
#include "ui/renderer/FingersOnlyWidget.h"
#include "ui/renderer/MacKeyboardWidget.h"
#include "ui/renderer/ModeFonts.h"
#include "ui/renderer/StatisticsHeatmapPainter.h"
#include "ui/renderer/StatisticsHeatmapWidget.h"
#include "unit/app/AppStateHarness.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

using namespace fingora;

namespace display_modes_test {

namespace {

const Color kLit(1.0, 0.0, 1.0);

bool near(const QColor &c, const Color &expected, double tolerance = 0.04)
{
    return std::abs(c.redF() - expected.red()) < tolerance
        && std::abs(c.greenF() - expected.green()) < tolerance
        && std::abs(c.blueF() - expected.blue()) < tolerance;
}

class DisplayModes : public ::testing::Test {
protected:
    DisplayModes()
    {
        FrameClock::shared().setTimeSource([this] { return now; });
        state = harness.launched();
        state->keyboardLookSettings().keyboardLook = KeyboardLook::flat;
        state->keyboardLookSettings().keyHighlightMode = KeyHighlightMode::custom;
        state->keyboardLookSettings().keyHighlightColor = kLit;
        state->overlaySettings().highlightStrength = 1.0;
        state->overlaySettings().overlayOpacity = 1.0;
        state->overlaySettings().showFunctionRow = true;
        state->overlaySettings().showNumberRow = true;
        state->overlaySettings().showSpaceRow = true;
        state->keyboardLookSettings().keyboardFormOverride = 2;
        // "J", typed with the right index finger.
        state->live.lastKeyEvent = test::press(38, QStringLiteral("j"));
        state->live.showFeedback = true;
        auto counts = state->statistics.keyPressCount();
        counts.insert(QStringLiteral("J"), 8);
        counts.insert(QStringLiteral("F"), 2);
        state->statistics.keyPressCount = counts;
    }

    ~DisplayModes() override { FrameClock::shared().setTimeSource(nullptr); }

    // The widget once every change has finished animating.
    QImage grab(QWidget &w)
    {
        now += 2;
        FrameClock::shared().advanceFrame();
        w.resize(w.sizeHint());
        return w.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    }

    // The colour at a point of the keyboard, through the widget that shows it.
    QColor keyboardPixel(
        QWidget &shown, const QImage &image, MacKeyboardWidget *keyboard, const char *key)
    {
        const auto *placed = keyboard->scene().layout.find(QString::fromUtf8(key));
        EXPECT_TRUE(placed);
        const QPointF origin((keyboard->width() - keyboard->scene().layout.size.width()) / 2,
            (keyboard->height() - keyboard->scene().layout.size.height()) / 2);
        const QPoint at
            = keyboard->mapTo(&shown, (placed->frame.topLeft() + origin + QPointF(5, 5)).toPoint());
        return image.pixelColor(at);
    }

    double now = 100;
    fingora::testing::AppStateHarness harness;
    std::unique_ptr<AppState> state;
};

} // namespace

TEST_F(DisplayModes, ColoursOnlyLightsThePressedKey)
{
    DisplayModeWidget widget(harness.clock);
    widget.setMode(DisplayMode::colorsOnly);
    widget.setInput(DisplayModeInput::from(*state, harness.layout));
    const QImage image = grab(widget);
    auto *keyboard = widget.keyboard();
    ASSERT_TRUE(keyboard);
    EXPECT_TRUE(near(keyboardPixel(widget, image, keyboard, "J"), kLit));
    EXPECT_FALSE(near(keyboardPixel(widget, image, keyboard, "H"), kLit));
    EXPECT_FALSE(near(keyboardPixel(widget, image, keyboard, "K"), kLit));

    // When the feedback ends the key goes back to rest.
    state->live.showFeedback = false;
    widget.setInput(DisplayModeInput::from(*state, harness.layout));
    const QImage after = grab(widget);
    EXPECT_FALSE(near(keyboardPixel(widget, after, keyboard, "J"), kLit));
}

TEST_F(DisplayModes, FingersAndColoursLightsKeyAndFinger)
{
    DisplayModeWidget widget(harness.clock);
    widget.setMode(DisplayMode::fingersAndColors);
    widget.setInput(DisplayModeInput::from(*state, harness.layout));
    const QImage image = grab(widget);
    auto *mode = static_cast<FingersAndColorsWidget *>(widget.current());
    EXPECT_TRUE(near(keyboardPixel(widget, image, mode->keyboard(), "J"), kLit));

    QWidget *hands = mode->hands();
    const QPointF origin((hands->width() - CompactHandsPainter::size().width()) / 2,
        (hands->height() - CompactHandsPainter::size().height()) / 2);
    const auto dot = [&](Finger f) {
        return image.pixelColor(
            hands->mapTo(&widget, (origin + CompactHandsPainter::dotCentre(f)).toPoint()));
    };
    EXPECT_TRUE(near(dot(Finger::rightIndex), FingerColors::palette()[Finger::rightIndex]));
    EXPECT_FALSE(near(dot(Finger::leftIndex), FingerColors::palette()[Finger::leftIndex]));
}

TEST_F(DisplayModes, FingersOnlyLightsTheFingerCircle)
{
    DisplayModeWidget widget(harness.clock);
    widget.setMode(DisplayMode::fingersOnly);
    widget.setInput(DisplayModeInput::from(*state, harness.layout));
    const QImage image = grab(widget);
    auto *mode = static_cast<FingersOnlyWidget *>(widget.current());
    const FingersOnlyView view = mode->view();
    const QSizeF size = FingersOnlyPainter::size(view);
    const QPointF origin((mode->width() - size.width()) / 2, (mode->height() - size.height()) / 2);
    // The right index circle is the first of the right hand's row; sample above its label.
    const QPointF rightHand = origin
        + QPointF(size.width() - FingersOnlyView::inset - FingersOnlyPainter::handSize().width(),
            (size.height() - FingersOnlyPainter::handSize().height()) / 2);
    const QPointF circle = rightHand + QPointF(18, 16 + 8 + 20 - 12);
    const QColor c = image.pixelColor(mode->mapTo(&widget, circle.toPoint()));
    EXPECT_TRUE(near(c, FingerColors::palette()[Finger::rightIndex])) << c.name().toStdString();
    const QPointF leftIndex = origin
        + QPointF(FingersOnlyView::inset + 30 + 36 + 40 + 12 + 18,
            (size.height() - FingersOnlyPainter::handSize().height()) / 2 + 16 + 8 + 20 - 12);
    EXPECT_FALSE(near(image.pixelColor(mode->mapTo(&widget, leftIndex.toPoint())),
        FingerColors::palette()[Finger::leftIndex]));
}

TEST_F(DisplayModes, HeatmapTintsByCountsAndMarksThePressedKey)
{
    DisplayModeWidget widget(harness.clock);
    widget.setMode(DisplayMode::statisticsHeatmap);
    widget.setInput(DisplayModeInput::from(*state, harness.layout));
    const QImage image = grab(widget);
    auto *mode = static_cast<StatisticsHeatmapWidget *>(widget.current());
    const StatisticsHeatmapView view = mode->view();
    const QSizeF size = StatisticsHeatmapPainter::layout(view).size;
    const QPointF origin((mode->width() - size.width()) / 2, (mode->height() - size.height()) / 2);
    const auto cellCorner = [&](int row, int column) {
        const QPointF c = StatisticsHeatmapPainter::cellCentre(view, row, column);
        return image.pixelColor(mode->mapTo(&widget, (origin + c + QPointF(-10, -10)).toPoint()));
    };
    // Row 2: ⇪ A S D F G H J; J is the most pressed (red), F a quarter of it (green).
    const auto cells = view.keyboard().cells();
    EXPECT_TRUE(cells[2][7].isHighlighted);
    const QColor j = cellCorner(2, 7);
    const QColor f = cellCorner(2, 4);
    EXPECT_GT(j.redF(), 0.6);
    EXPECT_LT(j.greenF(), 0.3);
    EXPECT_GT(f.greenF(), f.redF());
}

TEST_F(DisplayModes, HeatmapResetButtonEmptiesTheRecord)
{
    StatisticsHeatmapWidget widget(harness.clock);
    widget.setInput(DisplayModeInput::from(*state, harness.layout));
    widget.resize(widget.sizeHint());
    const QRectF button = StatisticsHeatmapPainter::layout(widget.view()).resetButton;
    const QPointF miss = button.center() + QPointF(0, 200);
    for (const QPointF &at : {miss, button.center()}) {
        QMouseEvent press(QEvent::MouseButtonPress, at, widget.mapToGlobal(at), Qt::LeftButton,
            Qt::LeftButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, widget.mapToGlobal(at), Qt::LeftButton,
            Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&widget, &press);
        QCoreApplication::sendEvent(&widget, &release);
        EXPECT_EQ(state->statistics.keyPressCount().isEmpty(), at == button.center());
    }
}

// The last key's panel keeps its own width and sits in the middle of the card; the two lists
// are centred on each other, so the shorter one starts lower by half the difference.
TEST_F(DisplayModes, HeatmapCentresTheKeyPanelAndTheListsAgainstEachOther)
{
    // Three keys used, but the least-used list leaves Shift out: three rows against two.
    auto counts = state->statistics.keyPressCount();
    counts.insert(QStringLiteral("SHIFT_L"), 5);
    state->statistics.keyPressCount = counts;
    const StatisticsHeatmapView view
        = StatisticsHeatmapView::make(DisplayModeInput::from(*state, harness.layout));
    ASSERT_EQ(view.mostUsed().entries().size(), 3u);
    ASSERT_EQ(view.leastUsed().entries().size(), 2u);
    ASSERT_TRUE(view.currentKey());

    const StatisticsHeatmapPainter::Layout l = StatisticsHeatmapPainter::layout(view);
    QImage image(l.size.toSize(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        StatisticsHeatmapPainter::paint(p, view);
    }
    // Anything drawn on the card is lighter than the card's own black.
    const auto onCard = [&](int x, int y) { return image.pixelColor(x, y).valueF() > 0.03; };

    const int panelY = int(l.currentKey.center().y());
    int left = int(l.card.left()) + 2;
    while (left < l.card.right() && !onCard(left, panelY))
        ++left;
    int right = int(l.card.right()) - 2;
    while (right > left && !onCard(right, panelY))
        --right;
    const double leftGap = left - l.card.left();
    const double rightGap = l.card.right() - right;
    EXPECT_GT(leftGap, StatisticsHeatmapView::inset + 40) << "the panel is not stretched";
    EXPECT_NEAR(leftGap, rightGap, 2);

    // The first key tile of each list, found down a column through its tiles.
    const double titleHeight = QFontMetricsF(ModeFonts::caption()).height();
    const auto firstTile = [&](const QRectF &list) {
        const int x = int(list.left()) + 2;
        for (int y = int(list.top() + titleHeight) + 1; y < l.lists.bottom(); ++y) {
            if (onCard(x, y))
                return y;
        }
        return -1;
    };
    const int most = firstTile(l.mostUsed);
    const int least = firstTile(l.leastUsed);
    ASSERT_GT(most, 0);
    ASSERT_GT(least, 0);
    // One row (18 points) and its spacing (8 points) less, so half of 26 lower.
    EXPECT_NEAR(least - most, 13, 1);
}

// A long key name sits whole on a tile as wide as it needs ("UNKNOWN", not "UNKN…"), and its
// count stands clear of the tile.
TEST_F(DisplayModes, HeatmapKeyNamesSitWholeOnTilesClearOfTheirCounts)
{
    auto counts = state->statistics.keyPressCount();
    counts.insert(QStringLiteral("UNKNOWN"), 500);
    state->statistics.keyPressCount = counts;
    const StatisticsHeatmapView view
        = StatisticsHeatmapView::make(DisplayModeInput::from(*state, harness.layout));
    ASSERT_EQ(view.mostUsed().entries().front().first, QStringLiteral("UNKNOWN"));
    const StatisticsHeatmapPainter::Layout l = StatisticsHeatmapPainter::layout(view);
    QImage image(l.size.toSize(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        StatisticsHeatmapPainter::paint(p, view);
    }
    const auto lit = [&](int x, int y) { return image.pixelColor(x, y).valueF() > 0.03; };
    const auto white = [&](int x, int y) {
        const QColor c = image.pixelColor(x, y);
        return c.redF() > 0.85 && c.greenF() > 0.85 && c.blueF() > 0.85;
    };
    // The first row's tile, found down its left edge, then along its top to its right end.
    const double titleHeight = QFontMetricsF(ModeFonts::caption()).height();
    int top = -1;
    for (int y = int(l.mostUsed.top() + titleHeight) + 1; y < l.lists.bottom() && top < 0; ++y) {
        if (lit(int(l.mostUsed.left()) + 2, y))
            top = y;
    }
    ASSERT_GT(top, 0);
    int tileRight = int(l.mostUsed.left()) + 2;
    while (lit(tileRight + 1, top + 1))
        ++tileRight;
    const double nameWidth = QFontMetricsF(ModeFonts::monospaced(11, FontWeight::medium))
                                 .horizontalAdvance(QStringLiteral("UNKNOWN"));
    EXPECT_GE(tileRight - l.mostUsed.left(), nameWidth) << "the tile ends inside the name";
    // Nothing white between the tile and its count, 8 points to the right.
    int spilled = 0;
    for (int y = top; y < top + 18; ++y) {
        for (int x = tileRight + 2; x < tileRight + 7; ++x)
            spilled += white(x, y);
    }
    EXPECT_EQ(spilled, 0);
}

} // namespace display_modes_test
