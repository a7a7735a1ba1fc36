#include "model/renderer/FingerColors.h"
#include "model/renderer/KeyboardScene.h"
#include "ui/kit/BlurCache.h"
#include "ui/renderer/KeyViewPainters.h"
#include "ui/renderer/KeyboardLayers.h"
#include "ui/renderer/KeyboardPainter.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

using namespace fingora;

namespace {

const Color kHighlight(0, 0, 1);

MacKeyView keyView(const QString &name, KeyboardLook look, bool lit)
{
    MacKeyView v;
    v.keyDef = KeyDef{name, 1, name, false, std::nullopt, KeyStyle::normal};
    v.finger = Finger::leftMiddle;
    v.colorMode = KeyboardColorMode::colored;
    v.keyboardLook = look;
    v.keyHighlightMode = KeyHighlightMode::custom;
    v.keyHighlightColor = kHighlight;
    v.isHighlighted = lit;
    v.hideLabels = true;
    v.glass = GlassConfig{GlassEngine::clearPane, 0.2, 0.2, 0.5, 0.0, 0.2, 0.2, 0.5};
    return v;
}

QImage canvas(int w, int h)
{
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(QColor(30, 30, 30));
    return img;
}

double distance(QColor a, const Color &b)
{
    return std::hypot(a.redF() - b.red(), a.greenF() - b.green(), a.blueF() - b.blue());
}

} // namespace

// Three keys in a row, the middle one lit: in every look its face shows the highlight colour
// and its neighbours keep theirs.
TEST(KeyViewPainters, LitKeyFaceTakesTheHighlightAndNeighboursDoNot)
{
    for (KeyboardLook look : KeyboardLooks::allCases) {
        SCOPED_TRACE(KeyboardLooks::rawValue(look));
        QImage img = canvas(200, 80);
        QPainter p(&img);
        const QRectF frames[] = {{10, 10, 44, 44}, {62, 10, 44, 44}, {114, 10, 44, 44}};
        for (int i = 0; i < 3; ++i)
            KeyViewPainters::paint(p, keyView(QString("K%1").arg(i), look, i == 1), frames[i]);
        p.end();
        const QColor mid = img.pixelColor(frames[1].center().toPoint() + QPoint(0, 4));
        const QColor left = img.pixelColor(frames[0].center().toPoint());
        const QColor right = img.pixelColor(frames[2].center().toPoint());
        EXPECT_GT(mid.blue(), mid.red() + 60) << mid.name().toStdString();
        EXPECT_LT(distance(mid, kHighlight), distance(left, kHighlight) - 0.3);
        EXPECT_LT(distance(mid, kHighlight), distance(right, kHighlight) - 0.3);
    }
}

TEST(KeyViewPainters, FlatFaceIsTheCurrentColour)
{
    QImage img = canvas(60, 60);
    img.fill(Qt::black);
    QPainter p(&img);
    MacKeyView v = keyView("A", KeyboardLook::flat, false);
    v.colorMode = KeyboardColorMode::monotone;
    v.keyboardTheme = KeyboardTheme::light;
    KeyViewPainters::paint(p, v, QRectF(8, 8, 44, 44));
    p.end();
    const Color expected = FingerColors::monotoneGray(Finger::leftMiddle, true);
    EXPECT_LT(distance(img.pixelColor(30, 30), expected), 0.01);
    EXPECT_EQ(img.pixelColor(2, 2), QColor(Qt::black));
}

