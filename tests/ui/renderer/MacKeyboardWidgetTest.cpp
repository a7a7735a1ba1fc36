#include "ui/renderer/MacKeyboardWidget.h"
#include "runtime/VirtualScheduler.h"
#include "model/keymodel/PerformanceProfile.h"
#include "ui/kit/FrameClock.h"
#include "ui/renderer/KeyboardLayers.h"
#include "ui/renderer/KeyboardPainter.h"
#include "ui/renderer/ShortcutTooltipBubble.h"
#include "support/PaintLog.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

using namespace fingora;

namespace {

const Color kLit(1.0, 0.0, 1.0);

// A flat keyboard whose lit keys take a colour no key has at rest.
MacKeyboardView flatKeyboard(KeyboardForm form)
{
    MacKeyboardView v;
    v.form = form;
    v.keyboardLook = KeyboardLook::flat;
    v.keyHighlightMode = KeyHighlightMode::custom;
    v.keyHighlightColor = kLit;
    v.highlightStrength = 1;
    return v;
}

class KeyboardFixture : public ::testing::Test {
protected:
    KeyboardFixture()
    {
        FrameClock::shared().setTimeSource([this] { return now; });
    }
    ~KeyboardFixture() override { FrameClock::shared().setTimeSource(nullptr); }

    // The keyboard once every change has finished animating.
    QImage show(const MacKeyboardView &view)
    {
        widget.setView(view);
        now += 2;
        return grab();
    }
    QImage grab()
    {
        widget.resize(widget.sizeHint());
        return widget.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    }

    double now = 100;
    VirtualScheduler scheduler;
    MacKeyboardWidget widget {scheduler};

    // A point inside the key's face, clear of its centred legend.
    QPoint facePoint(const QRectF &frame)
    {
        return QPoint(int(frame.left() + 5), int(frame.top() + 5));
    }

    // An ISO keyboard with Command held, its keys carrying these shortcut names.
    static MacKeyboardView commandHeld(HotkeyMapping::Labels labels)
    {
        const ActiveModifiers command {ActiveModifiers::command};
        MacKeyboardView v = flatKeyboard(KeyboardForm::iso);
        v.hotkeyMapping = HotkeyMapping(
            QStringLiteral("Norsk"), QStringLiteral("no"), {{command, std::move(labels)}});
        v.activeModifiers = command;
        return v;
    }

    // The pointer comes to rest at `at`.
    void pointAt(QPointF at)
    {
        QMouseEvent move(QEvent::MouseMove, at, widget.mapToGlobal(at), Qt::NoButton,
            Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&widget, &move);
    }

    // The bubble stands 34 points above its key, over the row above: a point in its padding,
    // clear of its text.
    static QPoint bubblePoint(const QRectF &key)
    {
        return QPoint(int(key.center().x() - 30), int(key.top() - 34 + 4));
    }

    // The keyboard on screen, every change settled.
    void showStill(const MacKeyboardView &view)
    {
        widget.setView(view);
        widget.resize(widget.sizeHint());
        widget.show();
        now += 2;
        QCoreApplication::processEvents();
    }

    // An ISO keyboard in `look`, keys lit in their finger's colour, shown with every change
    // settled.
    MacKeyboardView showFingerKeyboard(KeyboardLook look)
    {
        MacKeyboardView v = flatKeyboard(KeyboardForm::iso);
        v.keyboardLook = look;
        v.keyHighlightMode = KeyHighlightMode::finger;
        showStill(v);
        return v;
    }

    // Lights G and lets it go, each change followed by every frame of its animation; `after`
    // runs after each change (false) and each frame (true). Returns the frames run.
    template<class After> int pressAndReleaseG(MacKeyboardView v, After &&after)
    {
        int frames = 0;
        for (const bool pressed : {true, false}) {
            if (pressed)
                v.highlightedKey = QStringLiteral("G");
            else
                v.highlightedKey.reset();
            widget.setView(v);
            after(false);
            while (FrameClock::shared().isRunning() && frames < 200) {
                now += 1.0 / 60;
                FrameClock::shared().advanceFrame();
                ++frames;
                after(true);
            }
        }
        return frames;
    }

    const PlacedKey &placed(const char *name, int occurrence = 0)
    {
        for (const KeyboardScene::Key &k : widget.scene().keys) {
            if (k.placed.key.normalizedKey == QString::fromUtf8(name) && occurrence-- == 0)
                return k.placed;
        }
        ADD_FAILURE() << "no key " << name;
        static const PlacedKey none;
        return none;
    }

    bool showsLit(const QImage &image, const QRectF &frame)
    {
        const QColor c = image.pixelColor(facePoint(frame));
        return std::abs(c.redF() - 1) < 0.02 && c.greenF() < 0.02 && std::abs(c.blueF() - 1) < 0.02;
    }
};

} // namespace

