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

#include <cmath>
#include <functional>

namespace fingora::KeyViewPainters {

namespace {

Color faded(const Color &c, double opacity)
{
    return Color(c.red(), c.green(), c.blue(), c.alpha() * opacity);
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
    for (const TextShadow &s : shadows) {
        if (s.color.alpha() <= 0)
            continue;
        QImage shadow = layer;
        {
            QPainter sp(&shadow);
            sp.setCompositionMode(QPainter::CompositionMode_SourceIn);
            sp.fillRect(shadow.rect(), s.color.toQColor());
        }
        BlurCache::blurImage(shadow, s.radius * dpr);
        shadow.setDevicePixelRatio(dpr);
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

void shortcutLegend(QPainter &p, const MacKeyView &v, const QRectF &face)
{
    const double s = v.scale;
    const QRectF inner = face.adjusted(3 * s, 2 * s, -3 * s, -2 * s);
    const Color tc = v.textColor();
    const TextStyle top{8 * s, FontWeight::medium, FontDesign::standard};
    const TextStyle hk = v.hotkeyLabelStyle();
    const double h1 = QFontMetricsF(FontRoles::font(top)).height();
    const double lineH = QFontMetricsF(FontRoles::font(hk)).height();
    const bool wraps = LegendPainter::textSize(*v.hotkeyLabel, hk).width() > inner.width();
    const double h2 = std::min(lineH * (wraps ? 2 : 1), inner.height() - h1 - s);
    const double y = inner.center().y() - (h1 + s + h2) / 2;
    LegendPainter::text(p, v.keyDef.label, QRectF(inner.left(), y, inner.width(), h1), top,
                        faded(tc, 0.6));
    LegendPainter::text(p, *v.hotkeyLabel, QRectF(inner.left(), y + h1 + s, inner.width(), h2), hk,
                        tc, 2, 0.4);
}

void toolLegend(QPainter &p, const MacKeyView &v, const QRectF &face)
{
    const double s = v.scale;
    const QRectF inner = face.adjusted(3 * s, 2 * s, -3 * s, -2 * s);
    const Color tc = v.textColor();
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

void emojiLegend(QPainter &p, const MacKeyView &v, const QRectF &face)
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
                        ls, v.textColor(), 1, 0.5);
}

void spotlightLegend(QPainter &p, const MacKeyView &v, const QRectF &face)
{
    const double s = v.scale;
    const Color tc = v.textColor();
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

void keyLabel(QPainter &p, const MacKeyView &v, const QRectF &face)
{
    using LK = MacKeyView::LegendKind;
    switch (v.legendKind()) {
    case LK::none:
        return;
    case LK::tool:
        toolLegend(p, v, face);
        return;
    case LK::emoji:
        emojiLegend(p, v, face);
        return;
    case LK::spotlight:
        spotlightLegend(p, v, face);
        return;
    case LK::shortcut:
        shortcutLegend(p, v, face);
        return;
    case LK::custom:
        LegendPainter::customLegend(p, *v.customLegend(), face, v.customLegendAutoColor(),
                                    v.customLegendBaseSize());
        return;
    case LK::standard:
        LegendPainter::text(p, v.keyDef.label, face, v.standardLabelStyle(), v.textColor(), 1, 0.5);
        return;
    }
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

void regularKey(QPainter &p, const MacKeyView &v, const QRectF &frame)
{
    const double s = v.scale;
    const double r = v.cornerRadius();
    const KeyAppearance a = v.appearance();
    const Color current = v.currentBackgroundColor();
    const bool glass = v.keyboardLook == KeyboardLook::glass;
    Placement place(p, frame, v.effectiveOpacity(), v.scaleEffect());

    if (a.isRaised()) {
        const QRectF wall = frame.translated(0, a.wallDepth(s));
        p.fillPath(KeyShapes::roundedRect(wall, r, true),
                   a.sideWallStyle(current).toQGradient(wall));
    }
    const QRectF face = frame.adjusted(v.faceSideInset(), 0, -v.faceSideInset(), -v.faceBottomInset())
                            .translated(0, v.pressDepth());
    if (auto c = v.highlightBloomColor())
        bloom(p, face, r, v.highlightBloomRadius(), *c, v.highlightBloomOpacity());
    if (auto c = v.shortcutBloomColor())
        bloom(p, face, r, v.shortcutBloomRadius(), *c, 1);
    ShapeLayerPainter::paint(p, RoundedKeyShape{r, glass}, face,
                             a.keyFace(current, v.keyWidth(), v.isHighlighted, s));
    if (v.showsMonotoneRingOutline())
        strokeCentred(p, KeyShapes::roundedRect(face, 6 * s, true), v.monotoneRingOutlineColor(), s);
    if (v.showsCustomBorder())
        strokeCentred(p, KeyShapes::roundedRect(face, 6 * s, true), v.customScheme->borderColor, s);
    if (v.showsSkinShortcutMark()) {
        const QPainterPath rr = KeyShapes::roundedRect(face, r, true);
        p.fillPath(rr, faded(v.appSkin->accent, v.isActiveModifierKey() ? 0.26 : 0.14).toQColor());
        strokeCentred(p, rr, faded(v.appSkin->accent, 0.95), 1.2 * s);
    }
    if (v.showsSkinToolMark()) {
        const QPainterPath rr = KeyShapes::roundedRect(face, r, true);
        p.fillPath(rr, faded(v.appSkin->accent, 0.22).toQColor());
        strokeCentred(p, rr, v.appSkin->accent, 1.6 * s);
    }
    if (v.showsSkinIcon()) {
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
    if (v.showsSpaceHeart())
        LegendPainter::symbol(p, QStringLiteral("heart.fill"), face.center(), 0.42 * v.keyUnit,
                              faded(FingerColors::cutePinkHighlight(), 0.32));
    if (v.showsHomeBump())
        homeBump(p, v, face);
    withShadows(p, face, glassHalo(v), [&](QPainter &q) { keyLabel(q, v, face); });
}

// ---- arrows -------------------------------------------------------------------------------

void clusterArrow(QPainter &p, const MacKeyView &v, const MacKeyView::Arrow &arrow,
                  const QRectF &cell)
{
    const double s = v.scale;
    const bool lit = v.isArrowLit(arrow.name);
    const KeyAppearance a = v.appearance();
    const KeyDef k = MacKeyView::arrowKeyDef(arrow.name);
    const double r = v.clusterArrowRadius();
    const Color color = v.arrowColor(arrow.name);
    const QRectF face = cell.adjusted(v.clusterArrowSideInset(), 0, -v.clusterArrowSideInset(),
                                      -v.clusterArrowBottomInset())
                            .translated(0, v.clusterArrowPressDepth(lit));
    const double b = cell.height();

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
                                        std::min(11 * s, 0.62 * b));
        } else {
            LegendPainter::text(q, arrow.glyph, face, {11 * s, FontWeight::medium, FontDesign::standard},
                                v.arrowGlyphColor(arrow.name, highlighted));
        }
    };

    if (v.labelsOnly) {
        Placement place(p, cell, v.clusterArrowLabelsOnlyOpacity(arrow.name),
                        v.clusterArrowScaleEffect(lit));
        withShadows(p, face, {contrastShadow(v.isLightTheme(), s)},
                    [&](QPainter &q) { legend(q, false); });
        return;
    }
    Placement place(p, cell, v.clusterArrowOpacity(lit), v.clusterArrowScaleEffect(lit));
    if (a.isRaised()) {
        const QRectF wall = cell.translated(s, a.wallDepth(s));
        p.fillPath(KeyShapes::roundedRect(wall, r, true), a.sideWallStyle(color).toQGradient(wall));
    }
    if (auto c = v.arrowBloomColor(arrow.name))
        bloom(p, face, r, 6 * s * v.highlightStrength, *c, 0.6 * v.highlightStrength);
    ShapeLayerPainter::paint(p, RoundedKeyShape{r, v.keyboardLook == KeyboardLook::glass}, face,
                             a.keyFace(color, cell.width(), lit, s));
    if (!v.appSkin && v.colorMode == KeyboardColorMode::custom && v.customScheme
        && v.customScheme->borderEnabled && !lit)
        strokeCentred(p, KeyShapes::roundedRect(face, 4 * s, true), v.customScheme->borderColor, s);
    legend(p, lit);
}

void arrowCluster(QPainter &p, const MacKeyView &v, const QRectF &frame)
{
    const double g = v.arrowGap();
    const double a = v.clusterArrowWidth();
    const double b = v.clusterArrowHeight();
    const double x0 = frame.center().x() - (3 * a + 2 * g) / 2;
    const double y0 = frame.center().y() - (2 * b + g) / 2;
    clusterArrow(p, v, MacKeyView::upArrow(), QRectF(x0 + a + g, y0, a, b));
    clusterArrow(p, v, MacKeyView::leftArrow(), QRectF(x0, y0 + b + g, a, b));
    clusterArrow(p, v, MacKeyView::downArrow(), QRectF(x0 + a + g, y0 + b + g, a, b));
    clusterArrow(p, v, MacKeyView::rightArrow(), QRectF(x0 + 2 * (a + g), y0 + b + g, a, b));
}

void pairArrow(QPainter &p, const MacKeyView &v, const MacKeyView::Arrow &arrow, QRectF box)
{
    const double s = v.scale;
    const bool lit = v.isArrowLit(arrow.name);
    const bool raised = KeyboardLooks::isRaised3D(v.keyboardLook);
    const Color c = v.arrowColor(arrow.name);
    const double q = v.pairArrowRadius();
    Placement place(p, box, 1, lit && v.keyboardLook == KeyboardLook::flat ? 1.08 : 1);
    if (raised) {
        box = box.adjusted(1.5 * s, 1.5 * s, -1.5 * s, -1.5 * s);
        const QRectF wall = box.translated(lit ? QPointF(0.7 * s, 1.5 * s) : QPointF(1.2 * s, 3.5 * s));
        p.fillPath(KeyShapes::roundedRect(wall, q, true),
                   LinearGradient::evenly(UnitPoint::topTrailing, UnitPoint::bottomLeading,
                                          {c.dim(0.22), c.dim(0.4), c.dim(0.56)})
                       .toQGradient(wall));
    }
    const QRectF face = box.translated(0, raised && lit ? 2 * s : 0);
    const QPainterPath rr = KeyShapes::roundedRect(face, q, true);
    if (raised) {
        p.fillPath(rr, MetalStyle::topFace(c, lit, 1.0).toQGradient(face));
        const QRectF in = face.adjusted(0.35 * s, 0.35 * s, -0.35 * s, -0.35 * s);
        QPen pen(QBrush(MetalStyle::bevel(c, lit).toQGradient(face)), 0.7 * s);
        p.strokePath(KeyShapes::roundedRect(in, std::max(q - 0.35 * s, 0.0), true), pen);
    } else {
        p.fillPath(rr, c.toQColor());
    }
    LegendPainter::text(p, arrow.glyph, face, {12 * s, FontWeight::medium, FontDesign::standard},
                        lit ? c.readableText() : v.textColor());
}

void arrowPair(QPainter &p, const MacKeyView &v, const QRectF &frame)
{
    const double s = v.scale;
    const double h = 0.48 * v.keyUnit;
    const double top = frame.center().y() - (2 * h + 3 * s) / 2;
    pairArrow(p, v, MacKeyView::upArrow(), QRectF(frame.left(), top, frame.width(), h));
    pairArrow(p, v, MacKeyView::downArrow(), QRectF(frame.left(), top + h + 3 * s, frame.width(), h));
}

void labelsOnlyKey(QPainter &p, const MacKeyView &v, const QRectF &frame)
{
    const QRectF face = frame.adjusted(v.faceSideInset(), 0, -v.faceSideInset(), -v.faceBottomInset())
                            .translated(0, v.pressDepth());
    Placement place(p, frame, v.baseOpacity * v.labelsOnlyOpacity(), v.scaleEffect());
    QList<TextShadow> shadows = glassHalo(v);
    shadows.append(contrastShadow(v.isLightTheme(), v.scale));
    withShadows(p, face, shadows, [&](QPainter &q) { keyLabel(q, v, face); });
}

// ---- function and Enter keys --------------------------------------------------------------

void functionLabel(QPainter &p, const FunctionKeyView &v, const QRectF &face)
{
    const double s = v.scale;
    const QRectF box = face.adjusted(2 * s, 0, -2 * s, 0);
    switch (v.labelKind()) {
    case FunctionKeyView::LabelKind::hotkey:
        LegendPainter::text(p, *v.hotkeyLabel, box, v.hotkeyLabelStyle(), v.hotkeyLabelColor(), 1, 0.5);
        return;
    case FunctionKeyView::LabelKind::custom:
        LegendPainter::customLegend(p, *v.customLegend(), box, v.customLegendAutoColor(),
                                    v.customLegendBaseSize());
        return;
    case FunctionKeyView::LabelKind::icon:
        LegendPainter::symbol(p, *v.keyDef.icon, box.center(), v.iconStyle().size, v.textColor());
        return;
    case FunctionKeyView::LabelKind::text:
        LegendPainter::text(p, v.keyDef.label, box, v.labelStyle(), v.textColor(), 1, 0.5);
        return;
    }
}

} // namespace

double overhang(double scale)
{
    // The widest reach: a bloom of blur 12 × scale (three sigmas), plus the tall wall and growth.
    return 3 * 12 * scale + 8 * scale;
}

void paint(QPainter &p, const MacKeyView &v, const QRectF &frame)
{
    if (v.keyDef.width <= 0)
        return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    switch (v.keyDef.style) {
    case KeyStyle::arrowCluster:
        arrowCluster(p, v, frame);
        break;
    case KeyStyle::arrowDouble:
        if (!v.labelsOnly)
            arrowPair(p, v, frame);
        break;
    case KeyStyle::spacer:
        break;
    default:
        if (v.labelsOnly)
            labelsOnlyKey(p, v, frame);
        else
            regularKey(p, v, frame);
        break;
    }
    p.restore();
}

void paint(QPainter &p, const FunctionKeyView &v, const QRectF &frame)
{
    const double s = v.scale;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF face = frame.adjusted(v.faceSideInset(), 0, -v.faceSideInset(), -v.faceBottomInset())
                            .translated(0, v.pressOffset());
    if (v.labelsOnly) {
        Placement place(p, frame, v.labelsOnlyOpacity(), v.scaleEffect());
        withShadows(p, face, {contrastShadow(v.isLightTheme(), s)},
                    [&](QPainter &q) { functionLabel(q, v, face); });
        p.restore();
        return;
    }
    {
        const double r = v.cornerRadius();
        const KeyAppearance a = v.appearance();
        Placement place(p, frame, v.effectiveOpacity(), v.scaleEffect());
        if (v.isRaised()) {
            const QRectF wall = frame.translated(0, v.wallOffset());
            p.fillPath(KeyShapes::roundedRect(wall, r, true),
                       a.sideWallStyle(v.keyColor()).toQGradient(wall));
        }
        if (auto c = v.highlightGlowColor())
            bloom(p, face, r, v.highlightGlowRadius(), *c, v.highlightGlowOpacity());
        if (auto c = v.shortcutGlowColor())
            bloom(p, face, r, v.shortcutGlowRadius(), *c, 1);
        ShapeLayerPainter::paint(p, RoundedKeyShape{r, v.keyboardLook == KeyboardLook::glass}, face,
                                 a.keyFace(v.faceColor(), v.keyWidth(), v.isHighlighted, s));
        if (v.showsCustomBorder())
            strokeCentred(p, KeyShapes::roundedRect(face, r, true), v.customScheme->borderColor, s);
        if (v.showsSkinShortcutMark()) {
            const QPainterPath rr = KeyShapes::roundedRect(face, r, true);
            p.fillPath(rr, faded(v.appSkin->accent, 0.14).toQColor());
            strokeCentred(p, rr, faded(v.appSkin->accent, 0.95), 1.1 * s);
        }
        if (!v.hideLabels)
            functionLabel(p, v, face);
    }
    p.restore();
}

void paint(QPainter &p, const EnterKeyView &v, const QRectF &frame)
{
    const double s = v.scale;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box(frame.topLeft(), QSizeF(v.width(), v.height()));
    const QPointF legendAt = box.topLeft() + v.legendCenter() + QPointF(0, v.pressDepth());
    const QRectF legendBox(legendAt.x() - v.barWidth() / 2, legendAt.y() - v.keyUnit / 2,
                           v.barWidth(), v.keyUnit);
    auto label = [&](QPainter &q) {
        if (auto legend = v.customLegend()) {
            LegendPainter::customLegend(q, *legend, legendBox, v.customLegendAutoColor(),
                                        v.customLegendBaseSize());
        } else {
            LegendPainter::text(q, QStringLiteral("↵"), legendBox, v.labelStyle(), v.textColor());
        }
    };
    Placement place(p, box, v.labelsOnly ? v.labelsOnlyOpacity() : v.effectiveOpacity(),
                    v.scaleEffect());
    if (v.labelsOnly) {
        withShadows(p, legendBox, {contrastShadow(v.keyboardTheme == KeyboardTheme::light, s)}, label);
        p.restore();
        return;
    }
    const KeyAppearance a = v.appearance();
    const Color color = v.keyColor();
    if (v.isRaised()) {
        const QRectF wall = box.translated(0, a.wallDepth(s));
        p.fillPath(v.outline().path(wall), a.sideWallStyle(color).toQGradient(wall));
    }
    if (auto c = v.glowColor()) {
        p.save();
        p.setOpacity(p.opacity() * std::min(v.glowOpacity(), 1.0));
        const QRectF glowBox = box.translated(0, v.pressDepth());
        const EnterKeyShape o = v.outline();
        BlurCache::paint(p, o.path(glowBox),
                         QStringLiteral("enter:%1:%2:%3").arg(o.barW).arg(o.topH).arg(o.corner),
                         v.glowRadius(), *c);
        p.restore();
    }
    const QRectF face(box.left() + v.sideInset(), box.top() + v.pressDepth(), v.faceWidth(),
                      v.faceHeight());
    ShapeLayerPainter::paint(p, v.faceOutline(), face,
                             a.keyFace(color, v.barWidth(), v.isHighlighted, s));
    if (!v.hideLabels)
        label(p);
    p.restore();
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