TEST(KeyViewPainters, ArrowClusterLightsOnlyTheNamedArrow)
{
    MacKeyView v = keyView("ARROWS", KeyboardLook::flat, false);
    v.keyDef.width = 3;
    v.keyDef.style = KeyStyle::arrowCluster;
    v.highlightedKey = QString("LEFT");
    QImage img = canvas(160, 60);
    QPainter p(&img);
    const QRectF frame(10, 8, v.keyWidth(), 44);
    KeyViewPainters::paint(p, v, frame);
    p.end();
    const double a = v.clusterArrowWidth(), b = v.clusterArrowHeight(), g = v.arrowGap();
    const QPoint left(int(frame.left() + a / 2), int(frame.top() + b + g + b / 2));
    const QPoint down(int(frame.left() + a + g + a / 2), int(frame.top() + b + g + b / 2));
    const QPoint up(int(frame.left() + a + g + a / 2), int(frame.top() + b / 2));
    EXPECT_LT(distance(img.pixelColor(left), kHighlight), 0.05);
    EXPECT_GT(distance(img.pixelColor(down), kHighlight), 0.3);
    EXPECT_GT(distance(img.pixelColor(up), kHighlight), 0.3);
    // The empty cells beside the up arrow stay clear (but for the lit arrow's soft bloom).
    EXPECT_LT(distance(img.pixelColor(int(frame.left() + a / 2), int(frame.top() + b / 2)),
                       Color::gray(30 / 255.0)),
              0.1);
}

TEST(KeyViewPainters, EnterKeyLightsFromItsOwnFlagAndKeepsTheOverhangClear)
{
    for (bool lit : {false, true}) {
        EnterKeyView v;
        v.keyboardLook = KeyboardLook::flat;
        v.colorMode = KeyboardColorMode::colored;
        v.finger = Finger::rightPinky;
        v.keyHighlightMode = KeyHighlightMode::custom;
        v.keyHighlightColor = kHighlight;
        v.hideLabels = true;
        v.isHighlighted = lit;
        v.highlightStrength = 0.5;
        QImage img = canvas(80, 120);
        QPainter p(&img);
        KeyViewPainters::paint(p, v, QRectF(10, 10, 44, 92));
        p.end();
        // The bar (lower part, right) and the overhang below the upper part (lower left).
        const QColor bar = img.pixelColor(10 + 28, 10 + 75);
        const QColor overhang = img.pixelColor(10 + 4, 10 + 80);
        EXPECT_LT(distance(overhang, Color::gray(30 / 255.0)), 0.1) << overhang.name().toStdString();
        if (lit)
            EXPECT_LT(distance(bar, kHighlight), 0.2) << bar.name().toStdString();
        else
            EXPECT_GT(distance(bar, kHighlight), 0.5) << bar.name().toStdString();
    }
}

TEST(KeyViewPainters, FunctionKeyBlendsTowardTheHighlightByStrength)
{
    FunctionKeyView v;
    v.keyDef = KeyDef{"F5", 1, QString("F5"), false, std::nullopt, KeyStyle::function};
    v.colorMode = KeyboardColorMode::minimal;
    v.keyboardTheme = KeyboardTheme::light;
    v.keyboardLook = KeyboardLook::flat;
    v.keyHighlightMode = KeyHighlightMode::custom;
    v.keyHighlightColor = kHighlight;
    v.hideLabels = true;
    v.isHighlighted = true;
    v.highlightStrength = 0.5;
    QImage img = canvas(64, 40);
    QPainter p(&img);
    KeyViewPainters::paint(p, v, QRectF(10, 9, 44, 22));
    p.end();
    EXPECT_LT(distance(img.pixelColor(32, 20), Color::gray(0.9).blended(kHighlight, 0.5)), 0.02);
}

TEST(KeyViewPainters, LabelsOnlyChassisDrawNothing)
{
    QImage img = canvas(120, 80);
    const QImage before = img;
    QPainter p(&img);
    MetalChassisBackdrop metal;
    metal.labelsOnly = true;
    GlassChassisBackdrop glass;
    glass.labelsOnly = true;
    glass.glass.slabTint = 1;
    KeyViewPainters::paint(p, metal, QRectF(0, 0, 120, 80));
    KeyViewPainters::paint(p, glass, QRectF(0, 0, 120, 80));
    p.end();
    EXPECT_EQ(img, before);
}

