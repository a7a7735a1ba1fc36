// The hands display mode painted offscreen: the pressing fingertip lies inside the pressed
// key's rectangle on every keyboard form, the coach's cue lights its keys and shows its help
// above the home row, and the hands shown while typing, built piece by piece from kept
// pictures, are the hands drawn afresh.

#include "ui/hands/HandsOverlayWidget.h"
#include "runtime/VirtualScheduler.h"
#include "model/hands/HandRig.h"
#include "model/hands/HomeRowCoach.h"
#include "model/renderer/FingerColors.h"
#include "model/renderer/KeyboardLayout.h"
#include "platform/ports/MemorySettingsStore.h"
#include "ui/hands/HandRigPainter.h"
#include "ui/hands/HandRigWidget.h"
#include "ui/hands/HomeRowCoachLayerPainter.h"
#include "ui/hands/HomeRowCoachLayerWidget.h"
#include "ui/kit/FrameClock.h"
#include "ui/kit/SerialFills.h"
#include "ui/renderer/KeyViewPainters.h"
#include "ui/renderer/KeyboardPainter.h"
#include "ui/renderer/MacKeyboardWidget.h"
#include "support/PaintLog.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QThread>

#include <functional>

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

// Lets the shown widget paint, and the hands take their turn after the keys: a few more turns
// of the loop once their moment has come, as one turn may have been busy painting the keys.
void letTheHandsFollow()
{
    QElapsedTimer waited;
    waited.start();
    for (int late = 0; late < 3; late += waited.elapsed() >= 12) {
        QCoreApplication::processEvents();
        QThread::msleep(2);
    }
}

// The hands as they look while typing: translucent, each finger in its colour, fading below.
DisplayModeInput typingHandsInput(KeyboardForm form, double fillOpacity)
{
    DisplayModeInput input = glowingInput(form);
    input.settings.hands.handFillOpacity = fillOpacity;
    input.settings.hands.handPerFingerColors = true;
    input.settings.hands.handFloatFade = true;
    return input;
}

// Shows the widget at its own size with `input`, once its hands are drawn.
void showWith(HandsOverlayWidget &widget, const DisplayModeInput &input)
{
    widget.setInput(input);
    widget.resize(widget.sizeHint());
    widget.show();
    letTheHandsFollow();
}

// Shows the hands in the colour cycle, every finger with a colour of its own that the cycle
// turns, marked in `style`.
void showCycling(HandsOverlayWidget &widget, PerFingerStyle style)
{
    DisplayModeInput input = typingHandsInput(KeyboardForm::ansi, 0.6);
    input.settings.keyboardColorMode = KeyboardColorMode::rgb;
    input.settings.rgbSpeed = 1;
    for (std::optional<Color> &c : input.settings.hands.perFingerColors)
        c = Color(0.9, 0.3, 0.2);
    input.settings.hands.handPerFingerStyle = style;
    showWith(widget, input);
}

// The hands display mode shown, typed into with translucent coloured hands.
struct TypingHands {
    HandsOverlayWidget widget;
    DisplayModeInput input;
    HandRigWidget &hands;

    TypingHands(Scheduler &clock, KeyboardForm form)
        : widget(clock, nullptr)
        , input(typingHandsInput(form, 0.6))
        , hands(*widget.hands())
    {
        widget.setAnimationsEnabled(false);
        showWith(widget, input);
    }
    // Presses `key` (none lets go), once the hands have followed.
    void show(std::optional<QString> key)
    {
        input.live.showFeedback = true;
        input.live.lastKeyEvent = key ? std::optional(pressOf(*key)) : std::nullopt;
        widget.setInput(input);
        letTheHandsFollow();
    }
};

// How many pixels differ, and by how much at most in any channel.
std::pair<int, int> handsDifference(const QImage &a, const QImage &b)
{
    int count = 0;
    int most = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            const int d = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
            count += d > 0;
            most = std::max(most, d);
        }
    }
    return {count, most};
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

