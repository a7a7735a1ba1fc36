// The hands display mode painted offscreen: the pressing fingertip lies inside the pressed
// key's rectangle on every keyboard form, and the coach's cue lights its keys and shows its
// help above the home row.

#include "ui/hands/HandsOverlayWidget.h"
#include "model/core/VirtualScheduler.h"
#include "model/hands/HandRig.h"
#include "model/hands/HomeRowCoach.h"
#include "model/renderer/FingerColors.h"
#include "model/renderer/KeyboardLayout.h"
#include "platform/ports/MemorySettingsStore.h"
#include "ui/hands/HandRigWidget.h"
#include "ui/hands/HomeRowCoachLayerPainter.h"
#include "ui/hands/HomeRowCoachLayerWidget.h"
#include "ui/kit/FrameClock.h"
#include "ui/renderer/MacKeyboardWidget.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace fingora;

namespace hands_overlay_widget_test {

namespace {

// A press of the key the keyboard names `name`.
KeyEvent pressOf(const QString &name)
{
    for (std::uint16_t code = 0; code < 128; ++code) {
        const KeyEvent bare = KeyEvent::make(code, QString(), {}, Date());
        if (bare.physicalKey() == name || bare.normalizedKey() == name)
            return KeyEvent::make(code, name.size() == 1 ? name.toLower() : QString(), {}, Date());
    }
    ADD_FAILURE() << "no key code for " << name.toStdString();
    return {};
}

// Settings under which only the pressing fingertip glows magenta on an opaque black hand.
DisplayModeInput glowingInput(KeyboardForm form)
{
    DisplayModeInput input;
    DisplaySettings &s = input.settings;
    s.keyboardFormOverride = KeyboardForms::rawValue(form) + 1;
    s.keyHighlightMode = KeyHighlightMode::off;
    s.keyboardColorMode = KeyboardColorMode::monotone;
    s.keyboardLook = KeyboardLook::flat;
    s.overlayOpacity = 1;
    HandSettings &h = s.hands;
    h.overlayScale = 1;
    h.compactScale = 1;
    h.handFillColor = Color(0, 0, 0);
    h.handFillOpacity = 1;
    h.handPerFingerColors = false;
    h.handFloatFade = false;
    h.showPressedKeyOnTop = false;
    h.handActiveColorMode = ActiveFingerColorMode::custom;
    h.handActiveColor = Color(1, 0, 1);
    return input;
}

QImage render(QWidget &w)
{
    w.resize(w.sizeHint());
    QImage image(w.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    w.render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// The middle of the brightest magenta: where the glow sits on the fingertip.
std::optional<QPointF> glowCentre(const QImage &image)
{
    int strongest = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.green() < 60)
                strongest = std::max(strongest, std::min(c.red(), c.blue()));
        }
    }
    if (strongest < 150)
        return std::nullopt;
    QPointF sum;
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.green() < 60 && std::min(c.red(), c.blue()) >= strongest * 0.95) {
                sum += QPointF(x + 0.5, y + 0.5);
                ++count;
            }
        }
    }
    return sum / count;
}

class HandsOverlayPixels : public ::testing::Test {
protected:
    void SetUp() override { HandRig::installLibrary(std::nullopt); }
    VirtualScheduler clock;
};

} // namespace

TEST_F(HandsOverlayPixels, ThePressingFingertipLiesOnThePressedKeyInEveryForm)
{
    struct Case {
        KeyboardForm form;
        QStringList keys;
    };
    const Case cases[] = {
        {KeyboardForm::iso,
            {"A", "F", "J", "Ø", "Q", "P", "Å", "Z", "-", "1", "5", "0", "´", "§", "<", "BACKSPACE",
                "RETURN", "TAB", "SPACE", "SHIFT_L", "SHIFT_R", "ESCAPE", "F5", "F12", "COMMAND_L",
                "COMMAND_R", "OPTION_R", "LEFT"}},
        {KeyboardForm::ansi, {"A", "RETURN", "'", "<", "SHIFT_L", "SPACE"}},
        {KeyboardForm::jis, {"J", "1", "+", "¥", "_", "EISU", "KANA", "SPACE", "COMMAND_L"}},
    };
    for (const Case &c : cases) {
        for (const QString &key : c.keys) {
            const std::string name
                = KeyboardForms::caseName(c.form).toStdString() + " " + key.toStdString();
            HandsOverlayWidget widget(clock, nullptr);
            widget.setAnimationsEnabled(false);
            DisplayModeInput input = glowingInput(c.form);
            input.live.showFeedback = true;
            input.live.lastKeyEvent = pressOf(key);
            widget.setInput(input);
            const QImage image = render(widget);

            const KeyboardLayout layout = KeyboardLayout::of(widget.view().baseKeyboard());
            const QString named = key == QLatin1String("LEFT") ? QStringLiteral("ARROWS") : key;
            QRectF rect;
            if (named == QLatin1String("RETURN") && layout.enterKey)
                rect = *layout.enterKey;
            else if (const PlacedKey *placed = layout.find(named))
                rect = placed->frame;
            ASSERT_FALSE(rect.isEmpty()) << name;
            const auto tip = glowCentre(image);
            ASSERT_TRUE(tip) << name << ": no glowing fingertip";
            EXPECT_TRUE(rect.contains(*tip))
                << name << ": glow at " << tip->x() << "," << tip->y() << ", key at " << rect.x()
                << "," << rect.y() << " " << rect.width() << "x" << rect.height();
        }
    }
}