TEST_F(KeyboardFixture, AFrameOfTheColourWaveLaysTheKeysFromOnePictureWithTheirOwnPixels)
{
    MacKeyboardView v = flatKeyboard(KeyboardForm::iso);
    v.colorMode = KeyboardColorMode::rgb;
    widget.setView(v);
    widget.resize(widget.sizeHint());
    widget.show();
    ASSERT_TRUE(std::holds_alternative<RGBBackdrop>(widget.scene().chassis));
    ASSERT_TRUE(widget.isWaveSliding());
    EXPECT_FALSE(FrameClock::shared().isRunning()) << "the wave keeps a slower clock of its own";
    const auto &rgb = std::get<RGBBackdrop>(widget.scene().chassis);
    const double width = widget.scene().layout.chassis.width();
    const double step = rgb.cycle() * MacKeyboardWidget::waveStepPixels / width;
    for (const double steps : {3.0, 17.0}) {
        now = 100 + (steps + 0.5) * step;
        const QImage laid = grab();
        // The keyboard drawn whole at the same step of the wave, as each frame was before.
        KeyboardPainter::Motion motion;
        motion.chassisMoves = true;
        motion.waveOffset = rgb.wave(width).offset(steps * step);
        QImage whole(laid.size(), QImage::Format_ARGB32_Premultiplied);
        whole.fill(Qt::transparent);
        {
            QPainter p(&whole);
            KeyboardLayers layers;
            KeyboardPainter::paint(p, widget.scene(), motion, {}, &layers);
        }
        whole = whole.convertToFormat(QImage::Format_ARGB32);
        // The painter steps along a gradient in fixed point from where each run of a row
        // starts, and round the slab's edge the runs start elsewhere (further in along the
        // corners, which curve on for about one and a half radii, and at every half-covered
        // pixel): there the wave's colours may round a step of its colour table apart.
        const QRectF slab = widget.scene().layout.chassis;
        const double bend = 1.6 * RGBBackdrop::cornerRadius;
        const auto atEdge = [&](int x, int y) {
            return y < slab.top() + bend || y > slab.bottom() - bend || x <= slab.left() + 1
                || x >= slab.right() - 2;
        };
        int differing = 0, most = 0, mostAtEdge = 0;
        for (int y = 0; y < laid.height(); ++y) {
            for (int x = 0; x < laid.width(); ++x) {
                const QColor a = laid.pixelColor(x, y), b = whole.pixelColor(x, y);
                const int d = std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                    std::abs(a.blue() - b.blue()), std::abs(a.alpha() - b.alpha())});
                differing += d > 0;
                int &worst = atEdge(x, y) ? mostAtEdge : most;
                worst = std::max(worst, d);
            }
        }
        // Laying the wave, the slab and the keys in one step or one over the other rounds alike
        // within a unit or two.
        EXPECT_LE(most, 2) << steps << ": " << differing << " pixels differ";
        EXPECT_LE(mostAtEdge, 8) << steps;
    }
    widget.hide();
    EXPECT_FALSE(widget.isWaveSliding()) << "a hidden wave does not slide";
}

TEST_F(KeyboardFixture, WholeKeyboardLaysOutAt692PointsPerScale)
{
    for (double scale : {1.0, 0.75}) {
        MacKeyboardView v = flatKeyboard(KeyboardForm::iso);
        v.scale = scale;
        widget.setView(v);
        EXPECT_NEAR(widget.scene().layout.rows.width(), 692 * scale, 1e-9);
        EXPECT_EQ(widget.sizeHint().width(), int(std::ceil(744 * scale)));
    }
}