TEST_F(HandsOverlayPixels, TheHandsShownWhileTypingAreTheHandsDrawnAfresh)
{
    // Each step changes what the last one showed; the shown canvas is only rebuilt where its
    // hands or marks changed, from pictures kept since the key was last typed.
    struct Step {
        const char *what;
        std::function<void(DisplayModeInput &)> change;
    };
    const auto press = [](const char *key) {
        return [key](DisplayModeInput &in) {
            in.live.showFeedback = true;
            in.live.lastKeyEvent = pressOf(QString::fromUtf8(key));
        };
    };
    const auto rest = [](DisplayModeInput &in) { in.live.lastKeyEvent.reset(); };
    const Step steps[] = {
        {"F", press("F")},
        {"J", press("J")},
        {"F again", press("F")},
        {"rest", rest},
        {"space", press("SPACE")},
        {"shifted A", [](DisplayModeInput &in) {
             in.live.showFeedback = true;
             KeyEvent e = pressOf(QStringLiteral("A"));
             e.modifiers = KeyModifiers {KeyModifiers::shift};
             in.live.lastKeyEvent = e;
             in.live.activeModifiers = ActiveModifiers {ActiveModifiers::shift};
         }},
        {"control held dims the hands", [](DisplayModeInput &in) {
             in.live.lastKeyEvent = pressOf(QStringLiteral("C"));
             in.live.activeModifiers = ActiveModifiers {ActiveModifiers::control};
         }},
        {"next key expected, with its ring", [](DisplayModeInput &in) {
             in.live = {};
             in.settings.hands.hubExercise = HubExercise::arcade;
             in.settings.hands.arcadeNextKey = QStringLiteral("k");
         }},
        {"a wrong game key, with its cross", [](DisplayModeInput &in) {
             in.settings.hands.arcadeWrongKey = QStringLiteral("q");
         }},
        {"another key expected", [](DisplayModeInput &in) {
             in.settings.hands.arcadeNextKey = QStringLiteral("d");
             in.settings.hands.arcadeWrongKey.reset();
         }},
        {"letter on the fingertip", [](DisplayModeInput &in) {
             in.settings.hands = HandSettings();
             in.settings.hands.showPressedKeyOnTop = false;
             in.settings.hands.showLetterOnFingertip = true;
             in.live.showFeedback = true;
             in.live.lastKeyEvent = pressOf(QStringLiteral("G"));
         }},
        {"its letter on another key", press("H")},
        {"finger colours as gradients", [](DisplayModeInput &in) {
             in.settings.hands.handPerFingerStyle = PerFingerStyle::fill;
         }},
        {"a new hand colour", [](DisplayModeInput &in) {
             in.settings.hands.handFillColor = Color(0.2, 0.4, 0.9);
             in.settings.hands.handFillOpacity = 0.7;
         }},
        {"the fade off", [](DisplayModeInput &in) { in.settings.hands.handFloatFade = false; }},
        {"rainbow keyboard", [](DisplayModeInput &in) {
             in.settings.keyboardColorMode = KeyboardColorMode::rgb;
             in.settings.hands.handPerFingerColors = false;
         }},
        {"back to F", press("F")},
    };
    HandsOverlayWidget widget(clock, nullptr);
    widget.setAnimationsEnabled(false);
    DisplayModeInput input = typingHandsInput(KeyboardForm::iso, 0.5);
    showWith(widget, input);
    HandRigWidget &hands = *widget.hands();
    ASSERT_FALSE(hands.picture().isNull());
    for (const Step &step : steps) {
        step.change(input);
        widget.setInput(input);
        letTheHandsFollow();
        const QImage fresh
            = HandRigPainter::render(hands.rig(), QSizeF(hands.size()), hands.devicePixelRatioF());
        ASSERT_EQ(hands.picture().size(), fresh.size()) << step.what;
        const auto [count, most] = handsDifference(hands.picture(), fresh);
        EXPECT_EQ(count, 0) << step.what << ": " << count << " pixels differ, by up to " << most;
    }
}