TEST_F(HandsOverlayPixels, NoKeyNoGlowAndTheViewReachesBelowTheKeyboard)
{
    HandsOverlayWidget widget(clock, nullptr);
    widget.setAnimationsEnabled(false);
    DisplayModeInput input = glowingInput(KeyboardForm::iso);
    widget.setInput(input);
    EXPECT_FALSE(glowCentre(render(widget))) << "both hands at rest";
    EXPECT_EQ(widget.sizeHint().height(), widget.keyboard()->sizeHint().height() + 34);
    EXPECT_EQ(widget.hands()->geometry().height(), widget.sizeHint().height());
    QRectF reported;
    widget.onKeyboardRect = [&](const QRectF &r) { reported = r; };
    input.settings.hands.handExtendBelow = false;
    widget.setInput(input);
    widget.resize(widget.sizeHint());
    EXPECT_EQ(widget.sizeHint().height(), widget.keyboard()->sizeHint().height() + 6);
    EXPECT_EQ(widget.keyboardRect().size(), QSizeF(widget.keyboard()->sizeHint()))
        << "the reported keyboard does not include the room below it";

    // Hands off: the keyboard alone.
    input.settings.hands.showHandsOverlay = false;
    widget.setInput(input);
    EXPECT_FALSE(widget.hands()->isVisibleTo(&widget));
}

TEST_F(HandsOverlayPixels, TheCoachLightsItsKeysAndShowsItsHelpAboveTheHomeRow)
{
    MemorySettingsStore store;
    HomeRowCoach coach(store, clock);
    HandsOverlayWidget widget(clock, &coach);
    widget.setAnimationsEnabled(false);
    DisplayModeInput input = glowingInput(KeyboardForm::iso);
    input.settings.hands.showHandsOverlay = false;
    widget.setInput(input);
    ASSERT_FALSE(widget.coachLayer()->isVisibleTo(&widget));

    coach.play(HomeRowCoachVariant::knobs, HomeRowCoachHelp::tipNumber(0));
    clock.advance(0.5);
    widget.setInput(input);
    ASSERT_TRUE(widget.coachLayer()->isVisibleTo(&widget)) << "also with the hands off";
    const QImage image = render(widget);

    const HomeRowCoachLayer layer {input.settings, 1};
    const CoachFrame frame = widget.coachLayer()->frame();
    EXPECT_EQ(frame.keyGlow.value(QStringLiteral("F")), 1);
    const QRectF f = *layer.keyRect(QStringLiteral("F"));
    const QColor edge = image.pixelColor((f.topLeft() + QPointF(f.width() / 2, 1)).toPoint());
    const QColor index = FingerColors::palette()[Finger::leftIndex].toQColor();
    EXPECT_NEAR(edge.red(), index.red(), 40);
    EXPECT_NEAR(edge.green(), index.green(), 40);
    EXPECT_NEAR(edge.blue(), index.blue(), 40);

    // The help bubble sits above the home row, nearly black.
    const QRectF bubble = HomeRowCoachLayerPainter::bubbleRect(layer, frame);
    ASSERT_FALSE(bubble.isEmpty());
    EXPECT_LE(bubble.bottom(), f.top());
    const QColor inBubble
        = image.pixelColor((bubble.topLeft() + QPointF(4, bubble.height() / 2)).toPoint());
    EXPECT_LT(inBubble.lightness(), 40);
    EXPECT_GT(inBubble.alpha(), 200);

    // A home key without a glow entry draws nothing of the coach.
    EXPECT_FALSE(frame.keyGlow.contains(QStringLiteral("A")));
}

} // namespace hands_overlay_widget_test
