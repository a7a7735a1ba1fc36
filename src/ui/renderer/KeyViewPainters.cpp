#include "ui/renderer/KeyViewPainters.h"

#include "model/renderer/FingerColors.h"
#include "model/renderer/KeyShape.h"
#include "model/renderer/MetalStyle.h"
#include "ui/kit/BlurCache.h"
#include "ui/kit/FontRoles.h"
#include "ui/kit/ShapeLayerPainter.h"
#include "ui/kit/SymbolIcons.h"
#include "ui/renderer/LegendPainter.h"

#include <QCache>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <functional>

namespace fingora::KeyViewPainters {

namespace {

Color faded(const Color &c, double opacity)
{
    return Color(c.red(), c.green(), c.blue(), c.alpha() * opacity);
}

// How far a key has come from an earlier value of it. Geometry follows the progress as it is (a
// spring overshoots its rest), colours and opacities stop at the two ends, and a part that only
// one of the two values draws fades in or out. Without an earlier value everything is the key's
// own, exactly.
struct Blend {
    bool active = false;
    double t = 1;

    double clamped() const { return std::clamp(t, 0.0, 1.0); }
    double num(double a, double b) const { return active ? std::lerp(a, b, t) : b; }
    double unit(double a, double b) const { return active ? std::lerp(a, b, clamped()) : b; }
    Color color(const Color &a, const Color &b) const { return active ? a.blended(b, clamped()) : b; }
    // The weight of a part only the new value draws, and of one only the old value draws.
    double in() const { return active ? clamped() : 1; }
    double out() const { return active ? 1 - clamped() : 0; }
};

Blend blendOf(const void *from, const void *to, double progress)
{
    return from && from != to ? Blend {true, progress} : Blend {};
}

// Runs `draw` at the painter's opacity times `weight`; nothing when the weight is 0.
template<class Draw> void weighted(QPainter &p, double weight, Draw &&draw)
{
    if (weight <= 0)
        return;
    if (weight >= 1) {
        draw();
        return;
    }
    p.save();
    p.setOpacity(p.opacity() * weight);
    draw();
    p.restore();
}

QString shapeKey(const QRectF &r, double radius)
{
    return QStringLiteral("rr:%1x%2:%3").arg(r.width(), 0, 'f', 2).arg(r.height(), 0, 'f', 2)
        .arg(radius, 0, 'f', 2);
}

// A blurred copy of a rounded rectangle (highlight blooms, shortcut glows).
void bloom(QPainter &p, const QRectF &r, double radius, double blur, const Color &color,
           double opacity)
{
    if (opacity <= 0 || color.alpha() <= 0)
        return;
    p.save();
    p.setOpacity(p.opacity() * std::min(opacity, 1.0));
    BlurCache::paint(p, KeyShapes::roundedRect(r, radius, true), shapeKey(r, radius), blur, color);
    p.restore();
}

struct BloomLook {
    std::optional<Color> color;
    double radius = 0;
    double opacity = 1;
};

// A bloom one or both values have. An unchanged bloom changes only its strength; two different
// ones cross-fade, so every frame reuses the two blurred pictures.
void bloomBetween(QPainter &p, const Blend &b, const QRectF &from, const QRectF &to, double r,
                  const BloomLook &a, const BloomLook &z)
{
    if (a.color && z.color && *a.color == *z.color && a.radius == z.radius) {
        bloom(p, to, r, z.radius, *z.color, b.unit(a.opacity, z.opacity));
        return;
    }
    if (a.color)
        bloom(p, from, r, a.radius, *a.color, a.opacity * b.out());
    if (z.color)
        bloom(p, to, r, z.radius, *z.color, z.opacity * b.in());
}

// A key face between two values: its layers interpolated when both are built alike, else the
// old face fading out over the new one fading in.
void faceBetween(QPainter &p, const Blend &b, const KeyShape &shape, const QRectF &face,
                 const QList<ShapeLayer> &from, const QList<ShapeLayer> &to)
{
    if (!b.active || from == to) {
        ShapeLayerPainter::paint(p, shape, face, to);
        return;
    }
    if (const auto mixed = ShapeLayer::interpolated(from, to, b.clamped())) {
        ShapeLayerPainter::paint(p, shape, face, *mixed);
        return;
    }
    weighted(p, b.out(), [&] { ShapeLayerPainter::paint(p, shape, face, from); });
    weighted(p, b.in(), [&] { ShapeLayerPainter::paint(p, shape, face, to); });
}

void strokeCentred(QPainter &p, const QPainterPath &path, const Color &color, double width)
{
    QPen pen(color.toQColor(), width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    pen.setMiterLimit(10);
    p.strokePath(path, pen);
}

// Applies an opacity and a scale about the centre of `frame` for the rest of the scope.
struct Placement {
    QPainter &p;
    Placement(QPainter &painter, const QRectF &frame, double opacity, double scale)
        : p(painter)
    {
        p.save();
        p.setOpacity(p.opacity() * std::clamp(opacity, 0.0, 1.0));
        if (scale != 1) {
            p.translate(frame.center());
            p.scale(scale, scale);
            p.translate(-frame.center());
        }
    }
    ~Placement() { p.restore(); }
};

struct TextShadow {
    Color color;
    double radius;
    QPointF offset;
};

// Draws `draw` with soft shadows of its own shape under it (legend halos and the contrast
// shadow of labels-only display).
void withShadows(QPainter &p, const QRectF &area, const QList<TextShadow> &shadows,
                 const std::function<void(QPainter &)> &draw)
{
    if (shadows.isEmpty()) {
        draw(p);
        return;
    }
    const double dpr = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    const double margin = 8;
    const QRectF box = area.adjusted(-margin, -margin, margin, margin);
    QImage layer(QSize(int(std::ceil(box.width() * dpr)), int(std::ceil(box.height() * dpr))),
                 QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        QPainter lp(&layer);
        lp.setRenderHints(p.renderHints());
        lp.scale(dpr, dpr);
        lp.translate(-box.topLeft());
        draw(lp);
    }
    layer.setDevicePixelRatio(dpr);
    // Shadows of one colour and radius (the glass halo's four) share one blurred picture, drawn
    // at each of their offsets in their order.
    QImage shadow;
    const TextShadow *made = nullptr;
    for (const TextShadow &s : shadows) {
        if (s.color.alpha() <= 0)
            continue;
        if (!made || made->color != s.color || made->radius != s.radius) {
            shadow = BlurCache::shadowOf(layer, s.radius * dpr, s.color);
            made = &s;
        }
        p.drawImage(box.topLeft() + s.offset, shadow);
    }
    p.drawImage(box.topLeft(), layer);
}

QList<TextShadow> glassHalo(const MacKeyView &v)
{
    if (!v.hasGlassLabelShadow())
        return {};
    const Color c = Color::gray(0, v.glassLabelShadowOpacity());
    const double r = v.glassLabelShadowRadius();
    const double d = v.glassLabelShadowOffset();
    return {{c, r, {d, 0}}, {c, r, {-d, 0}}, {c, r, {0, d}}, {c, r, {0, -d}}};
}

TextShadow contrastShadow(bool light, double scale)
{
    return {light ? Color::gray(1, 0.95 * 0.8) : Color::gray(0, 0.9 * 0.8), scale, {}};
}

// ---- regular key legend -------------------------------------------------------------------

void shortcutLegend(QPainter &p, const MacKeyView &v, const QRectF &face, const Color &tc)
{
    const double s = v.scale;
    const QRectF inner = face.adjusted(3 * s, 2 * s, -3 * s, -2 * s);
    const TextStyle top{8 * s, FontWeight::medium, FontDesign::standard};
    const TextStyle hk = v.hotkeyLabelStyle();
    const double h1 = QFontMetricsF(FontRoles::font(top)).height();
    // Two lines or an ellipsis rather than a size nobody reads.
    const LegendPainter::TextFit name
        = LegendPainter::fit(*v.hotkeyLabel, QSizeF(inner.width(), inner.height() - h1 - s), hk, 2,
            MacKeyView::smallestLegendSize * s, MacKeyView::smallestWordSize * s);
    const double h2 = name.height();
    const double y = inner.center().y() - (h1 + s + h2) / 2;
    LegendPainter::text(p, v.keyDef.label, QRectF(inner.left(), y, inner.width(), h1), top,
                        faded(tc, 0.6));
    LegendPainter::fittedText(p, name, QRectF(inner.left(), y + h1 + s, inner.width(), h2), hk, tc);
}

void toolLegend(QPainter &p, const MacKeyView &v, const QRectF &face, const Color &tc)
{
    const double s = v.scale;
    const QRectF inner = face.adjusted(3 * s, 2 * s, -3 * s, -2 * s);
    const ToolFocusHotkey &hint = *v.toolHotkeyHint;
    const TextStyle small{7.5 * s, FontWeight::bold, FontDesign::standard};
    const TextStyle name{8.2 * s, FontWeight::semibold, FontDesign::standard};
    const double rowH = std::max(9 * s, QFontMetricsF(FontRoles::font(small)).height());
    const double nameH = QFontMetricsF(FontRoles::font(name)).height() * 2;
    const double y = inner.center().y() - (rowH + 2 * s + nameH) / 2;
    const double labelW = LegendPainter::textSize(v.keyDef.label, small).width();
    const double rowW = 9 * s + 4 * s + labelW;
    const double x = inner.center().x() - rowW / 2;
    const Color rowColor = faded(tc, 0.85);
    LegendPainter::symbol(p, MacKeyView::toolSymbolName(hint), QPointF(x + 4.5 * s, y + rowH / 2),
                          9 * s, rowColor);
    LegendPainter::text(p, v.keyDef.label, QRectF(x + 13 * s, y, labelW + 1, rowH), small,
                        faded(rowColor, 0.7));
    LegendPainter::text(p, hint.label, QRectF(inner.left(), y + rowH + 2 * s, inner.width(), nameH),
                        name, tc, 2, 0.45);
}

void emojiLegend(QPainter &p, const MacKeyView &v, const QRectF &face, const Color &tc)
{
    const double s = v.scale;
    const double f = 0.4 * v.keyUnit;
    const QString label = v.hotkeyLabel.value_or(QStringLiteral("Emoji"));
    const TextStyle ls{11 * s, FontWeight::semibold, FontDesign::standard};
    const double labelW = std::min(LegendPainter::textSize(label, ls).width(),
                                   face.width() - 8 * s - 2.16 * f - 6 * s);
    const double total = 2.16 * f + 6 * s + labelW;
    const double x = face.center().x() - total / 2;
    const QRectF fan(x, face.center().y() - 0.59 * f, 2.16 * f, 1.18 * f);
    static const char *const emoji[] = {"😀", "🥳", "❤️"};
    const double angles[] = {-15, 0, 15};
    for (int i : {0, 2, 1}) { // the middle one on top
        const double size = i == 1 ? 1.18 * f : f;
        p.save();
        const QPointF c = fan.center() + QPointF((i - 1) * 0.58 * f, i == 1 ? -2 * s : 0);
        p.translate(c);
        p.rotate(angles[i]);
        const QRectF box(-size, -size, 2 * size, 2 * size);
        QFont font = FontRoles::font(FontRoles::Role::emoji, size);
        withShadows(p, box, {{Color::gray(0, 0.3), 1.2 * s, {0, 0.6 * s}}}, [&](QPainter &q) {
            q.setFont(font);
            q.setPen(Qt::black);
            q.drawText(box, Qt::AlignCenter, QString::fromUtf8(emoji[i]));
        });
        p.restore();
    }
    LegendPainter::text(p, label, QRectF(fan.right() + 6 * s, face.top(), labelW, face.height()),
                        ls, tc, 1, 0.5);
}

void spotlightLegend(QPainter &p, const MacKeyView &v, const QRectF &face, const Color &tc)
{
    const double s = v.scale;
    const TextStyle caption{7.5 * s, FontWeight::medium, FontDesign::standard};
    const TextStyle title{11 * s, FontWeight::semibold, FontDesign::standard};
    const QString captionText = QStringLiteral("⌘ Space");
    const QString titleText = QStringLiteral("Spotlight");
    const double textW = std::max(LegendPainter::textSize(captionText, caption).width(),
                                  LegendPainter::textSize(titleText, title).width());
    const double capH = QFontMetricsF(FontRoles::font(caption)).height();
    const double titH = QFontMetricsF(FontRoles::font(title)).height();
    const double contentW = 12 * s + 7 * s + textW;
    const double contentH = std::max(12 * s, capH + titH);
    QRectF badge(0, 0, contentW + 20 * s, contentH + 8 * s);
    badge.moveCenter(face.center());
    const QPainterPath capsule = KeyShapes::capsule(badge);
    BlurCache::paint(p, capsule, shapeKey(badge, badge.height() / 2), 1.5 * s,
                     Color::gray(0, 0.18), {0, s});
    const bool lightBadge = !v.appSkin && v.isLightTheme();
    p.fillPath(capsule, Color::gray(1, lightBadge ? 0.38 : 0.12).toQColor());
    strokeCentred(p, capsule, faded(tc, 0.28), 0.8 * s);
    const double x = badge.left() + 10 * s;
    LegendPainter::symbol(p, QStringLiteral("magnifyingglass"), QPointF(x + 6 * s, badge.center().y()),
                          12 * s, tc);
    const double ty = badge.center().y() - (capH + titH) / 2;
    p.save();
    p.setFont(FontRoles::font(caption));
    p.setPen(faded(tc, 0.65).toQColor());
    p.drawText(QRectF(x + 19 * s, ty, textW + 1, capH), Qt::AlignLeft | Qt::AlignVCenter, captionText);
    p.restore();
    LegendPainter::text(p, titleText, QRectF(x + 19 * s, ty + capH, textW + 1, titH), title, tc, 1, 0.6);
}

void keyLabel(QPainter &p, const MacKeyView &v, const QRectF &face, const Color &tc)
{
    using LK = MacKeyView::LegendKind;
    switch (v.legendKind()) {
    case LK::none:
        return;
    case LK::tool:
        toolLegend(p, v, face, tc);
        return;
    case LK::emoji:
        emojiLegend(p, v, face, tc);
        return;
    case LK::spotlight:
        spotlightLegend(p, v, face, tc);
        return;
    case LK::shortcut:
        shortcutLegend(p, v, face, tc);
        return;
    case LK::custom:
        LegendPainter::customLegend(p, *v.customLegend(), face, v.customLegendAutoColor(),
                                    v.customLegendBaseSize());
        return;
    case LK::standard:
        LegendPainter::text(p, v.keyDef.label, face, v.standardLabelStyle(), tc, 1, 0.5);
        return;
    }
}

// Whether two values of a key draw the same legend, but for its colour.
bool sameLegend(const MacKeyView &a, const MacKeyView &b)
{
    using LK = MacKeyView::LegendKind;
    const LK kind = b.legendKind();
    if (a.legendKind() != kind || a.keyDef.label != b.keyDef.label
        || a.hasGlassLabelShadow() != b.hasGlassLabelShadow()
        || (b.hasGlassLabelShadow()
            && (a.glassLabelShadowOpacity() != b.glassLabelShadowOpacity()
                || a.glassLabelShadowRadius() != b.glassLabelShadowRadius()
                || a.glassLabelShadowOffset() != b.glassLabelShadowOffset()))) {
        return false;
    }
    switch (kind) {
    case LK::none:
        return true;
    case LK::tool:
        return a.toolHotkeyHint == b.toolHotkeyHint;
    case LK::emoji:
        return a.hotkeyLabel == b.hotkeyLabel;
    case LK::spotlight:
        return a.appSkin.has_value() == b.appSkin.has_value() && a.isLightTheme() == b.isLightTheme();
    case LK::shortcut:
        return a.hotkeyLabel == b.hotkeyLabel && a.hotkeyLabelStyle() == b.hotkeyLabelStyle();
    case LK::custom:
        return a.customLegend() == b.customLegend()
            && a.customLegendAutoColor() == b.customLegendAutoColor();
    case LK::standard:
        return a.standardLabelStyle() == b.standardLabelStyle();
    }
    return false;
}

// The legend between two values: once in the colour in between when only its colour changes,
// else the old legend fading out as the new one fades in.
void legendBetween(QPainter &p, const Blend &b, const MacKeyView &from, const MacKeyView &to,
                   const QRectF &face, const QList<TextShadow> &extraShadows = {})
{
    const Color tc = b.color(from.textColor(), to.textColor());
    const auto one = [&](const MacKeyView &v, double weight) {
        QList<TextShadow> shadows = glassHalo(v);
        shadows.append(extraShadows);
        weighted(p, weight, [&] {
            withShadows(p, face, shadows, [&](QPainter &q) { keyLabel(q, v, face, tc); });
        });
    };
    if (!b.active || sameLegend(from, to)) {
        one(to, 1);
        return;
    }
    one(from, b.out());
    one(to, b.in());
}

// ---- regular key body ---------------------------------------------------------------------

void homeBump(QPainter &p, const MacKeyView &v, const QRectF &face)
{
    const double s = v.scale;
    if (v.homeBumpIsHeart()) {
        const QPointF c(face.center().x(), face.bottom() - 4.5 * s - 3.25 * s);
        LegendPainter::symbol(p, QStringLiteral("heart.fill"), c, 6.5 * s,
                              faded(FingerColors::cutePinkHighlight(), 0.9));
        return;
    }
    const QRectF knob(face.center().x() - 8 * s, face.bottom() - 6 * s - 3 * s, 16 * s, 3 * s);
    const QPainterPath capsule = KeyShapes::capsule(knob);
    BlurCache::paint(p, capsule, shapeKey(knob, 1.5 * s), 0.8 * s, Color::gray(0, 0.55), {0, s});
    const auto knobs = KeyboardThemes::homeKnobColors(v.keyboardTheme);
    p.fillPath(capsule, LinearGradient::evenly(UnitPoint::top, UnitPoint::bottom,
                                               {knobs[0], knobs[1]}).toQGradient(knob));
    strokeCentred(p, capsule, Color::gray(0, 0.18), 0.5 * s);
}

// A part of the face only some values draw (outlines, skin marks, the home bump). When both
// values draw it alike it stays; otherwise the old one fades out and the new one in. `draw`
// is told whether to draw the new value's part.
template<class Draw>
void partBetween(QPainter &p, const Blend &b, bool inFrom, bool inTo, bool alike, Draw &&draw)
{
    if (inFrom && inTo && alike) {
        draw(true);
        return;
    }
    if (inFrom)
        weighted(p, b.out(), [&] { draw(false); });
    if (inTo)
        weighted(p, b.in(), [&] { draw(true); });
}

void skinIcon(QPainter &p, const MacKeyView &v, const QRectF &face)
{
    const double s = v.scale;
    const QImage &icon = *v.appSkin->icon;
    const double ih = 0.78 * v.keyUnit;
    const double iw = icon.height() > 0 ? ih * icon.width() / icon.height() : ih;
    QRectF box(face.left(), face.bottom() - ih, iw, ih);
    box.translate(-0.36 * ih, 0.18 * ih);
    p.save();
    p.translate(box.center());
    p.rotate(-14);
    const QRectF local(-iw / 2, -ih / 2, iw, ih);
    withShadows(p, local, {{Color::gray(0, 0.38), 2.4 * s / 2, {0, 1.2 * s}}},
                [&](QPainter &q) { q.drawImage(local, icon); });
    p.restore();
}

// `f` is the value the key comes from (the key itself when it does not move).
void regularKey(QPainter &p, const MacKeyView &f, const MacKeyView &v, const QRectF &frame,
                const Blend &b, KeyLayer layer = KeyLayer::whole)
{
    const double s = v.scale;
    const double r = v.cornerRadius();
    const KeyAppearance a = v.appearance();
    const Color fromColor = f.currentBackgroundColor();
    const Color toColor = v.currentBackgroundColor();
    const Color current = b.color(fromColor, toColor);
    const bool glass = v.keyboardLook == KeyboardLook::glass;
    Placement place(p, frame, b.unit(f.effectiveOpacity(), v.effectiveOpacity()),
                    b.num(f.scaleEffect(), v.scaleEffect()));

    if (a.isRaised() && layer != KeyLayer::face) {
        const QRectF wall = frame.translated(0, a.wallDepth(s));
        p.fillPath(KeyShapes::roundedRect(wall, r, true),
                   a.sideWallStyle(current).toQGradient(wall));
    }
    if (layer == KeyLayer::wall)
        return;
    const QRectF face = frame.adjusted(v.faceSideInset(), 0, -v.faceSideInset(), -v.faceBottomInset())
                            .translated(0, b.num(f.pressDepth(), v.pressDepth()));
    bloomBetween(p, b, face, face, r,
                 {f.highlightBloomColor(), f.highlightBloomRadius(), f.highlightBloomOpacity()},
                 {v.highlightBloomColor(), v.highlightBloomRadius(), v.highlightBloomOpacity()});
    bloomBetween(p, b, face, face, r, {f.shortcutBloomColor(), f.shortcutBloomRadius(), 1},
                 {v.shortcutBloomColor(), v.shortcutBloomRadius(), 1});
    faceBetween(p, b, RoundedKeyShape{r, glass}, face,
                b.active ? f.appearance().keyFace(fromColor, f.keyWidth(), f.isHighlighted, s)
                         : QList<ShapeLayer>(),
                a.keyFace(toColor, v.keyWidth(), v.isHighlighted, s));
    partBetween(p, b, f.showsMonotoneRingOutline(), v.showsMonotoneRingOutline(),
                f.monotoneRingOutlineColor() == v.monotoneRingOutlineColor(), [&](bool now) {
        strokeCentred(p, KeyShapes::roundedRect(face, 6 * s, true),
                      (now ? v : f).monotoneRingOutlineColor(), s);
    });
    partBetween(p, b, f.showsCustomBorder(), v.showsCustomBorder(),
                f.customScheme == v.customScheme, [&](bool now) {
        strokeCentred(p, KeyShapes::roundedRect(face, 6 * s, true),
                      (now ? v : f).customScheme->borderColor, s);
    });
    partBetween(p, b, f.showsSkinShortcutMark(), v.showsSkinShortcutMark(),
                f.appSkin == v.appSkin && f.isActiveModifierKey() == v.isActiveModifierKey(),
                [&](bool now) {
        const MacKeyView &k = now ? v : f;
        const QPainterPath rr = KeyShapes::roundedRect(face, r, true);
        p.fillPath(rr, faded(k.appSkin->accent, k.isActiveModifierKey() ? 0.26 : 0.14).toQColor());
        strokeCentred(p, rr, faded(k.appSkin->accent, 0.95), 1.2 * s);
    });
    partBetween(p, b, f.showsSkinToolMark(), v.showsSkinToolMark(), f.appSkin == v.appSkin,
                [&](bool now) {
        const MacKeyView &k = now ? v : f;
        const QPainterPath rr = KeyShapes::roundedRect(face, r, true);
        p.fillPath(rr, faded(k.appSkin->accent, 0.22).toQColor());
        strokeCentred(p, rr, k.appSkin->accent, 1.6 * s);
    });
    partBetween(p, b, f.showsSkinIcon(), v.showsSkinIcon(), f.appSkin == v.appSkin,
                [&](bool now) { skinIcon(p, now ? v : f, face); });
    partBetween(p, b, f.showsSpaceHeart(), v.showsSpaceHeart(), true, [&](bool) {
        LegendPainter::symbol(p, QStringLiteral("heart.fill"), face.center(), 0.42 * v.keyUnit,
                              faded(FingerColors::cutePinkHighlight(), 0.32));
    });
    partBetween(p, b, f.showsHomeBump(), v.showsHomeBump(),
                f.homeBumpIsHeart() == v.homeBumpIsHeart() && f.keyboardTheme == v.keyboardTheme,
                [&](bool now) { homeBump(p, now ? v : f, face); });
    legendBetween(p, b, f, v, face);
}

// ---- arrows -------------------------------------------------------------------------------

// Each arrow lights on its own; between two values of the key, an arrow whose lit state changed
// moves along the progress and the others stand still.
void clusterArrow(QPainter &p, const MacKeyView &f, const MacKeyView &v,
                  const MacKeyView::Arrow &arrow, const QRectF &cell, const Blend &b)
{
    const double s = v.scale;
    const bool wasLit = f.isArrowLit(arrow.name);
    const bool lit = v.isArrowLit(arrow.name);
    const KeyAppearance a = v.appearance();
    const KeyDef k = MacKeyView::arrowKeyDef(arrow.name);
    const double r = v.clusterArrowRadius();
    const Color fromColor = f.arrowColor(arrow.name);
    const Color toColor = v.arrowColor(arrow.name);
    const Color color = b.color(fromColor, toColor);
    const QRectF face = cell.adjusted(v.clusterArrowSideInset(), 0, -v.clusterArrowSideInset(),
                                      -v.clusterArrowBottomInset())
                            .translated(0, b.num(f.clusterArrowPressDepth(wasLit),
                                                 v.clusterArrowPressDepth(lit)));
    const double height = cell.height();
    const double growth = b.num(f.clusterArrowScaleEffect(wasLit), v.clusterArrowScaleEffect(lit));

    auto legend = [&](QPainter &q, bool highlighted) {
        if (v.hideLabels && !v.labelsOnly)
            return;
        std::optional<KeyLegend> custom;
        if (v.colorMode == KeyboardColorMode::custom && !v.appSkin && v.customScheme)
            custom = v.customScheme->legend(k);
        if (custom) {
            const Color base = v.labelsOnly ? v.arrowRestingColor(arrow.name) : color;
            LegendPainter::customLegend(q, *custom, face,
                                        base.isLightTone() ? Color::gray(0.16) : Color::gray(1),
                                        std::min(11 * s, 0.62 * height));
        } else {
            const Color glyph = highlighted
                ? b.color(f.arrowGlyphColor(arrow.name, wasLit), v.arrowGlyphColor(arrow.name, lit))
                : v.arrowGlyphColor(arrow.name, false);
            LegendPainter::text(q, arrow.glyph, face, {11 * s, FontWeight::medium, FontDesign::standard},
                                glyph);
        }
    };

    if (v.labelsOnly) {
        Placement place(p, cell, b.unit(f.clusterArrowLabelsOnlyOpacity(arrow.name),
                                        v.clusterArrowLabelsOnlyOpacity(arrow.name)),
                        growth);
        withShadows(p, face, {contrastShadow(v.isLightTheme(), s)},
                    [&](QPainter &q) { legend(q, false); });
        return;
    }
    Placement place(p, cell, b.unit(f.clusterArrowOpacity(wasLit), v.clusterArrowOpacity(lit)),
                    growth);
    if (a.isRaised()) {
        const QRectF wall = cell.translated(s, a.wallDepth(s));
        p.fillPath(KeyShapes::roundedRect(wall, r, true), a.sideWallStyle(color).toQGradient(wall));
    }
    bloomBetween(p, b, face, face, r,
                 {f.arrowBloomColor(arrow.name), 6 * s * f.highlightStrength, 0.6 * f.highlightStrength},
                 {v.arrowBloomColor(arrow.name), 6 * s * v.highlightStrength, 0.6 * v.highlightStrength});
    faceBetween(p, b, RoundedKeyShape{r, v.keyboardLook == KeyboardLook::glass}, face,
                b.active ? f.appearance().keyFace(fromColor, cell.width(), wasLit, s)
                         : QList<ShapeLayer>(),
                a.keyFace(toColor, cell.width(), lit, s));
    const auto bordered = [&](const MacKeyView &key, bool isLit) {
        return !key.appSkin && key.colorMode == KeyboardColorMode::custom && key.customScheme
            && key.customScheme->borderEnabled && !isLit;
    };
    partBetween(p, b, bordered(f, wasLit), bordered(v, lit), f.customScheme == v.customScheme,
                [&](bool now) {
                    strokeCentred(p, KeyShapes::roundedRect(face, 4 * s, true),
                                  (now ? v : f).customScheme->borderColor, s);
                });
    legend(p, true);
}

void arrowCluster(QPainter &p, const MacKeyView &f, const MacKeyView &v, const QRectF &frame,
                  const Blend &b)
{
    const double g = v.arrowGap();
    const double a = v.clusterArrowWidth();
    const double h = v.clusterArrowHeight();
    const double x0 = frame.center().x() - (3 * a + 2 * g) / 2;
    const double y0 = frame.center().y() - (2 * h + g) / 2;
    clusterArrow(p, f, v, MacKeyView::upArrow(), QRectF(x0 + a + g, y0, a, h), b);
    clusterArrow(p, f, v, MacKeyView::leftArrow(), QRectF(x0, y0 + h + g, a, h), b);
    clusterArrow(p, f, v, MacKeyView::downArrow(), QRectF(x0 + a + g, y0 + h + g, a, h), b);
    clusterArrow(p, f, v, MacKeyView::rightArrow(), QRectF(x0 + 2 * (a + g), y0 + h + g, a, h), b);
}

void pairArrow(QPainter &p, const MacKeyView &f, const MacKeyView &v,
               const MacKeyView::Arrow &arrow, QRectF box, const Blend &b)
{
    const double s = v.scale;
    const bool wasLit = f.isArrowLit(arrow.name);
    const bool lit = v.isArrowLit(arrow.name);
    const bool raised = KeyboardLooks::isRaised3D(v.keyboardLook);
    const bool flat = v.keyboardLook == KeyboardLook::flat;
    const Color c = b.color(f.arrowColor(arrow.name), v.arrowColor(arrow.name));
    const double q = v.pairArrowRadius();
    const double lift = b.unit(wasLit ? 1 : 0, lit ? 1 : 0);
    Placement place(p, box, 1, b.num(wasLit && flat ? 1.08 : 1, lit && flat ? 1.08 : 1));
    if (raised) {
        box = box.adjusted(1.5 * s, 1.5 * s, -1.5 * s, -1.5 * s);
        const QPointF rest(1.2 * s, 3.5 * s);
        const QPointF down(0.7 * s, 1.5 * s);
        const QPointF shift = lift <= 0 ? rest : lift >= 1 ? down : rest + (down - rest) * lift;
        const QRectF wall = box.translated(shift);
        p.fillPath(KeyShapes::roundedRect(wall, q, true),
                   LinearGradient::evenly(UnitPoint::topTrailing, UnitPoint::bottomLeading,
                                          {c.dim(0.22), c.dim(0.4), c.dim(0.56)})
                       .toQGradient(wall));
    }
    const QRectF face
        = box.translated(0, raised ? b.num(wasLit ? 2 * s : 0, lit ? 2 * s : 0) : 0);
    const QPainterPath rr = KeyShapes::roundedRect(face, q, true);
    if (raised) {
        const auto top = [&](bool pressed) { return MetalStyle::topFace(c, pressed, 1.0); };
        const auto bevel = [&](bool pressed) { return MetalStyle::bevel(c, pressed); };
        const QRectF in = face.adjusted(0.35 * s, 0.35 * s, -0.35 * s, -0.35 * s);
        const auto draw = [&](bool pressed) {
            p.fillPath(rr, top(pressed).toQGradient(face));
            QPen pen(QBrush(bevel(pressed).toQGradient(face)), 0.7 * s);
            p.strokePath(KeyShapes::roundedRect(in, std::max(q - 0.35 * s, 0.0), true), pen);
        };
        if (wasLit == lit) {
            draw(lit);
        } else {
            weighted(p, 1 - lift, [&] { draw(false); });
            weighted(p, lift, [&] { draw(true); });
        }
    } else {
        p.fillPath(rr, c.toQColor());
    }
    LegendPainter::text(p, arrow.glyph, face, {12 * s, FontWeight::medium, FontDesign::standard},
                        b.color(wasLit ? f.arrowColor(arrow.name).readableText() : f.textColor(),
                                lit ? v.arrowColor(arrow.name).readableText() : v.textColor()));
}

void arrowPair(QPainter &p, const MacKeyView &f, const MacKeyView &v, const QRectF &frame,
               const Blend &b)
{
    const double s = v.scale;
    const double h = 0.48 * v.keyUnit;
    const double top = frame.center().y() - (2 * h + 3 * s) / 2;
    pairArrow(p, f, v, MacKeyView::upArrow(), QRectF(frame.left(), top, frame.width(), h), b);
    pairArrow(p, f, v, MacKeyView::downArrow(),
              QRectF(frame.left(), top + h + 3 * s, frame.width(), h), b);
}

void labelsOnlyKey(QPainter &p, const MacKeyView &f, const MacKeyView &v, const QRectF &frame,
                   const Blend &b)
{
    const QRectF face = frame.adjusted(v.faceSideInset(), 0, -v.faceSideInset(), -v.faceBottomInset())
                            .translated(0, b.num(f.pressDepth(), v.pressDepth()));
    Placement place(p, frame,
                    b.unit(f.baseOpacity * f.labelsOnlyOpacity(), v.baseOpacity * v.labelsOnlyOpacity()),
                    b.num(f.scaleEffect(), v.scaleEffect()));
    legendBetween(p, b, f, v, face, {contrastShadow(v.isLightTheme(), v.scale)});
}

// ---- function and Enter keys --------------------------------------------------------------

// `text`: the colour of the icon or the label, `hotkey`: of the shortcut name.
void functionLabel(QPainter &p, const FunctionKeyView &v, const QRectF &face, const Color &text,
                   const Color &hotkey)
{
    const double s = v.scale;
    const QRectF box = face.adjusted(2 * s, 0, -2 * s, 0);
    switch (v.labelKind()) {
    case FunctionKeyView::LabelKind::hotkey:
        LegendPainter::text(p, *v.hotkeyLabel, box, v.hotkeyLabelStyle(), hotkey, 1, 0.5);
        return;
    case FunctionKeyView::LabelKind::custom:
        LegendPainter::customLegend(p, *v.customLegend(), box, v.customLegendAutoColor(),
                                    v.customLegendBaseSize());
        return;
    case FunctionKeyView::LabelKind::icon:
        LegendPainter::symbol(p, *v.keyDef.icon, box.center(), v.iconStyle().size, text);
        return;
    case FunctionKeyView::LabelKind::text:
        LegendPainter::text(p, v.keyDef.label, box, v.labelStyle(), text, 1, 0.5);
        return;
    }
}

bool sameLabel(const FunctionKeyView &a, const FunctionKeyView &b)
{
    const auto kind = b.labelKind();
    if (a.labelKind() != kind)
        return false;
    switch (kind) {
    case FunctionKeyView::LabelKind::hotkey:
        return a.hotkeyLabel == b.hotkeyLabel;
    case FunctionKeyView::LabelKind::custom:
        return a.customLegend() == b.customLegend()
            && a.customLegendAutoColor() == b.customLegendAutoColor();
    case FunctionKeyView::LabelKind::icon:
    case FunctionKeyView::LabelKind::text:
        return true;
    }
    return false;
}

void functionLabelBetween(QPainter &p, const Blend &b, const FunctionKeyView &f,
                          const FunctionKeyView &v, const QRectF &face,
                          const QList<TextShadow> &shadows)
{
    const Color text = b.color(f.textColor(), v.textColor());
    const Color hotkey = b.color(f.hotkeyLabelColor(), v.hotkeyLabelColor());
    const auto one = [&](const FunctionKeyView &k, double weight) {
        weighted(p, weight, [&] {
            withShadows(p, face, shadows,
                        [&](QPainter &q) { functionLabel(q, k, face, text, hotkey); });
        });
    };
    if (!b.active || sameLabel(f, v)) {
        one(v, 1);
        return;
    }
    one(f, b.out());
    one(v, b.in());
}

void functionKey(QPainter &p, const FunctionKeyView &f, const FunctionKeyView &v,
                 const QRectF &frame, const Blend &b)
{
    const double s = v.scale;
    const QRectF face = frame.adjusted(v.faceSideInset(), 0, -v.faceSideInset(), -v.faceBottomInset())
                            .translated(0, b.num(f.pressOffset(), v.pressOffset()));
    const double growth = b.num(f.scaleEffect(), v.scaleEffect());
    if (v.labelsOnly) {
        Placement place(p, frame, b.unit(f.labelsOnlyOpacity(), v.labelsOnlyOpacity()), growth);
        functionLabelBetween(p, b, f, v, face, {contrastShadow(v.isLightTheme(), s)});
        return;
    }
    const double r = v.cornerRadius();
    const KeyAppearance a = v.appearance();
    Placement place(p, frame, b.unit(f.effectiveOpacity(), v.effectiveOpacity()), growth);
    if (v.isRaised()) {
        const QRectF wall = frame.translated(0, b.num(f.wallOffset(), v.wallOffset()));
        p.fillPath(KeyShapes::roundedRect(wall, r, true),
                   a.sideWallStyle(b.color(f.keyColor(), v.keyColor())).toQGradient(wall));
    }
    bloomBetween(p, b, face, face, r,
                 {f.highlightGlowColor(), f.highlightGlowRadius(), f.highlightGlowOpacity()},
                 {v.highlightGlowColor(), v.highlightGlowRadius(), v.highlightGlowOpacity()});
    bloomBetween(p, b, face, face, r, {f.shortcutGlowColor(), f.shortcutGlowRadius(), 1},
                 {v.shortcutGlowColor(), v.shortcutGlowRadius(), 1});
    faceBetween(p, b, RoundedKeyShape{r, v.keyboardLook == KeyboardLook::glass}, face,
                b.active ? f.appearance().keyFace(f.faceColor(), f.keyWidth(), f.isHighlighted, s)
                         : QList<ShapeLayer>(),
                a.keyFace(v.faceColor(), v.keyWidth(), v.isHighlighted, s));
    partBetween(p, b, f.showsCustomBorder(), v.showsCustomBorder(), f.customScheme == v.customScheme,
                [&](bool now) {
                    strokeCentred(p, KeyShapes::roundedRect(face, r, true),
                                  (now ? v : f).customScheme->borderColor, s);
                });
    partBetween(p, b, f.showsSkinShortcutMark(), v.showsSkinShortcutMark(), f.appSkin == v.appSkin,
                [&](bool now) {
                    const FunctionKeyView &k = now ? v : f;
                    const QPainterPath rr = KeyShapes::roundedRect(face, r, true);
                    p.fillPath(rr, faded(k.appSkin->accent, 0.14).toQColor());
                    strokeCentred(p, rr, faded(k.appSkin->accent, 0.95), 1.1 * s);
                });
    partBetween(p, b, !f.hideLabels, !v.hideLabels, true,
                [&](bool) { functionLabelBetween(p, b, f, v, face, {}); });
}

void enterKey(QPainter &p, const EnterKeyView &f, const EnterKeyView &v, const QRectF &frame,
              const Blend &b)
{
    const double s = v.scale;
    const QRectF box(frame.topLeft(), QSizeF(v.width(), v.height()));
    const double press = b.num(f.pressDepth(), v.pressDepth());
    const QPointF legendAt = box.topLeft() + v.legendCenter() + QPointF(0, press);
    const QRectF legendBox(legendAt.x() - v.barWidth() / 2, legendAt.y() - v.keyUnit / 2,
                           v.barWidth(), v.keyUnit);
    const Color textColor = b.color(f.textColor(), v.textColor());
    auto label = [&](QPainter &q) {
        if (auto legend = v.customLegend()) {
            LegendPainter::customLegend(q, *legend, legendBox, v.customLegendAutoColor(),
                                        v.customLegendBaseSize());
        } else {
            LegendPainter::text(q, QStringLiteral("↵"), legendBox, v.labelStyle(), textColor);
        }
    };
    const double growth = b.num(f.scaleEffect(), v.scaleEffect());
    if (v.labelsOnly) {
        Placement place(p, box, b.unit(f.labelsOnlyOpacity(), v.labelsOnlyOpacity()), growth);
        withShadows(p, legendBox, {contrastShadow(v.keyboardTheme == KeyboardTheme::light, s)}, label);
        return;
    }
    Placement place(p, box, b.unit(f.effectiveOpacity(), v.effectiveOpacity()), growth);
    const KeyAppearance a = v.appearance();
    const Color color = b.color(f.keyColor(), v.keyColor());
    if (v.isRaised()) {
        const QRectF wall = box.translated(0, a.wallDepth(s));
        p.fillPath(v.outline().path(wall), a.sideWallStyle(color).toQGradient(wall));
    }
    const auto glow = [&](const EnterKeyView &k, double weight) {
        const auto c = k.glowColor();
        if (!c)
            return;
        weighted(p, std::min(k.glowOpacity(), 1.0) * weight, [&] {
            const QRectF glowBox = box.translated(0, press);
            const EnterKeyShape o = k.outline();
            BlurCache::paint(p, o.path(glowBox),
                             QStringLiteral("enter:%1:%2:%3").arg(o.barW).arg(o.topH).arg(o.corner),
                             k.glowRadius(), *c);
        });
    };
    if (!b.active
        || (f.glowColor() == v.glowColor() && f.glowRadius() == v.glowRadius()
            && f.glowOpacity() == v.glowOpacity())) {
        glow(v, 1);
    } else {
        glow(f, b.out());
        glow(v, b.in());
    }
    const QRectF face(box.left() + v.sideInset(), box.top() + press, v.faceWidth(), v.faceHeight());
    faceBetween(p, b, v.faceOutline(), face,
                b.active ? f.appearance().keyFace(f.keyColor(), f.barWidth(), f.isHighlighted, s)
                         : QList<ShapeLayer>(),
                a.keyFace(v.keyColor(), v.barWidth(), v.isHighlighted, s));
    if (!v.hideLabels)
        label(p);
}

// Whether a layer covers its whole shape with no see-through part.
bool coversOpaquely(const ShapeLayer &layer)
{
    if (layer.kind != ShapeLayer::Kind::fill || layer.blend != LayerBlend::normal || layer.opacity < 1)
        return false;
    const auto opaqueStops = [](const QList<GradientStop> &stops) {
        return !stops.isEmpty()
            && std::all_of(stops.begin(), stops.end(), [](const GradientStop &s) { return s.color.alpha() >= 1; });
    };
    if (const auto *c = std::get_if<Color>(&layer.paint))
        return c->alpha() >= 1;
    if (const auto *g = std::get_if<LinearGradient>(&layer.paint))
        return opaqueStops(g->stops);
    return opaqueStops(std::get<RadialGradient>(layer.paint).stops);
}

// Whether a face composes the same drawn alone as over what lies beneath: plain layers always
// do; a blended one (plus-lighter, overlay) only over an opaque layer of the face itself, where
// it never reaches the keyboard below (the glass faces are see-through, the metal ones are not).
bool faceComposesAlone(const QList<ShapeLayer> &layers, double opacity)
{
    bool opaqueBelow = false;
    for (const ShapeLayer &layer : layers) {
        if (layer.blend != LayerBlend::normal && (!opaqueBelow || opacity < 1))
            return false;
        opaqueBelow = opaqueBelow || coversOpaquely(layer);
    }
    return true;
}

// Draws `v` with `draw` from where it has come from `from` (itself when none).
template<class View, class Draw>
void paintBetween(QPainter &p, const View &v, const QRectF &frame, const View *from, double progress,
                  Draw &&draw)
{
    const Blend b = blendOf(from, &v, progress);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    draw(p, b.active ? *from : v, v, frame, b);
    p.restore();
}

// The same for a key with one face of `fill`, `width` wide.
template<class View> bool oneFaceComposesAlone(const View &v, const Color &fill, double width)
{
    return faceComposesAlone(v.appearance().keyFace(fill, width, v.isHighlighted, v.scale),
                             v.effectiveOpacity());
}

// Whether every layer of a face that blends other than normally only adds light.
bool faceOnlyAddsLight(const QList<ShapeLayer> &layers)
{
    return std::all_of(layers.begin(), layers.end(), [](const ShapeLayer &layer) {
        return layer.blend == LayerBlend::normal || layer.blend == LayerBlend::plusLighter;
    });
}

template<class View> bool oneFaceOnlyAddsLight(const View &v, const Color &fill, double width)
{
    return faceOnlyAddsLight(v.appearance().keyFace(fill, width, v.isHighlighted, v.scale));
}

} // namespace

double overhang(double scale)
{
    // The widest reach: a bloom of blur 12 × scale (three sigmas), plus the tall wall and growth.
    return 3 * 12 * scale + 8 * scale;
}

void paint(QPainter &p, const MacKeyView &v, const QRectF &frame, const MacKeyView *from,
           double progress)
{
    if (v.keyDef.width <= 0)
        return;
    const Blend b = blendOf(from, &v, progress);
    const MacKeyView &f = b.active ? *from : v;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    switch (v.keyDef.style) {
    case KeyStyle::arrowCluster:
        arrowCluster(p, f, v, frame, b);
        break;
    case KeyStyle::arrowDouble:
        if (!v.labelsOnly)
            arrowPair(p, f, v, frame, b);
        break;
    case KeyStyle::spacer:
        break;
    default:
        if (v.labelsOnly)
            labelsOnlyKey(p, f, v, frame, b);
        else
            regularKey(p, f, v, frame, b);
        break;
    }
    p.restore();
}

bool hasMovingFace(const MacKeyView &v)
{
    return v.keyDef.width > 0 && v.keyDef.style != KeyStyle::arrowCluster
        && v.keyDef.style != KeyStyle::arrowDouble && v.keyDef.style != KeyStyle::spacer;
}

void paintLayer(QPainter &p, const MacKeyView &v, const QRectF &frame, KeyLayer layer)
{
    if (!hasMovingFace(v)) {
        if (layer != KeyLayer::wall)
            paint(p, v, frame);
        return;
    }
    if (v.labelsOnly && layer == KeyLayer::wall)
        return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    if (v.labelsOnly)
        labelsOnlyKey(p, v, v, frame, Blend {});
    else
        regularKey(p, v, v, frame, Blend {}, layer);
    p.restore();
}

FacePlacement facePlacement(const MacKeyView &v)
{
    return {v.pressDepth(), v.scaleEffect()};
}

void paint(QPainter &p, const FunctionKeyView &v, const QRectF &frame, const FunctionKeyView *from,
           double progress)
{
    paintBetween(p, v, frame, from, progress, functionKey);
}

void paint(QPainter &p, const EnterKeyView &v, const QRectF &frame, const EnterKeyView *from,
           double progress)
{
    paintBetween(p, v, frame, from, progress, enterKey);
}

namespace {

bool hasArrowFaces(const MacKeyView &v)
{
    return v.keyDef.style == KeyStyle::arrowCluster || v.keyDef.style == KeyStyle::arrowDouble;
}

// Whether `test` holds for the face of each arrow, given with the arrow's opacity.
template<class Test> bool everyArrowFace(const MacKeyView &v, Test &&test)
{
    const KeyAppearance a = v.appearance();
    for (const MacKeyView::Arrow *arrow : {&MacKeyView::upArrow(), &MacKeyView::downArrow(),
             &MacKeyView::leftArrow(), &MacKeyView::rightArrow()}) {
        const bool lit = v.isArrowLit(arrow->name);
        if (!test(a.keyFace(v.arrowColor(arrow->name), v.keyWidth(), lit, v.scale),
                  v.clusterArrowOpacity(lit)))
            return false;
    }
    return true;
}

} // namespace

bool composesAlone(const MacKeyView &v)
{
    if (v.labelsOnly || v.keyDef.width <= 0 || v.keyDef.style == KeyStyle::spacer)
        return true;
    if (hasArrowFaces(v))
        return everyArrowFace(v, faceComposesAlone);
    return oneFaceComposesAlone(v, v.currentBackgroundColor(), v.keyWidth());
}

bool composesAlone(const FunctionKeyView &v)
{
    return v.labelsOnly || oneFaceComposesAlone(v, v.faceColor(), v.keyWidth());
}

bool composesAlone(const EnterKeyView &v)
{
    return v.labelsOnly || oneFaceComposesAlone(v, v.keyColor(), v.barWidth());
}

bool composesInTwoPasses(const MacKeyView &v)
{
    if (composesAlone(v))
        return true;
    if (hasArrowFaces(v))
        return everyArrowFace(
            v, [](const QList<ShapeLayer> &face, double) { return faceOnlyAddsLight(face); });
    return oneFaceOnlyAddsLight(v, v.currentBackgroundColor(), v.keyWidth());
}

bool composesInTwoPasses(const FunctionKeyView &v)
{
    return composesAlone(v) || oneFaceOnlyAddsLight(v, v.faceColor(), v.keyWidth());
}

bool composesInTwoPasses(const EnterKeyView &v)
{
    return composesAlone(v) || oneFaceOnlyAddsLight(v, v.keyColor(), v.barWidth());
}

void paint(QPainter &p, const GlassChassisBackdrop &c, const QRectF &area)
{
    if (c.labelsOnly)
        return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const double inset = c.inset();
    const QRectF slab = area.adjusted(inset, inset, -inset, -inset);
    const RoundedKeyShape shape{c.cornerRadius(), true};
    if (c.base() != GlassChassisBackdrop::Base::nothing)
        p.fillPath(KeyShapes::path(shape, slab), c.baseColor().toQColor());
    ShapeLayerPainter::paint(p, shape, slab, c.overlays());
    p.restore();
}

namespace {

// Shadow, lip, frame and plate, back to front, at full strength.
void paintMetalStack(QPainter &p, const MetalChassisBackdrop &c, const QRectF &area)
{
    const RoundedKeyShape frameShape{c.frameRadius(), true};
    const MetalChassisBackdrop::Shadow sh = c.shadow();
    if (sh.color.alpha() > 0) {
        QPainterPath outer = KeyShapes::path(frameShape, area);
        outer = outer.united(KeyShapes::path(frameShape, area.translated(0, c.lipOffset())));
        const QString key = QStringLiteral("metal:%1x%2:%3")
                                .arg(area.width())
                                .arg(area.height())
                                .arg(c.scale);
        BlurCache::paint(p, outer, key, sh.radius / 2, sh.color, {sh.dx, sh.dy});
    }
    if (c.hasFrame()) {
        ShapeLayerPainter::paint(p, frameShape, area.translated(0, c.lipOffset()), c.lipLayers());
        ShapeLayerPainter::paint(p, frameShape, area, c.frameLayers());
    }
    const double pi = c.plateInset();
    ShapeLayerPainter::paint(p, RoundedKeyShape{c.plateRadius(), true},
                             area.adjusted(pi, pi, -pi, -pi), c.plateLayers());
}

// Where the stack can leave ink: the frame and its lip, and the shadow's blur around them.
QRectF metalInk(const MetalChassisBackdrop &c, const QRectF &area)
{
    const QRectF body = area.united(area.translated(0, c.lipOffset()));
    const MetalChassisBackdrop::Shadow sh = c.shadow();
    if (sh.color.alpha() <= 0)
        return body;
    const double reach = 3 * sh.radius / 2 + 1;
    return body.united(body.translated(sh.dx, sh.dy).adjusted(-reach, -reach, reach, reach));
}

QString metalKey(const MetalChassisBackdrop &c, QSizeF size, double dpr, QPointF phase)
{
    const auto tint = [](const std::optional<Color> &t) {
        return t ? QStringLiteral("%1,%2,%3,%4")
                       .arg(t->red())
                       .arg(t->green())
                       .arg(t->blue())
                       .arg(t->alpha())
                 : QStringLiteral("-");
    };
    return QStringLiteral("%1x%2@%3+%4,%5|%6|%7|%8|%9|%10|%11|%12|%13")
        .arg(size.width())
        .arg(size.height())
        .arg(dpr)
        .arg(phase.x(), 0, 'f', 2)
        .arg(phase.y(), 0, 'f', 2)
        .arg(c.isLight)
        .arg(c.scale)
        .arg(tint(c.metalTint), tint(c.plateTint))
        .arg(int(c.frameStyle))
        .arg(int(c.backPanel))
        .arg(c.plateTintExact);
}

QCache<QString, QImage> &metalLayers()
{
    static QCache<QString, QImage> cache(24 * 1024 * 1024);
    return cache;
}

// The whole stack at full strength, on the device's pixel grid; `at` receives the device pixel
// its top-left lands on. A keyboard repaints around one key at a time over an unchanged chassis,
// so the layer is kept while only the painter's position moves it.
QImage metalLayer(const MetalChassisBackdrop &c, const QRectF &area, const QTransform &world,
                  double dpr, QPoint *at)
{
    const QTransform toDevice = world * QTransform::fromScale(dpr, dpr);
    const QRect pixels = toDevice.mapRect(metalInk(c, area)).toAlignedRect();
    *at = pixels.topLeft();
    if (pixels.isEmpty())
        return {};
    QString key;
    if (world.type() <= QTransform::TxTranslate) {
        const QPointF phase = toDevice.map(area.topLeft()) - QPointF(pixels.topLeft());
        key = metalKey(c, area.size(), dpr, phase);
        if (const QImage *hit = metalLayers().object(key))
            return *hit;
    }
    QImage layer(pixels.size(), QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(dpr);
    layer.fill(Qt::transparent);
    {
        QPainter lp(&layer);
        lp.setRenderHint(QPainter::Antialiasing);
        lp.setWorldTransform(
            world * QTransform::fromTranslate(-pixels.left() / dpr, -pixels.top() / dpr));
        paintMetalStack(lp, c, area);
    }
    if (!key.isEmpty())
        metalLayers().insert(key, new QImage(layer), int(layer.sizeInBytes()));
    return layer;
}

} // namespace

void paint(QPainter &p, const MetalChassisBackdrop &c, const QRectF &area)
{
    if (c.labelsOnly || c.baseOpacity <= 0)
        return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    if (c.baseOpacity >= 1) {
        paintMetalStack(p, c, area);
        p.restore();
        return;
    }
    // Below full opacity the lip, frame and plate must not show through one another: the stack
    // is composited whole, then laid down once at the chassis' opacity.
    const double dpr = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    QPoint at;
    const QImage layer = metalLayer(c, area, p.worldTransform(), dpr, &at);
    if (!layer.isNull()) {
        p.resetTransform();
        p.setOpacity(p.opacity() * c.baseOpacity);
        p.drawImage(QPointF(at) / dpr, layer);
    }
    p.restore();
}

} // namespace fingora::KeyViewPainters