TEST_F(HandsOverlayPixels, AHandDrawnOnOnePoolThreadIsTheHandDrawnWithQtsSplitFills)
{
    // Drawn here, Qt splits the hand's larger blends over its pool; drawn on a pool thread it
    // blends them whole. The pixels must not tell the two apart, at any pixel ratio.
    struct State {
        const char *what;
        std::function<void(DisplayModeInput &)> change;
    };
    const State states[] = {
        {"at rest, translucent, fading", [](DisplayModeInput &) {}},
        {"F pressed, finger gradients", [](DisplayModeInput &in) {
             in.live.showFeedback = true;
             in.live.lastKeyEvent = pressOf(QStringLiteral("F"));
         }},
        {"P pressed, tip marks", [](DisplayModeInput &in) {
             in.settings.hands.handPerFingerStyle = PerFingerStyle::circle;
             in.live.showFeedback = true;
             in.live.lastKeyEvent = pressOf(QStringLiteral("P"));
         }},
        {"space, rainbow, control held", [](DisplayModeInput &in) {
             in.settings.keyboardColorMode = KeyboardColorMode::rgb;
             in.live.showFeedback = true;
             in.live.lastKeyEvent = pressOf(QStringLiteral("SPACE"));
             in.live.activeModifiers = ActiveModifiers {ActiveModifiers::control};
         }},
    };
    for (const State &state : states) {
        HandsOverlayWidget widget(clock, nullptr);
        widget.setAnimationsEnabled(false);
        DisplayModeInput input = typingHandsInput(KeyboardForm::ansi, 0.6);
        input.settings.hands.handPerFingerStyle = PerFingerStyle::fill;
        state.change(input);
        widget.setInput(input);
        widget.resize(widget.sizeHint());
        widget.show();
        const HandRigView &rig = widget.hands()->rig();
        const QSizeF size(widget.hands()->size());
        ASSERT_FALSE(rig.adjustedHands().isEmpty()) << state.what;
        for (const double dpr : {1.0, 1.5, 2.0}) {
            for (const DrawHand &hand : rig.adjustedHands()) {
                const HandRigPainter::HandLook look = HandRigPainter::look(rig, hand, size, dpr);
                const HandRigPainter::HandPicture here = HandRigPainter::drawHand(look);
                HandRigPainter::HandPicture pooled;
                runWithSerialFills([&] { pooled = HandRigPainter::drawHand(look); });
                ASSERT_FALSE(here.image.isNull()) << state.what;
                EXPECT_EQ(pooled.pixels, here.pixels) << state.what << " at " << dpr;
                ASSERT_EQ(pooled.image.size(), here.image.size()) << state.what << " at " << dpr;
                const auto [count, most] = handsDifference(pooled.image, here.image);
                EXPECT_EQ(count, 0) << state.what << " at " << dpr << ": " << count
                                    << " pixels differ, by up to " << most;
            }
        }
    }
}

TEST_F(HandsOverlayPixels, TypingAKeyAgainDrawsNoHandAndRepaintsLittle)
{
    HandsOverlayWidget widget(clock, nullptr);
    widget.setAnimationsEnabled(false);
    DisplayModeInput input = glowingInput(KeyboardForm::iso);
    widget.setInput(input);
    widget.resize(widget.sizeHint());
    widget.show();
    letTheHandsFollow();
    HandRigWidget &hands = *widget.hands();
    const auto type = [&](const QString &key) {
        input.live.showFeedback = true;
        input.live.lastKeyEvent = pressOf(key);
        widget.setInput(input);
        letTheHandsFollow();
        input.live.lastKeyEvent.reset();
        widget.setInput(input);
        letTheHandsFollow();
    };
    const QStringList keys {"F", "J", "D", "K", "SPACE", "E"};
    for (const QString &key : keys)
        type(key);
    const int drawn = hands.handsDrawn();
    EXPECT_GT(drawn, 0);
    const double whole = double(hands.width()) * hands.height();
    for (const QString &key : keys) {
        input.live.showFeedback = true;
        input.live.lastKeyEvent = pressOf(key);
        widget.setInput(input);
        letTheHandsFollow();
        // One hand moves, often one finger of it: the repaint stays within that hand.
        const QRegion changed = hands.lastChangedRegion();
        EXPECT_FALSE(changed.isEmpty()) << key.toStdString();
        double area = 0;
        for (const QRect &r : changed)
            area += double(r.width()) * r.height();
        EXPECT_LT(area, whole / 4) << key.toStdString();
        input.live.lastKeyEvent.reset();
        widget.setInput(input);
        letTheHandsFollow();
    }
    EXPECT_EQ(hands.handsDrawn(), drawn) << "a key typed before draws its hands from pictures";
}