TEST(KeyViewPainters, MetalChassisShowsFrameAroundThePlate)
{
    QImage img(200, 120, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    MetalChassisBackdrop metal;
    metal.isLight = false;
    metal.frameStyle = KeyboardFrameStyle::matte;
    metal.backPanel = BackPanelStyle::dark;
    KeyViewPainters::paint(p, metal, QRectF(20, 10, 160, 90));
    p.end();
    // Matte frame face near its top edge, dark plate in the middle.
    EXPECT_GT(img.pixelColor(100, 14).red(), 120);
    EXPECT_LT(img.pixelColor(100, 55).red(), 40);
    EXPECT_EQ(img.pixelColor(100, 55).alpha(), 255);
}

// A half-transparent chassis is the opaque one laid over the background at half strength: the
// frame and lip under the plate, and the lip under the frame, do not show through. Holds on
// hi-dpi devices, off the pixel grid, under a clip, and when a drawn chassis is reused elsewhere.
TEST(KeyViewPainters, FadedMetalChassisIsCompositedAsOneGroup)
{
    const QColor background(0, 0, 255);
    MetalChassisBackdrop metal;
    metal.isLight = true;
    metal.frameStyle = KeyboardFrameStyle::matte;
    metal.backPanel = BackPanelStyle::dark;
    const QRectF area(20, 10, 160, 90);
    struct Case {
        const char *name;
        double dpr;
        QPointF offset;
        bool clipped;
    };
    const Case cases[] = {
        {"plain", 1, {0, 0}, false},
        {"hi-dpi", 2, {0, 0}, false},
        {"fractional dpr", 1.5, {0, 0}, false},
        {"off the pixel grid", 1, {0.5, 0.25}, false},
        {"under a clip", 1, {0, 0}, true},
        {"moved", 1, {7, 3}, false},
        {"moved hi-dpi", 2, {7, 3}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto render = [&](double opacity) {
            QImage img(int(220 * c.dpr), int(140 * c.dpr), QImage::Format_ARGB32_Premultiplied);
            img.setDevicePixelRatio(c.dpr);
            img.fill(background);
            QPainter p(&img);
            p.translate(c.offset);
            if (c.clipped)
                p.setClipRect(QRectF(60, 20, 80, 50));
            metal.baseOpacity = opacity;
            KeyViewPainters::paint(p, metal, area);
            return img;
        };
        const QImage opaque = render(1);
        const QImage faded = render(0.5);
        // The middle of the plate, and the frame face above it where the lip lies beneath.
        for (QPointF at : {QPointF(100, 55), QPointF(100, 18)}) {
            const QPoint px = ((at + c.offset) * c.dpr).toPoint();
            const QColor full = opaque.pixelColor(px);
            ASSERT_EQ(full.alpha(), 255);
            const QColor got = faded.pixelColor(px);
            EXPECT_NEAR(got.red(), (full.red() + background.red()) / 2.0, 2) << at.y();
            EXPECT_NEAR(got.green(), (full.green() + background.green()) / 2.0, 2) << at.y();
            EXPECT_NEAR(got.blue(), (full.blue() + background.blue()) / 2.0, 2) << at.y();
        }
        if (c.clipped) {
            const QPoint outside = ((QPointF(30, 90) + c.offset) * c.dpr).toPoint();
            EXPECT_EQ(faded.pixelColor(outside), background);
        }
    }
}

TEST(KeyViewPainters, BloomsAreRenderedOnceAndReused)
{
    BlurCache::clear();
    QImage img = canvas(300, 80);
    QPainter p(&img);
    for (int i = 0; i < 5; ++i)
        KeyViewPainters::paint(p, keyView("K", KeyboardLook::flat, true), QRectF(10 + 52 * i, 10, 44, 44));
    p.end();
    EXPECT_EQ(BlurCache::cachedCount(), 1);
}

// A legend's shadow blurs only the legend's coverage, in the shadow's colour: it matches filling
// the legend with that colour and blurring every channel, whatever colour the legend itself has.
TEST(KeyViewPainters, ShadowsMatchTheBlurredFilledShape)
{
    QImage legend(80, 60, QImage::Format_ARGB32_Premultiplied);
    legend.fill(Qt::transparent);
    {
        QPainter p(&legend);
        p.setRenderHint(QPainter::Antialiasing);
        QFont font;
        font.setPixelSize(28);
        p.setFont(font);
        p.setPen(QColor(200, 30, 90));
        p.drawText(legend.rect(), Qt::AlignCenter, QStringLiteral("Gy"));
    }
    struct Case {
        Color color;
        double radius;
    };
    const Case cases[] = {
        {Color::gray(0, 0.72), 1}, {Color(0.2, 0.6, 1, 0.5), 2.4}, {Color::gray(1, 0.76), 6}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.radius);
        QImage expected = legend;
        {
            QPainter p(&expected);
            p.setCompositionMode(QPainter::CompositionMode_SourceIn);
            p.fillRect(expected.rect(), c.color.toQColor());
        }
        BlurCache::blurImage(expected, c.radius);
        const QImage shadow = BlurCache::shadowOf(legend, c.radius, c.color);
        ASSERT_EQ(shadow.size(), expected.size());
        int worst = 0;
        for (int y = 0; y < shadow.height(); ++y) {
            for (int x = 0; x < shadow.width(); ++x) {
                const QRgb a = expected.pixel(x, y);
                const QRgb b = shadow.pixel(x, y);
                worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                  std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
            }
        }
        EXPECT_LE(worst, 1);
    }
}

namespace {

// How much of the way from `from` to `to` a colour lies (0 at `from`, 1 at `to`).
double share(const QColor &c, const QColor &from, const QColor &to)
{
    const double d[3] = {to.redF() - from.redF(), to.greenF() - from.greenF(),
                         to.blueF() - from.blueF()};
    const double e[3] = {c.redF() - from.redF(), c.greenF() - from.greenF(), c.blueF() - from.blueF()};
    const double dd = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
    return dd > 0 ? (d[0] * e[0] + d[1] * e[1] + d[2] * e[2]) / dd : 0;
}

// Where, coming from `start` along a row or a column, the face begins: the first pixel that
// differs from the background counts by how much of the way it is to the face a few pixels on.
double edge(const QImage &img, QPoint start, QPoint step, const QColor &background)
{
    for (QPoint at = start; img.rect().contains(at + 3 * step); at += step) {
        const QColor c = img.pixelColor(at);
        if (std::abs(c.red() - background.red()) + std::abs(c.green() - background.green())
                + std::abs(c.blue() - background.blue())
            < 6)
            continue;
        const double covered = std::clamp(share(c, background, img.pixelColor(at + 3 * step)), 0.0, 1.0);
        const int along = step.x() != 0 ? (at.x() - start.x()) * step.x() : (at.y() - start.y()) * step.y();
        return along + 1 - covered;
    }
    return -1;
}

} // namespace

// A key lighting moves between its two values along the progress it is given, drawn or copied
// from their pictures: on the flat look its face grows about its centre (and past its rest while
// a spring overshoots), on the raised look it sinks by the press depth, and its colour follows up
// to, never past, the lit colour.
TEST(KeyViewPainters, ALightingKeyGrowsSinksAndChangesColourAlongItsProgress)
{
    const QColor background(30, 30, 30);
    const QRectF frame(20, 20, 88, 88);
    struct Case {
        KeyboardLook look;
        double progress;
        double grown;  // how far the face's left edge moved out, in points
        double sunk;   // how far its top edge moved down
        double colour; // share of the way to the lit colour
    };
    // Scale 2: the flat face grows by 0.08 × 44 × 2 / 2 = 3.52 points a side, the raised face
    // sinks by 3 × 2 = 6 points.
    const Case moves[] = {
        {KeyboardLook::flat, 0, 0, 0, 0},
        {KeyboardLook::flat, 0.5, 1.76, 0, 0.5},
        {KeyboardLook::flat, 1, 3.52, 0, 1},
        {KeyboardLook::flat, 1.1, 3.87, 0, 1},
        {KeyboardLook::raised3D, 0, 0, 0, 0},
        {KeyboardLook::raised3D, 0.5, 0, 3, 0.5},
        {KeyboardLook::raised3D, 1, 0, 6, 1},
    };
    // Each move drawn, and copied from the pictures of the key's two values (as a keyboard
    // shows a key on its way).
    std::vector<std::pair<Case, bool>> cases;
    for (const Case &c : moves) {
        cases.push_back({c, false});
        cases.push_back({c, true});
    }
    for (const auto &[c, fromPictures] : cases) {
        SCOPED_TRACE(std::to_string(KeyboardLooks::rawValue(c.look)) + " at "
                     + std::to_string(c.progress) + (fromPictures ? " from pictures" : " drawn"));
        MacKeyView rest = keyView("K", c.look, false);
        rest.scale = 2;
        rest.keyUnit = 88;
        rest.colorMode = KeyboardColorMode::monotone;
        rest.keyHighlightMode = KeyHighlightMode::off;
        MacKeyView lit = rest;
        lit.isHighlighted = true;
        KeyboardLayers layers;
        const auto draw = [&](const MacKeyView &v, const MacKeyView *from, double progress) {
            QImage img = canvas(128, 128);
            QPainter p(&img);
            if (fromPictures && from) {
                KeyboardScene::Key key;
                key.placed.frame = frame;
                key.value = v;
                EXPECT_TRUE(layers.drawMovingKey(p, 0, key, *from, progress));
            } else {
                KeyViewPainters::paint(p, v, frame, from, progress);
            }
            return img;
        };
        const QImage atRest = draw(rest, nullptr, 1);
        const QImage moving = draw(lit, &rest, c.progress);
        const QPoint centre = frame.center().toPoint();
        const double restLeft = edge(atRest, QPoint(0, centre.y()), {1, 0}, background);
        const double restTop = edge(atRest, QPoint(centre.x(), 0), {0, 1}, background);
        EXPECT_NEAR(restLeft - edge(moving, QPoint(0, centre.y()), {1, 0}, background), c.grown,
                    0.35);
        // The top edge sinks with the face, and moves up as much as the sides move out.
        EXPECT_NEAR(edge(moving, QPoint(centre.x(), 0), {0, 1}, background) - restTop,
                    c.sunk - c.grown, 0.5);

        // The colour, with a highlight colour to move toward, read at the same place of the face
        // (its centre, which growth leaves where it is and sinking carries down).
        rest.keyHighlightMode = KeyHighlightMode::custom;
        lit.keyHighlightMode = KeyHighlightMode::custom;
        const int fullSink = c.look == KeyboardLook::raised3D ? 6 : 0;
        const QColor from = draw(rest, nullptr, 1).pixelColor(centre);
        const QColor to = draw(lit, nullptr, 1).pixelColor(centre + QPoint(0, fullSink));
        const QColor between
            = draw(lit, &rest, c.progress).pixelColor(centre + QPoint(0, int(c.sunk)));
        // A copy mixes the two faces as they lie over the keyboard, drawing mixes their colours
        // before laying the face down: where a face lets the keyboard through, the two part a
        // little half-way.
        EXPECT_NEAR(share(between, from, to), c.colour, fromPictures ? 0.12 : 0.03);
    }
}

// The layers' pictures stand in for drawing: a keyboard copied from them looks as one drawn key
// by key, on every look and at both pixel ratios, on the default dark keyboard, on a light
// coloured one in a metal frame (whose glass faces let the frame show through their added light)
// and on a see-through one (the overlay's opacity, under which every face's gloss adds light to
// the frame).
TEST(KeyViewPainters, KeyboardFromPicturesMatchesTheDrawnOne)
{
    MacKeyboardView dark;
    dark.form = KeyboardForm::iso;
    dark.highlightedKey = QStringLiteral("G");
    MacKeyboardView light = dark;
    light.colorMode = KeyboardColorMode::colored;
    light.keyboardTheme = KeyboardTheme::light;
    light.frameStyle = KeyboardFrameStyle::metal;
    MacKeyboardView faded = light;
    faded.baseOpacity = 0.85;
    for (const MacKeyboardView &base : {dark, light, faded}) {
        for (KeyboardLook look : KeyboardLooks::allCases) {
            for (const double dpr : {1.0, 2.0}) {
                SCOPED_TRACE(std::to_string(KeyboardLooks::rawValue(look)) + " @" + std::to_string(dpr)
                             + (base.keyboardTheme == KeyboardTheme::light ? " light" : " dark")
                             + " opacity " + std::to_string(base.baseOpacity));
                MacKeyboardView view = base;
                view.keyboardLook = look;
                const KeyboardScene scene = KeyboardScene::build(view);
                const auto render = [&](KeyboardLayers *layers) {
                    QImage img(int(std::ceil(scene.layout.size.width() * dpr)),
                               int(std::ceil(scene.layout.size.height() * dpr)),
                               QImage::Format_ARGB32_Premultiplied);
                    img.setDevicePixelRatio(dpr);
                    img.fill(Qt::transparent);
                    QPainter p(&img);
                    KeyboardPainter::paint(p, scene, {}, {}, layers);
                    return img;
                };
                KeyboardLayers layers;
                const QImage drawn = render(nullptr);
                const QImage copied = render(&layers);
                EXPECT_GT(layers.pictureCount(), scene.keys.size() / 2);
                // Legends are smoothed against a clear picture rather than the key, and symbol
                // legends are scaled pictures: their edge pixels may come out some levels apart.
                // A key out of place or in another colour differs by far more, and along whole
                // edges.
                int worst = 0;
                qint64 apart = 0;
                for (int y = 0; y < drawn.height(); ++y) {
                    const auto *a = reinterpret_cast<const QRgb *>(drawn.constScanLine(y));
                    const auto *b = reinterpret_cast<const QRgb *>(copied.constScanLine(y));
                    for (int x = 0; x < drawn.width(); ++x) {
                        const int d = std::max({std::abs(qRed(a[x]) - qRed(b[x])),
                                                std::abs(qGreen(a[x]) - qGreen(b[x])),
                                                std::abs(qBlue(a[x]) - qBlue(b[x])),
                                                std::abs(qAlpha(a[x]) - qAlpha(b[x]))});
                        worst = std::max(worst, d);
                        apart += d > 2;
                    }
                }
                // On the see-through raised looks the gloss can saturate a light frame; a picture
                // clamps that after the bevel and the legend drawn over it, drawing before them:
                // a few edge pixels come out further apart.
                EXPECT_LE(worst, base.baseOpacity < 1 ? 60 : 40);
                EXPECT_LE(apart, qint64(drawn.width()) * drawn.height() / 100);
            }
        }
    }
}

// A key lighting or going out is copied from pictures of its two values, each face moved to
// where the progress puts it and the two cross-faded: it looks as the key drawn between them,
// on every look, over an opaque and a see-through keyboard, at both pixel ratios, and while the
// spring overshoots.
TEST(KeyViewPainters, AMovingKeyFromPicturesMatchesTheDrawnOne)
{
    MacKeyboardView base;
    base.form = KeyboardForm::iso;
    base.colorMode = KeyboardColorMode::colored;
    MacKeyboardView faded = base;
    faded.baseOpacity = 0.85;
    for (const MacKeyboardView &keyboard : {base, faded}) {
        for (KeyboardLook look : KeyboardLooks::allCases) {
            MacKeyboardView view = keyboard;
            view.keyboardLook = look;
            const KeyboardScene rest = KeyboardScene::build(view);
            view.highlightedKey = QStringLiteral("G");
            const KeyboardScene lit = KeyboardScene::build(view);
            qsizetype g = 0;
            while (g < lit.keys.size() && lit.keys[g].placed.key.normalizedKey != "G")
                ++g;
            ASSERT_LT(g, lit.keys.size());
            const KeyboardScene::Key &key = lit.keys[g];
            const MacKeyView &litView = std::get<MacKeyView>(key.value);
            const MacKeyView &restView = std::get<MacKeyView>(rest.keys[g].value);
            const double reach = KeyViewPainters::overhang(litView.scale);
            const QRectF area = key.placed.frame.adjusted(-reach, -reach, reach, reach);
            for (const double dpr : {1.0, 2.0}) {
                KeyboardLayers layers;
                for (const bool lighting : {true, false}) {
                    for (const double progress : {0.3, 0.7, 1.12}) {
                        SCOPED_TRACE(std::to_string(KeyboardLooks::rawValue(look)) + " @"
                            + std::to_string(dpr) + " opacity " + std::to_string(keyboard.baseOpacity)
                            + (lighting ? " lighting at " : " going out at ")
                            + std::to_string(progress));
                        const MacKeyView &to = lighting ? litView : restView;
                        const MacKeyView &from = lighting ? restView : litView;
                        KeyboardScene::Key moving = key;
                        moving.value = to;
                        const auto render = [&](std::optional<double> drawnAt) {
                            QImage img(int(std::ceil(area.width() * dpr)),
                                int(std::ceil(area.height() * dpr)),
                                QImage::Format_ARGB32_Premultiplied);
                            img.setDevicePixelRatio(dpr);
                            // A light backdrop, which the faces' added light saturates.
                            img.fill(QColor(170, 175, 185));
                            QPainter p(&img);
                            p.setRenderHint(QPainter::Antialiasing);
                            p.setRenderHint(QPainter::SmoothPixmapTransform);
                            p.translate(-area.topLeft());
                            if (drawnAt)
                                KeyViewPainters::paint(p, to, key.placed.frame, &from, *drawnAt);
                            else
                                EXPECT_TRUE(layers.drawMovingKey(p, g, moving, from, progress));
                            return img;
                        };
                        // The mean difference of two pictures, and how many pixels differ by
                        // more than 40 levels.
                        const auto apart = [](const QImage &x, const QImage &y) {
                            qint64 total = 0, far = 0;
                            for (int row = 0; row < x.height(); ++row) {
                                const auto *a = reinterpret_cast<const QRgb *>(x.constScanLine(row));
                                const auto *b = reinterpret_cast<const QRgb *>(y.constScanLine(row));
                                for (int col = 0; col < x.width(); ++col) {
                                    const int d = std::max({std::abs(qRed(a[col]) - qRed(b[col])),
                                        std::abs(qGreen(a[col]) - qGreen(b[col])),
                                        std::abs(qBlue(a[col]) - qBlue(b[col]))});
                                    total += d;
                                    far += d > 40;
                                }
                            }
                            return std::make_pair(double(total) / (qint64(x.width()) * x.height()), far);
                        };
                        const QImage copied = render(std::nullopt);
                        const auto [mean, far] = apart(copied, render(progress));
                        // Edges land on whole pixels in the copy and are smoothed across two
                        // when drawn, and drawing lays the old face over the new one where a
                        // copy mixes the two: some pixels come out a few levels apart. A face
                        // out of place moves whole edges.
                        EXPECT_LE(far, qint64(copied.width()) * copied.height() / 50);
                        EXPECT_LE(mean, 5);
                    }
                }
            }
        }
    }
}