TEST_F(KeyboardFixture, PressedKeyTakesTheHighlightColourAndItsNeighboursDoNot)
{
    struct Case {
        KeyboardForm form;
        const char *highlighted;
        const char *lit;
        QList<const char *> neighbours;
    };
    const Case cases[] = {
        {KeyboardForm::ansi, "G", "G", {"F", "H", "T", "B"}},
        {KeyboardForm::iso, "G", "G", {"F", "H", "T", "B"}},
        {KeyboardForm::jis, "G", "G", {"F", "H", "T", "B"}},
        {KeyboardForm::iso, "!", "1", {"§", "2", "Q"}},
        {KeyboardForm::ansi, "!", "1", {"<", "2", "Q"}},
        {KeyboardForm::iso, "å", "Å", {"P", "¨", "Ø"}},
        {KeyboardForm::jis, "ø", "Ø", {"L", "Æ"}},
        {KeyboardForm::ansi, "RETURN", "RETURN", {"Æ", "'", "SHIFT_R"}},
        {KeyboardForm::iso, "SPACE", "SPACE", {"COMMAND_L", "COMMAND_R"}},
        {KeyboardForm::jis, "F5", "F5", {"F4", "F6"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(
            std::string(KeyboardForms::caseName(c.form).toStdString()) + " " + c.highlighted);
        MacKeyboardView v = flatKeyboard(c.form);
        v.highlightedKey = QString::fromUtf8(c.highlighted);
        const QImage image = show(v);
        EXPECT_TRUE(showsLit(image, placed(c.lit).frame));
        for (const char *n : c.neighbours)
            EXPECT_FALSE(showsLit(image, placed(n).frame)) << n;
    }
}

TEST_F(KeyboardFixture, IsoEnterLightsOnlyFromTheHighlightedKey)
{
    for (KeyboardForm form : {KeyboardForm::iso, KeyboardForm::jis}) {
        MacKeyboardView v = flatKeyboard(form);
        v.heldModifierKeys = {QStringLiteral("RETURN"), QStringLiteral("SHIFT_L")};
        v.secondaryHighlightedKey = QStringLiteral("RETURN");
        QImage image = show(v);
        const QRectF whole = *widget.scene().layout.enterKey;
        // The upper part in the top row, and the bar in the home row.
        const QRectF enter(whole.left(), whole.top(), whole.width(), 44);
        const QRectF bar(whole.right() - 32, whole.bottom() - 44, 32, 44);
        EXPECT_FALSE(showsLit(image, enter));
        EXPECT_FALSE(showsLit(image, bar));
        EXPECT_TRUE(showsLit(image, placed("SHIFT_L").frame)) << "held Shift still lights";

        v.heldModifierKeys.clear();
        v.secondaryHighlightedKey.reset();
        v.highlightedKey = QStringLiteral("return");
        image = show(v);
        EXPECT_TRUE(showsLit(image, enter));
        EXPECT_TRUE(showsLit(image, bar));
        EXPECT_FALSE(showsLit(image, placed("Æ").frame));
    }
}

TEST_F(KeyboardFixture, HeldModifiersShowTheirShortcutNames)
{
    const ActiveModifiers command {ActiveModifiers::command};
    MacKeyboardView v = flatKeyboard(KeyboardForm::iso);
    v.hotkeyMapping = HotkeyMapping(QStringLiteral("Norsk"), QStringLiteral("no"),
        {{command,
            {{QStringLiteral("C"), QStringLiteral("Copy")},
                {QStringLiteral("F5"), QStringLiteral("Dictate")}}}});
    v.hotkeyHintStyle = HotkeyHintStyle::color;
    v.hotkeyHintColor = kLit;
    const QImage before = show(v);
    EXPECT_FALSE(showsLit(before, placed("C").frame));

    v.activeModifiers = command;
    v.heldModifierKeys = {QStringLiteral("COMMAND_L")};
    const QImage after = show(v);
    const auto labelOf = [this](const char *name) -> std::optional<QString> {
        for (const KeyboardScene::Key &k : widget.scene().keys) {
            if (k.placed.key.normalizedKey == QString::fromUtf8(name))
                return std::visit([](const auto &view) { return view.hotkeyLabel; }, k.value);
        }
        return std::nullopt;
    };
    EXPECT_EQ(labelOf("C"), QStringLiteral("Copy"));
    EXPECT_EQ(labelOf("F5"), QStringLiteral("Dictate"));
    EXPECT_FALSE(labelOf("V"));
    // Keys with a shortcut take the hint colour; the rest keep theirs.
    EXPECT_TRUE(showsLit(after, placed("C").frame));
    EXPECT_TRUE(showsLit(after, placed("F5").frame));
    EXPECT_FALSE(showsLit(after, placed("V").frame));
    // The key's legend changed: the pixels around its centre differ.
    const QRect face = placed("C").frame.toAlignedRect();
    EXPECT_NE(before.copy(face), after.copy(face));
    const auto help = widget.scene()
                          .keys[std::distance(widget.scene().keys.cbegin(),
                              std::find_if(widget.scene().keys.cbegin(), widget.scene().keys.cend(),
                                  [](const KeyboardScene::Key &k) {
                                      return k.placed.key.normalizedKey == QStringLiteral("C");
                                  }))]
                          .helpText();
    EXPECT_EQ(help, QStringLiteral("⌘ C: Copy"));
}

// Hiding and showing the overlay changes its occlusion, and the keyboard then redraws its own
// view: it must come back with the same legends and colours.
TEST_F(KeyboardFixture, RedrawingItsOwnViewKeepsLegendsAndColours)
{
    MacKeyboardView v = flatKeyboard(KeyboardForm::ansi);
    v.keyLabels = {{QStringLiteral("Q"), QStringLiteral("Й")}};
    const QImage before = show(v);
    PerformanceProfile &perf = PerformanceProfile::shared();
    for (bool occluded : {true, false}) {
        perf.overlayOccluded = occluded;
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(widget.view().keyLabels, v.keyLabels);
    EXPECT_EQ(widget.view().fingerMapping.mapping, v.fingerMapping.mapping);
    now += 2;
    EXPECT_EQ(grab(), before);
}

TEST_F(KeyboardFixture, OneKeyPressRepaintsOnlyAroundTheChangedKeys)
{
    MacKeyboardView v = flatKeyboard(KeyboardForm::iso);
    show(v);
    v.highlightedKey = QStringLiteral("G");
    widget.setView(v);
    const QRegion region = widget.lastChangedRegion();
    const QRectF g = placed("G").frame;
    EXPECT_TRUE(region.contains(g.center().toPoint()));
    EXPECT_FALSE(region.contains(placed("SPACE").frame.center().toPoint()));
    EXPECT_FALSE(region.contains(placed("Q").frame.center().toPoint()));
    qint64 area = 0;
    for (const QRect &r : region)
        area += qint64(r.width()) * r.height();
    EXPECT_LT(area, widget.width() * widget.height() / 8);

    // The same value again repaints nothing.
    widget.setView(v);
    EXPECT_TRUE(widget.lastChangedRegion().isEmpty());
}

namespace {

qint64 areaOf(const QRegion &region)
{
    qint64 area = 0;
    for (const QRect &r : region)
        area += qint64(r.width()) * r.height();
    return area;
}

} // namespace

// A key press and every frame of its light going on and off repaint that key and what its
// bloom touches, never the whole keyboard: far keys stay untouched.
TEST_F(KeyboardFixture, AKeyPressAndItsFramesRepaintOnlyAroundThatKey)
{
    for (KeyboardLook look : KeyboardLooks::allCases) {
        SCOPED_TRACE(std::to_string(KeyboardLooks::rawValue(look)));
        MacKeyboardView v = showFingerKeyboard(look);
        const QRectF g = placed("G").frame;
        const qint64 keyboard = qint64(widget.width()) * widget.height();
        const QPoint far[] = {placed("Q").frame.center().toPoint(),
            placed("SPACE").frame.center().toPoint(), placed("RETURN").frame.center().toPoint()};

        fingora::testing::PaintLog recorder;
        widget.installEventFilter(&recorder);
        const int frames = pressAndReleaseG(v, [](bool) { QCoreApplication::processEvents(); });
        widget.removeEventFilter(&recorder);
        EXPECT_GE(frames, 8) << "the key animates";
        ASSERT_GE(recorder.regions.size(), 8);
        for (const QRegion &region : std::as_const(recorder.regions)) {
            // A frame repaints only what changes, which late in a spring may be only the key's
            // edges.
            EXPECT_TRUE(region.intersects(g.adjusted(-36, -36, 36, 36).toAlignedRect()));
            EXPECT_LE(areaOf(region), keyboard / 8);
            for (const QPoint &p : far)
                EXPECT_FALSE(region.contains(p));
        }
        widget.hide();
    }
}

namespace {

// The widget drawn whole into a clear image.
QImage renderedWhole(QWidget &w)
{
    QImage image(w.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    w.render(&image);
    return image;
}

// Repaints `region` of a kept picture of the widget, as a window's backing store does: cleared,
// then drawn.
void repaintInto(QImage &kept, QWidget &w, const QRegion &region)
{
    if (region.isEmpty())
        return;
    {
        QPainter clear(&kept);
        clear.setCompositionMode(QPainter::CompositionMode_Clear);
        for (const QRect &r : region)
            clear.fillRect(r, Qt::transparent);
    }
    w.render(&kept, region.boundingRect().topLeft(), region);
}

int differingPixels(const QImage &a, const QImage &b, int *worst)
{
    int count = 0;
    *worst = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            const int d = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
            if (d > 0) {
                ++count;
                *worst = std::max(*worst, d);
            }
        }
    }
    return count;
}

} // namespace

// A moving key repaints only where its pixels change (a fading bloom's far ring stays put while
// its quantised pixels do): a window that repaints only what each change and frame ask for shows,
// frame by frame, exactly what painting the whole keyboard shows.
TEST_F(KeyboardFixture, RepaintingOnlyWhatEachFrameAsksShowsTheWholeKeyboardsPicture)
{
    struct Case {
        KeyboardLook look;
        double opacity;
    };
    const Case cases[] = {{KeyboardLook::flat, 1}, {KeyboardLook::raised3D, 1},
        {KeyboardLook::raised3DTall, 0.85}, {KeyboardLook::glass, 0.85}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(KeyboardLooks::rawValue(c.look)) + " at "
            + std::to_string(c.opacity));
        MacKeyboardView v = flatKeyboard(KeyboardForm::iso);
        v.keyboardLook = c.look;
        v.baseOpacity = c.opacity;
        v.keyHighlightMode = KeyHighlightMode::finger;
        showStill(v);
        QImage kept = renderedWhole(widget);
        int repaints = 0;
        const int frames = pressAndReleaseG(v, [&](bool frame) {
            const QRegion region = frame ? widget.lastFrameRegion() : widget.lastChangedRegion();
            repaintInto(kept, widget, region);
            ++repaints;
            int worst = 0;
            EXPECT_EQ(differingPixels(kept, renderedWhole(widget), &worst), 0)
                << (frame ? "frame " : "change ") << repaints << ", by up to " << worst;
        });
        EXPECT_GE(frames, 8);
        widget.hide();
    }
}

// Typing faster than a key settles: a key lets go half-way to lit, and one goes out while the
// next lights. Repainting only what each change and frame ask still shows, frame by frame, what
// a whole paint shows, for keys amid the others and for keys along the keyboard's rounded edge.
TEST_F(KeyboardFixture, KeysCaughtMidWayRepaintExactlyWhatChanges)
{
    using Typed = std::vector<std::optional<QString>>;
    const std::optional<QString> none;
    struct Case {
        const char *name;
        Typed typed;
    };
    const Case cases[] = {
        {"amid the letters",
            {QStringLiteral("F"), none, QStringLiteral("J"), QStringLiteral("F"), none}},
        {"along the edge",
            {QStringLiteral("F5"), none, QStringLiteral("SHIFT_L"), QStringLiteral("SPACE"), none,
                QStringLiteral("F1"), QStringLiteral("SPACE"), QStringLiteral("F5"), none}},
    };
    for (const Case &c : cases)
        for (KeyboardLook look : {KeyboardLook::flat, KeyboardLook::raised3D}) {
            SCOPED_TRACE(
                std::string(c.name) + " on " + std::to_string(KeyboardLooks::rawValue(look)));
            MacKeyboardView v = showFingerKeyboard(look);
            QImage kept = renderedWhole(widget);
            int repaints = 0;
            const auto repaintAndCompare = [&](const QRegion &region) {
                repaintInto(kept, widget, region);
                ++repaints;
                int worst = 0;
                EXPECT_EQ(differingPixels(kept, renderedWhole(widget), &worst), 0)
                    << "repaint " << repaints << " after "
                    << (v.highlightedKey ? v.highlightedKey->toStdString() : "none")
                    << ", by up to " << worst;
            };
            for (const std::optional<QString> &key : c.typed) {
                v.highlightedKey = key;
                widget.setView(v);
                repaintAndCompare(widget.lastChangedRegion());
                for (int frame = 0; frame < 4; ++frame) {
                    now += 1.0 / 60;
                    FrameClock::shared().advanceFrame();
                    repaintAndCompare(widget.lastFrameRegion());
                }
            }
            for (int frame = 0; frame < 200 && FrameClock::shared().isRunning(); ++frame) {
                now += 1.0 / 60;
                FrameClock::shared().advanceFrame();
                repaintAndCompare(widget.lastFrameRegion());
            }
            widget.hide();
        }
}

// Making a key's picture costs milliseconds; a press must find every picture it needs ready,
// on a see-through keyboard (the overlay's opacity) and on the layer that shows only the pressed
// key's legend.
TEST_F(KeyboardFixture, APressOnAKeyboardAtRestMakesNoPictures)
{
    MacKeyboardView opaque = flatKeyboard(KeyboardForm::iso);
    opaque.keyboardLook = KeyboardLook::raised3D;
    MacKeyboardView faded = opaque;
    faded.baseOpacity = 0.85;
    MacKeyboardView legendOnly = faded;
    legendOnly.labelsOnly = true;
    legendOnly.soloLabelKey = QString();
    for (const MacKeyboardView &base : {opaque, faded, legendOnly}) {
        MacKeyboardView v = base;
        widget.setView(v);
        widget.resize(widget.sizeHint());
        widget.show();
        QCoreApplication::processEvents();
        for (int turn = 0; turn < 200; ++turn)
            scheduler.advance(0.5);
        const int made = widget.picturesMade();
        for (const char *key : {"G", "RETURN", "SPACE"}) {
            v.highlightedKey = QString::fromUtf8(key);
            if (base.soloLabelKey)
                v.soloLabelKey = v.highlightedKey;
            widget.setView(v);
            QCoreApplication::processEvents();
            for (int frame = 0; frame < 200 && FrameClock::shared().isRunning(); ++frame) {
                now += 1.0 / 60;
                FrameClock::shared().advanceFrame();
                QCoreApplication::processEvents();
            }
            v.highlightedKey.reset();
            if (base.soloLabelKey)
                v.soloLabelKey = QString();
            widget.setView(v);
            now += 2;
            FrameClock::shared().advanceFrame();
            QCoreApplication::processEvents();
            EXPECT_EQ(widget.picturesMade(), made) << key;
        }
        widget.hide();
    }
}

// The pictures a press asks for are made in the frame that brings the keys to rest: once the
// keys stand still, nothing of the keyboard's is left to wake the program.
TEST_F(KeyboardFixture, AKeyAtRestLeavesNoWakeBehind)
{
    MacKeyboardView v = showFingerKeyboard(KeyboardLook::raised3D);
    for (int turn = 0; turn < 200; ++turn)
        scheduler.advance(0.5);
    ASSERT_EQ(scheduler.pendingCount(), 0u);
    const int made = widget.picturesMade();
    v.highlightedKey = QStringLiteral("G");
    widget.setView(v);
    for (int frame = 0; frame < 200 && FrameClock::shared().isRunning(); ++frame) {
        now += 1.0 / 60;
        scheduler.advance(1.0 / 60);
        FrameClock::shared().advanceFrame();
    }
    EXPECT_EQ(widget.transitionCount(), 0);
    EXPECT_EQ(scheduler.pendingCount(), 0u);
    // What a warm-up makes is ready all the same: the key's next press makes nothing.
    v.highlightedKey.reset();
    widget.setView(v);
    for (int frame = 0; frame < 200 && FrameClock::shared().isRunning(); ++frame) {
        now += 1.0 / 60;
        FrameClock::shared().advanceFrame();
    }
    v.highlightedKey = QStringLiteral("G");
    widget.setView(v);
    EXPECT_EQ(widget.picturesMade(), made);
    widget.hide();
}

// A keyboard that never rests (a key lighting every 67 ms, as in fast typing or a
// demonstration) still makes its pictures ahead, between frames: a first press of another key
// then makes none.
TEST_F(KeyboardFixture, AKeyboardThatNeverRestsStillMakesItsPicturesAhead)
{
    MacKeyboardView v = flatKeyboard(KeyboardForm::iso);
    v.keyboardLook = KeyboardLook::raised3D;
    widget.setView(v);
    widget.resize(widget.sizeHint());
    widget.show();
    QCoreApplication::processEvents();
    const char *const stream[] = {"F", "J"};
    for (int frame = 0; frame < 300; ++frame) {
        if (frame % 4 == 0) {
            v.highlightedKey = QString::fromUtf8(stream[(frame / 4) % 2]);
            widget.setView(v);
        }
        now += 1.0 / 60;
        scheduler.advance(1.0 / 60);
        FrameClock::shared().advanceFrame();
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(FrameClock::shared().isRunning()) << "the keys never came to rest";
    const int made = widget.picturesMade();
    v.highlightedKey = QStringLiteral("G");
    widget.setView(v);
    EXPECT_EQ(widget.picturesMade(), made);
    widget.hide();
}

TEST_F(KeyboardFixture, ALitKeySpringsFromItsRestingDrawingAndTheClockStopsAfterwards)
{
    MacKeyboardView v = flatKeyboard(KeyboardForm::iso);
    show(v);
    v.highlightedKey = QStringLiteral("G");
    widget.setView(v);
    EXPECT_EQ(widget.transitionCount(), 1);
    EXPECT_FALSE(showsLit(grab(), placed("G").frame)) << "still at rest when the press lands";
    now += 0.1;
    FrameClock::shared().advanceFrame();
    now += 1.5;
    FrameClock::shared().advanceFrame();
    EXPECT_EQ(widget.transitionCount(), 0);
    EXPECT_TRUE(showsLit(grab(), placed("G").frame));
    EXPECT_FALSE(FrameClock::shared().isRunning());

    // Keys that only change in what nothing animates change at once.
    const auto rest = widget.scene().keys.first().value;
    auto stronger = rest;
    std::get<FunctionKeyView>(stronger).baseOpacity = 0.5;
    EXPECT_FALSE(MacKeyboardWidget::transitionMotion(rest, stronger));
    widget.setAnimationsEnabled(false);
    v.highlightedKey = QStringLiteral("H");
    widget.setView(v);
    EXPECT_EQ(widget.transitionCount(), 0);
    EXPECT_TRUE(showsLit(grab(), placed("H").frame));
}

// Each frame of a moving key is painted by the time the frame ends, before the event loop runs
// again.
TEST_F(KeyboardFixture, AFrameIsPaintedBeforeTheEventLoopRunsAgain)
{
    fingora::testing::PaintLog paints;
    MacKeyboardView v = flatKeyboard(KeyboardForm::iso);
    showStill(v);
    widget.installEventFilter(&paints);
    v.highlightedKey = QStringLiteral("G");
    widget.setView(v);
    int shown = 0;
    for (int frame = 0; FrameClock::shared().isRunning() && frame < 100; ++frame) {
        paints.regions.clear();
        now += 1.0 / 60;
        FrameClock::shared().advanceFrame();
        const QRegion region = widget.lastFrameRegion();
        shown += !region.isEmpty();
        EXPECT_TRUE((region - paints.asked()).isEmpty()) << "frame " << frame;
    }
    EXPECT_GE(shown, 3);
    widget.removeEventFilter(&paints);
    widget.hide();
}

// A key's spring ends, and the clock with it, once no swing left to it could show: a key that
// changes colour and sinks stands at its value on the first frame after the last one that was
// more than 5 % of its blend away (the dozen frames of its tail would differ by a few 256ths at
// most); a growing face goes on until its swing can no longer move a blended colour by a 256th,
// and still not on to a thousandth.
TEST_F(KeyboardFixture, AKeysFramesEndWhenItsSpringCanNoLongerShow)
{
    const Motion spring = Motion::spring(0.22, 0.65);
    double lastVisible = 0;
    double lastFar = 0;
    for (double t = 0; t < 1; t += 1.0 / 960) {
        const double p = spring.progress(t);
        if (std::abs(1 - p) >= 1.0 / 256)
            lastVisible = t;
        if (std::lround(std::clamp(p, 0.0, 1.0) * 256) < 256 - 12)
            lastFar = t;
    }
    const struct {
        KeyboardLook look;
        double from, to;
    } cases[] = {
        {KeyboardLook::raised3D, lastFar, lastFar + 2.0 / 60},
        {KeyboardLook::flat, lastVisible, 0.36},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(KeyboardLooks::rawValue(c.look)));
        MacKeyboardView v = flatKeyboard(KeyboardForm::iso);
        v.keyboardLook = c.look;
        showStill(v);
        v.highlightedKey = QStringLiteral("G");
        widget.setView(v);
        // The change is shown one frame into the spring.
        int frames = 1;
        for (; FrameClock::shared().isRunning() && frames < 100; ++frames) {
            now += 1.0 / 60;
            FrameClock::shared().advanceFrame();
        }
        const double ran = frames / 60.0;
        EXPECT_GE(ran, c.from);
        EXPECT_LT(ran, c.to);
        EXPECT_EQ(widget.transitionCount(), 0);
        widget.hide();
    }
}

// A moving key's frames are made in the steps its pixels can show (a 256th of its blend, a
// whole pixel of its face's sinking), and the clock wakes only for frames that show one: frame by
// frame the keyboard shows what a whole paint shows, and the key comes to rest on the last.
TEST_F(KeyboardFixture, TheClockWakesOnlyForFramesThatShowAStep)
{
    for (const KeyboardLook look : {KeyboardLook::raised3D, KeyboardLook::raised3DTall}) {
        SCOPED_TRACE(std::to_string(KeyboardLooks::rawValue(look)));
        MacKeyboardView v = showFingerKeyboard(look);
        QImage kept = renderedWhole(widget);
        int woken = 0;
        int shown = 0;
        for (const bool pressed : {true, false}) {
            v.highlightedKey = pressed ? std::optional(QStringLiteral("G")) : std::nullopt;
            widget.setView(v);
            repaintInto(kept, widget, widget.lastChangedRegion());
            while (FrameClock::shared().isRunning() && woken < 200) {
                now = std::max(now + 1.0 / 60, FrameClock::shared().nextFrameTime());
                FrameClock::shared().advanceFrame();
                ++woken;
                const QRegion region = widget.lastFrameRegion();
                shown += !region.isEmpty();
                repaintInto(kept, widget, region);
                int worst = 0;
                EXPECT_EQ(differingPixels(kept, renderedWhole(widget), &worst), 0)
                    << "frame " << woken << ", by up to " << worst;
            }
            EXPECT_EQ(widget.transitionCount(), 0);
        }
        EXPECT_GE(shown, 6);
        EXPECT_EQ(woken, shown);
        widget.hide();
    }
}

// Typing fast (a key lit within 0.15 s of the one before), the keys move on every other display
// frame: the new key still shows at once, every frame shows what a whole paint shows, and both
// keys come to rest. A key typed after a pause moves on every display frame again.
TEST_F(KeyboardFixture, KeysTypedFastMoveOnEveryOtherFrame)
{
    MacKeyboardView v = showFingerKeyboard(KeyboardLook::raised3D);
    QImage kept = renderedWhole(widget);
    const auto press = [&](const char *key) {
        v.highlightedKey = QString::fromUtf8(key);
        widget.setView(v);
        EXPECT_FALSE(widget.lastChangedRegion().isEmpty()) << key;
        repaintInto(kept, widget, widget.lastChangedRegion());
    };
    // The frame gaps, in display frames, between the frames that show something.
    const auto run = [&] {
        std::vector<int> gaps;
        double last = now;
        for (int woken = 0; FrameClock::shared().isRunning() && woken < 200; ++woken) {
            now = std::max(now + 1.0 / 60, FrameClock::shared().nextFrameTime());
            FrameClock::shared().advanceFrame();
            const QRegion region = widget.lastFrameRegion();
            if (region.isEmpty())
                continue;
            repaintInto(kept, widget, region);
            int worst = 0;
            EXPECT_EQ(differingPixels(kept, renderedWhole(widget), &worst), 0)
                << "frame " << woken << ", by up to " << worst;
            gaps.push_back(int(std::lround((now - last) * 60)));
            last = now;
        }
        EXPECT_EQ(widget.transitionCount(), 0);
        return gaps;
    };

    press("F");
    now += 1.0 / 60;
    FrameClock::shared().advanceFrame();
    repaintInto(kept, widget, widget.lastFrameRegion());
    press("J");
    const std::vector<int> fast = run();
    ASSERT_GE(fast.size(), 3u);
    // The first frame after the new key's own paint comes on the next display frame.
    for (size_t i = 1; i < fast.size(); ++i)
        EXPECT_GE(fast[i], 2) << "frame " << i;

    now += 1;
    press("G");
    const std::vector<int> alone = run();
    EXPECT_NE(std::count(alone.begin(), alone.end(), 1), 0);
    widget.hide();
}

// A keyboard taken off screen (itself, or with its window) follows keys without moving,
// drawing or making pictures for them; shown again, it shows the key it was last given. A key
// still moving when it goes stops there too.
TEST_F(KeyboardFixture, AKeyboardOffScreenDoesNoWorkPerKeyAndIsRightWhenShown)
{
    MacKeyboardView v = flatKeyboard(KeyboardForm::iso);
    showStill(v);
    for (int turn = 0; turn < 200; ++turn)
        scheduler.advance(0.5);
    v.highlightedKey = QStringLiteral("F");
    widget.setView(v);
    ASSERT_EQ(widget.transitionCount(), 1);
    widget.hide();
    EXPECT_EQ(widget.transitionCount(), 0);
    EXPECT_FALSE(FrameClock::shared().isRunning());

    const int made = widget.picturesMade();
    for (const char *key : {"G", "H", "Q"}) {
        v.highlightedKey = QString::fromUtf8(key);
        widget.setView(v);
        EXPECT_EQ(widget.transitionCount(), 0) << key;
        EXPECT_FALSE(FrameClock::shared().isRunning()) << key;
        EXPECT_TRUE(widget.lastChangedRegion().isEmpty()) << key;
    }
    for (int turn = 0; turn < 200; ++turn)
        scheduler.advance(0.5);
    EXPECT_EQ(widget.picturesMade(), made);

    widget.show();
    QCoreApplication::processEvents();
    const QImage shown = grab();
    EXPECT_TRUE(showsLit(shown, placed("Q").frame));
    EXPECT_FALSE(showsLit(shown, placed("F").frame));
    EXPECT_FALSE(showsLit(shown, placed("H").frame));
    widget.hide();
}

TEST_F(KeyboardFixture, RestingOnAShortcutKeyShowsItsHelpBubbleAfterAMoment)
{
    show(commandHeld({{QStringLiteral("C"), QStringLiteral("Copy")}}));
    const QRectF c = placed("C").frame;
    const QPoint bubble = bubblePoint(c);
    const auto isBubble = [](const QColor &px) {
        return px.redF() < 0.2 && px.greenF() < 0.2 && px.blueF() < 0.2 && px.alphaF() > 0.5;
    };

    pointAt(c.center());
    scheduler.advance(0.2);
    QCoreApplication::processEvents();
    EXPECT_FALSE(isBubble(grab().pixelColor(bubble)));

    scheduler.advance(0.1);
    QCoreApplication::processEvents();
    now += 1;
    FrameClock::shared().advanceFrame();
    EXPECT_TRUE(isBubble(grab().pixelColor(bubble)));

    // Leaving the key hides it: it fades out over a short ease and is then gone for good.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&widget, &leave);
    now += 1;
    FrameClock::shared().advanceFrame();
    EXPECT_FALSE(isBubble(grab().pixelColor(bubble)));
    EXPECT_FALSE(FrameClock::shared().isRunning());
}

// Labels-only display draws legends only: resting on a key with a shortcut shows no bubble and
// leaves no show pending.
TEST_F(KeyboardFixture, LabelsOnlyKeysShowNoHelpBubble)
{
    MacKeyboardView v = commandHeld({{QStringLiteral("C"), QStringLiteral("Copy")},
        {QStringLiteral("F5"), QStringLiteral("Dictate")}});
    v.labelsOnly = true;
    const QImage before = show(v);
    for (const char *name : {"C", "F5"}) {
        SCOPED_TRACE(name);
        const QPointF at = placed(name).frame.center();
        const std::size_t pending = scheduler.pendingCount();
        pointAt(at);
        EXPECT_EQ(scheduler.pendingCount(), pending);
        scheduler.advance(0.5);
        QCoreApplication::processEvents();
        now += 1;
        FrameClock::shared().advanceFrame();
        EXPECT_EQ(grab(), before);
    }
}

// The bubble does not vanish in one frame when the pointer leaves: it fades out over 0.12 s
// from where it stood, unless motion is reduced, when it goes at once like it came.
TEST_F(KeyboardFixture, LeavingAKeyFadesItsBubbleOut)
{
    show(commandHeld({{QStringLiteral("C"), QStringLiteral("Copy")}}));
    const QRectF c = placed("C").frame;
    const QPoint bubble = bubblePoint(c);
    const QColor rest = grab().pixelColor(bubble);
    const auto darkness = [&](const QColor &px) { return rest.valueF() - px.valueF(); };

    for (const bool animated : {true, false}) {
        SCOPED_TRACE(animated ? "animated" : "reduced motion");
        widget.setAnimationsEnabled(animated);
        pointAt(c.center());
        scheduler.advance(0.3);
        QCoreApplication::processEvents();
        now += 1;
        FrameClock::shared().advanceFrame();
        const double shown = darkness(grab().pixelColor(bubble));
        ASSERT_GT(shown, 0.3);

        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(&widget, &leave);
        if (animated) {
            EXPECT_NEAR(darkness(grab().pixelColor(bubble)), shown, 0.02)
                << "still whole on the frame the pointer leaves";
            now += 0.04;
            FrameClock::shared().advanceFrame();
            const double midway = darkness(grab().pixelColor(bubble));
            EXPECT_GT(midway, 0.05);
            EXPECT_LT(midway, shown - 0.05);
            now += 0.1;
            FrameClock::shared().advanceFrame();
        }
        EXPECT_NEAR(darkness(grab().pixelColor(bubble)), 0, 0.02);
        EXPECT_FALSE(FrameClock::shared().isRunning());
    }
}

// A help text keeps its natural size: short ones are no wider than they need, longer ones wrap,
// and one too long for two lines shows its first two lines whole, the rest left out.
TEST(ShortcutTooltipBubble, ShowsAtMostTwoWholeLinesAtTheirNaturalSize)
{
    const QString longText = QStringLiteral(
        "Move the marked lines one line down and leave the cursor where it stood before the "
        "move started, then scroll the whole view so that the marked lines remain in the middle "
        "of the window");
    const ShortcutTooltipBubble shortOne {QStringLiteral("Copy")};
    const ShortcutTooltipBubble longOne {longText};
    EXPECT_EQ(shortOne.lines(), QStringList {QStringLiteral("Copy")});
    EXPECT_LT(shortOne.rect({}).width(), 80);
    const QStringList shown = longOne.lines();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_TRUE(longText.startsWith(shown.join(QLatin1Char(' '))));
    EXPECT_LT(shown.join(QLatin1Char(' ')).size(), longText.size() - 10);
    EXPECT_LE(longOne.rect({}).width(), ShortcutTooltipBubble::maxTextWidth + 18 + 1);

    const auto render = [](const ShortcutTooltipBubble &b) {
        QImage img(300, 100, QImage::Format_ARGB32);
        img.fill(Qt::transparent);
        QPainter p(&img);
        b.paint(p, QPointF(150, 20));
        p.end();
        return img;
    };
    // Cut after two lines, the bubble is the same as one holding just those two lines.
    const ShortcutTooltipBubble firstTwo {shown.join(QLatin1Char('\n'))};
    EXPECT_EQ(firstTwo.rect({}), longOne.rect({}));
    const QImage image = render(longOne);
    EXPECT_TRUE(image == render(firstTwo));

    // And its text is two bands of white ink, neither cut at the bubble's edge.
    const QRect r = longOne.rect(QPointF(150, 20)).toAlignedRect();
    const auto inked = [&](int y) {
        for (int x = r.left() + 9; x < r.right() - 9; ++x) {
            if (image.pixelColor(x, y).redF() > 0.5)
                return true;
        }
        return false;
    };
    int bands = 0;
    for (int y = r.top() + 1; y < r.bottom(); ++y)
        bands += inked(y) && !inked(y - 1);
    EXPECT_EQ(bands, 2);
    EXPECT_FALSE(inked(r.top() + 6)) << "the first line starts whole below the padding";
}

// A word wider than the bubble is never broken inside itself: it keeps a line of its own and
// ends in an ellipsis, and the bubble stays no wider than its widest line.
TEST(ShortcutTooltipBubble, AWordWiderThanTheBubbleIsShortenedNotBroken)
{
    const QString word
        = QStringLiteral("Donaudampfschifffahrtsgesellschaftskapitänsmützenabzeichen");
    const ShortcutTooltipBubble bubble {QStringLiteral("⌃ K: ") + word + QStringLiteral(" öffnen")};
    const QStringList shown = bubble.lines();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0], QStringLiteral("⌃ K:"));
    EXPECT_TRUE(shown[1].endsWith(QChar(0x2026))) << shown[1].toStdString();
    EXPECT_TRUE(word.startsWith(shown[1].chopped(1))) << shown[1].toStdString();
    EXPECT_LE(bubble.rect({}).width(), ShortcutTooltipBubble::maxTextWidth + 18 + 1);
}