TEST_F(HandsOverlayPixels, TypingRepaintsTheHandsWhereTheyChangedAndLittleMore)
{
    // A press moves a whole hand a little (and often the other hand back to rest): its changed
    // pixels are thin slanted edges, and the boxes round them hold three times their area. A
    // press that changes nothing repaints nothing, and no changed pixel is left stale.
    TypingHands typing(clock, KeyboardForm::ansi);
    HandRigWidget &hands = typing.hands;
    ASSERT_EQ(hands.devicePixelRatioF(), 1.0);
    fingora::testing::PaintLog log;
    hands.installEventFilter(&log);
    QImage shown = hands.picture().copy();
    fingora::testing::RepaintMeasure all;
    const auto step = [&](const std::optional<QString> &key, const std::string &what) {
        typing.show(key);
        const fingora::testing::RepaintMeasure m
            = fingora::testing::measureRepaint(shown, hands.picture(), log.asked());
        EXPECT_EQ(m.missed, 0) << what << ": changed pixels left stale";
        if (m.changed == 0) {
            EXPECT_EQ(m.repainted, 0) << what << ": repainted with nothing changed";
        }
        all += m;
        shown = hands.picture().copy();
        log.regions.clear();
    };
    for (const char *key : {"T", "H", "E", "Q", "U", "I", "C", "K", "SPACE", "B", "R", "O", "W"}) {
        step(QString::fromUtf8(key), std::string(key) + " down");
        step(QString::fromUtf8(key), std::string(key) + " again, unchanged");
        step(std::nullopt, std::string(key) + " up");
    }
    ASSERT_GT(all.changed, 0);
    EXPECT_LE(all.repainted, 11 * all.changed / 4)
        << "the hands repainted " << all.repainted << " pixels where " << all.changed << " changed";
}

TEST_F(HandsOverlayPixels, WhileTheKeysAnimateTheHandsFollowInTheirFrameNotOneOfTheirOwn)
{
    // The keys beneath either move on every frame or sit out until a step is due; the hands of
    // a press are drawn in the keys' next frame, and no earlier. Typing fast, the keys choose
    // their next frame in the key's own one, which runs first and without the hands.
    struct Case {
        const char *what;
        double keysDueIn;
        bool keysFrameFirst;
    };
    for (const Case &c : {Case {"keys moving", 0, false}, Case {"keys sitting out", 0.025, false},
             Case {"keys moving every other frame", 2 * FrameClock::frameSeconds, true}}) {
        SCOPED_TRACE(c.what);
        double now = 80;
        FrameClock &frames = FrameClock::shared();
        frames.setTimeSource([&now] { return now; });
        TypingHands typing(clock, KeyboardForm::ansi);
        HandRigWidget &hands = typing.hands;
        int keys = 0;
        keys = frames.add([&](double t) {
            if (c.keysFrameFirst)
                frames.deferUntil(keys, t + c.keysDueIn);
            return true;
        });
        if (c.keysDueIn > 0 && !c.keysFrameFirst)
            frames.deferUntil(keys, now + c.keysDueIn);
        const QImage before = hands.picture().copy();
        typing.input.live.showFeedback = true;
        typing.input.live.lastKeyEvent = pressOf(QStringLiteral("J"));
        typing.widget.setInput(typing.input);
        if (c.keysFrameFirst) {
            frames.runFrameNow();
            EXPECT_EQ(hands.picture(), before) << "the hands held up the key's own frame";
        }
        QCoreApplication::processEvents(); // the turn after the key's own frame
        if (c.keysDueIn > 0) {
            now += c.keysDueIn / 2;
            frames.advanceFrame();
            EXPECT_EQ(hands.picture(), before) << "the hands drew a frame of their own";
            now += c.keysDueIn / 2;
        } else {
            now += FrameClock::frameSeconds;
        }
        frames.advanceFrame();
        EXPECT_NE(hands.picture(), before) << "the hands missed the keys' frame";
        EXPECT_FALSE(hands.lastChangedRegion().isEmpty());
        frames.cancel(keys);
        frames.setTimeSource(nullptr);
    }
}

TEST_F(HandsOverlayPixels, KeysRepaintingAwayFromTheHandsBlendNoHands)
{
    // The keys beneath repaint in every frame of theirs; the hands add to that only where they
    // lie. What the hands paint is recorded, for a strip above the hands and one through them.
    TypingHands typing(clock, KeyboardForm::ansi);
    typing.show(QStringLiteral("J"));
    HandRigWidget &hands = typing.hands;
    const QImage &shown = hands.picture();
    ASSERT_FALSE(shown.isNull());
    ASSERT_EQ(hands.devicePixelRatioF(), 1.0);
    int firstInk = -1;
    for (int y = 0; y < shown.height() && firstInk < 0; ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            if (qAlpha(shown.pixel(x, y)) != 0) {
                firstInk = y;
                break;
            }
        }
    }
    ASSERT_GT(firstInk, 8) << "the hands reach the top of the keyboard";
    const auto recorded = [&](const QRect &strip) {
        QPicture picture;
        QPainter p(&picture);
        hands.paintInlay(p, QRegion(strip));
        p.end();
        return picture.boundingRect().isValid();
    };
    EXPECT_FALSE(recorded(QRect(0, 0, hands.width(), 4))) << "blended the clear canvas above the hands";
    EXPECT_TRUE(recorded(QRect(0, firstInk, hands.width(), 4))) << "left the hands out";
}

TEST_F(HandsOverlayPixels, HandsStandingStillDrawThePosesOfTextKeysAheadForTheFirstPresses)
{
    TypingHands typing(clock, KeyboardForm::iso);
    HandRigWidget &hands = typing.hands;
    QElapsedTimer waited;
    waited.start();
    while (hands.isDrawingAhead() && waited.elapsed() < 30000) {
        QCoreApplication::processEvents();
        QThread::msleep(5);
    }
    ASSERT_FALSE(hands.isDrawingAhead());
    EXPECT_GE(hands.handsDrawnAhead(), 29) << "every letter of the layout";
    const int drawn = hands.handsDrawn();
    for (const char *key : {"Q", "Ø", "M", "G", "SPACE", "1"}) {
        typing.show(QString::fromUtf8(key));
        // The picture drawn ahead is the one the press would have drawn.
        const QImage fresh
            = HandRigPainter::render(hands.rig(), QSizeF(hands.size()), hands.devicePixelRatioF());
        const auto [count, most] = handsDifference(hands.picture(), fresh);
        EXPECT_EQ(count, 0) << key << ": " << count << " pixels differ, by up to " << most;
        typing.show(std::nullopt);
    }
    EXPECT_EQ(hands.handsDrawn(), drawn) << "a first press drew its hand on the key's path";
}

TEST_F(HandsOverlayPixels, AKeyTheHandsDoNotShowPutsOffNoneOfTheirWork)
{
    // The same keys again (a key held down repeats, a release of nothing) change nothing the
    // hands draw: the poses drawn ahead go on as if no key had come, rather than waiting for
    // the hands to stand still anew.
    TypingHands typing(clock, KeyboardForm::iso);
    HandRigWidget &hands = typing.hands;
    ASSERT_TRUE(hands.isDrawingAhead());
    const int before = hands.handsDrawnAhead();
    QElapsedTimer waited;
    waited.start();
    while (hands.handsDrawnAhead() == before && waited.elapsed() < 3000) {
        typing.widget.setInput(typing.input);
        QCoreApplication::processEvents();
        QThread::msleep(20);
    }
    EXPECT_GT(hands.handsDrawnAhead(), before) << "every key put the poses drawn ahead off";
}

TEST_F(HandsOverlayPixels, ThePressedKeysLegendLayerDrawsOnlyAboutItsKeysAndLeavesNothingOut)
{
    // The keyboard draws the pressed key's legend alone over the hands, in the same paint as its
    // keys. The window repaints the keys and the hands on every frame; the legends are drawn
    // only about the keys they show (the one pressed and the one fading out), and leave out
    // nothing they show: at rest the picture is the keys, the hands and the legends each drawn
    // whole, one over the other.
    double now = 50;
    FrameClock::shared().setTimeSource([&now] { return now; });
    HandsOverlayWidget widget(clock, nullptr);
    DisplayModeInput input = typingHandsInput(KeyboardForm::ansi, 0.6);
    input.settings.hands.showPressedKeyOnTop = true;
    input.settings.keyboardLook = KeyboardLook::raised3D;
    showWith(widget, input);
    MacKeyboardWidget &keyboard = *widget.keyboard();
    ASSERT_NE(keyboard.legendScene(), nullptr);
    ASSERT_EQ(keyboard.devicePixelRatioF(), 1.0);
    const KeyboardScene &scene = keyboard.scene();
    const auto boundsOf = [&](const QString &name) {
        QRegion bounds;
        for (const KeyboardScene::Key &key : scene.keys) {
            const QString lookup
                = std::visit([](const auto &v) { return v.keyDef.lookupName(); }, key.value);
            if (lookup.toUpper() == name)
                bounds += KeyboardScene::paintBounds(key, KeyViewPainters::overhang(scene.scale))
                              .toAlignedRect();
        }
        EXPECT_FALSE(bounds.isEmpty()) << name.toStdString();
        return bounds;
    };
    const auto inkWithin = [](const QImage &image, const QRegion &area) {
        int inked = 0;
        for (const QRect &r : area) {
            for (int y = r.top(); y <= r.bottom(); ++y) {
                for (int x = r.left(); x <= r.right(); ++x)
                    inked += image.rect().contains(x, y) && qAlpha(image.pixel(x, y)) > 0;
            }
        }
        return inked;
    };
    fingora::testing::PaintLog log;
    keyboard.installEventFilter(&log);
    QString last;
    for (const QString &key : {QStringLiteral("F"), QStringLiteral("J"), QStringLiteral("RETURN"),
             QStringLiteral("Q")}) {
        for (const bool down : {true, false}) {
            const std::string what = key.toStdString() + (down ? " down" : " up");
            log.regions.clear();
            QRegion drawn;
            bool fadingDrawn = false;
            input.live.showFeedback = true;
            input.live.lastKeyEvent = down ? std::optional(pressOf(key)) : std::nullopt;
            widget.setInput(input);
            QCoreApplication::processEvents();
            drawn += keyboard.lastLegendsDrawn();
            for (int frame = 0; FrameClock::shared().isRunning() && frame < 120; ++frame) {
                now += 1.0 / 60;
                FrameClock::shared().advanceFrame();
                QCoreApplication::processEvents();
                drawn += keyboard.lastLegendsDrawn();
                if (frame <= 3 && !down) {
                    fadingDrawn
                        = fadingDrawn || keyboard.lastLegendsDrawn().intersects(boundsOf(key));
                }
            }
            letTheHandsFollow();
            drawn += keyboard.lastLegendsDrawn();
            if (!down) {
                EXPECT_TRUE(fadingDrawn) << what << ": the legend fading out is not drawn";
            }
            const QRegion allowed = boundsOf(key) + (last.isEmpty() ? QRegion() : boundsOf(last));
            EXPECT_FALSE((log.asked() - allowed).isEmpty()) << what << ": asked only about its keys";
            EXPECT_TRUE((drawn - allowed).isEmpty())
                << what << ": drew legends " << (drawn - allowed).boundingRect().width() << "x"
                << (drawn - allowed).boundingRect().height() << " away from their keys";
            // The picture, against the same picture without the legends and the legends drawn
            // whole over it.
            keyboard.removeEventFilter(&log);
            const QImage shown = render(widget);
            const QImage legends = KeyboardPainter::render(*keyboard.legendScene(), 1);
            keyboard.setLegends(std::nullopt);
            QImage whole = render(widget);
            widget.setInput(input);
            QCoreApplication::processEvents();
            keyboard.installEventFilter(&log);
            {
                QPainter p(&whole);
                p.drawImage(0, 0, legends);
            }
            const auto [count, most] = handsDifference(shown, whole);
            EXPECT_EQ(count, 0) << what << ": differs from the whole drawing by up to " << most;
            EXPECT_EQ(inkWithin(legends, allowed) > 0, down) << what;
        }
        last = key;
    }
    FrameClock::shared().setTimeSource(nullptr);
}

TEST_F(HandsOverlayPixels, TheColourCycleTurnsInStepsAndStopsWhenHidden)
{
    double now = 50;
    FrameClock::shared().setTimeSource([&now] { return now; });
    // Fingers filled with their colours, and fingers marked with them.
    for (const PerFingerStyle style : {PerFingerStyle::circle, PerFingerStyle::fill}) {
        SCOPED_TRACE(int(style));
        HandsOverlayWidget widget(clock, nullptr);
        showCycling(widget, style);
        HandRigWidget &hands = *widget.hands();
        ASSERT_TRUE(hands.isCycling());
        EXPECT_EQ(hands.hueTurns(), 0);

        // Within a step nothing is drawn, however often the step's timer runs.
        const double step = 8.0 / HandRigWidget::hueSteps;
        now += step * 0.9;
        letTheHandsFollow();
        const int drawn = hands.handsDrawn();
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 3 * step * 1000) {
            QCoreApplication::processEvents();
            QThread::msleep(5);
        }
        EXPECT_EQ(hands.hueTurns(), 0);
        EXPECT_EQ(hands.handsDrawn(), drawn);

        // The next step turns the colours by one step exactly.
        now += step * 0.2;
        QElapsedTimer deadline;
        deadline.start();
        while (hands.hueTurns() == 0 && deadline.elapsed() < 5000) {
            QCoreApplication::processEvents();
            QThread::msleep(5);
        }
        EXPECT_DOUBLE_EQ(hands.hueTurns(), -1.0 / HandRigWidget::hueSteps);

        // Each step shows the hands as drawn afresh at its turn, tinted from parts made once: only
        // the first turned step makes them.
        const QImage unturned
            = HandRigPainter::render(hands.rig(), QSizeF(hands.size()), hands.devicePixelRatioF());
        int tintedFrom = -1;
        for (int turn = 1; turn <= 4; ++turn) {
            SCOPED_TRACE(turn);
            if (turn > 1) {
                now += step;
                deadline.restart();
                while (hands.hueTurns() > -turn / double(HandRigWidget::hueSteps) + 1e-9
                    && deadline.elapsed() < 5000) {
                    QCoreApplication::processEvents();
                    QThread::msleep(5);
                }
            }
            letTheHandsFollow();
            ASSERT_DOUBLE_EQ(hands.hueTurns(), -turn / double(HandRigWidget::hueSteps));
            const QImage fresh = HandRigPainter::render(
                hands.rig(), QSizeF(hands.size()), hands.devicePixelRatioF(), hands.hueTurns());
            ASSERT_EQ(hands.picture().size(), fresh.size());
            // Laying each tip's colour over the rest of the hand, or drawing it there, rounds alike
            // within a few units.
            const auto [count, most] = handsDifference(hands.picture(), fresh);
            EXPECT_LE(most, 3) << count << " pixels differ";
            EXPECT_GT(handsDifference(hands.picture(), unturned).first, 0) << "the colours turned";
            if (turn == 1)
                tintedFrom = hands.handsDrawn();
            EXPECT_EQ(hands.handsDrawn(), tintedFrom) << "a turn drew a hand";
        }

        widget.hide();
        EXPECT_FALSE(hands.isCycling());
    }
    FrameClock::shared().setTimeSource(nullptr);
}

} // namespace hands_overlay_widget_test

namespace hands_overlay_widget_test {

// A step of the colour cycle tints the fingers again and repaints only where they lie; a step
// due goes along in the window's next frame rather than waiting for a frame of its own.
TEST_F(HandsOverlayPixels, AHueStepRepaintsOnlyTheFingersInTheWindowsNextFrame)
{
    double now = 50;
    FrameClock::shared().setTimeSource([&now] { return now; });
    for (const PerFingerStyle style : {PerFingerStyle::circle, PerFingerStyle::fill}) {
        SCOPED_TRACE(int(style));
        HandsOverlayWidget widget(clock, nullptr);
        showCycling(widget, style);
        HandRigWidget &hands = *widget.hands();
        ASSERT_TRUE(hands.isCycling());
        const double step = 8.0 / HandRigWidget::hueSteps;
        now += step / 2; // each step below lands halfway into the next one
        const auto nextFrame = [&] {
            QEvent request(QEvent::UpdateRequest);
            QCoreApplication::sendEvent(widget.window(), &request);
        };

        for (int turn = 1; turn <= 3; ++turn) {
            SCOPED_TRACE(turn);
            const QImage before = hands.picture().copy();
            now += step;
            nextFrame();
            ASSERT_DOUBLE_EQ(hands.hueTurns(), -turn / double(HandRigWidget::hueSteps))
                << "the step went along in the frame";
            if (turn == 1)
                continue; // the first turned step lays the tinted hands down whole
            const QRegion changed = hands.lastChangedRegion();
            qint64 area = 0;
            for (const QRect &r : changed)
                area += qint64(r.width()) * r.height();
            EXPECT_LT(area, qint64(hands.width()) * hands.height() / 4) << "the fingers alone";
            const QImage &after = hands.picture();
            ASSERT_EQ(after.size(), before.size());
            const double dpr = after.devicePixelRatio();
            int outside = 0;
            for (int y = 0; y < after.height(); ++y) {
                for (int x = 0; x < after.width(); ++x) {
                    if (after.pixel(x, y) != before.pixel(x, y)
                        && !changed.contains(QPoint(int(x / dpr), int(y / dpr))))
                        ++outside;
                }
            }
            EXPECT_EQ(outside, 0) << "pixels changed outside the repainted fingers";
            const QImage fresh = HandRigPainter::render(
                hands.rig(), QSizeF(hands.size()), hands.devicePixelRatioF(), hands.hueTurns());
            EXPECT_LE(handsDifference(after, fresh).second, 3) << "the hands as drawn afresh";
        }
    }
    FrameClock::shared().setTimeSource(nullptr);
}

TEST_F(HandsOverlayPixels, TheHandsFadeWithTheKeysAtTheOverlaysOpacity)
{
    const auto strongestAlpha = [](const QImage &image) {
        int most = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                most = std::max(most, qAlpha(image.pixel(x, y)));
        return most;
    };
    int alpha[2] = {0, 0};
    int i = 0;
    for (double opacity : {1.0, 0.3}) {
        HandsOverlayWidget widget(clock, nullptr);
        widget.setAnimationsEnabled(false);
        DisplayModeInput input = glowingInput(KeyboardForm::iso);
        input.settings.overlayOpacity = opacity;
        showWith(widget, input);
        HandRigWidget &hands = *widget.hands();
        QImage image(hands.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        hands.paintInlay(p, hands.rect());
        p.end();
        alpha[i++] = strongestAlpha(image);
    }
    EXPECT_GE(alpha[0], 250) << "opaque hands at full opacity";
    EXPECT_NEAR(alpha[1], 0.3 * 255, 6) << "the hands at the keys' opacity";
}

} // namespace hands_overlay_widget_test
