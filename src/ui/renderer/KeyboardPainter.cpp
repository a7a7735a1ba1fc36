#include "ui/renderer/KeyboardPainter.h"

#include "model/renderer/KeyShape.h"
#include "ui/renderer/KeyboardLayers.h"
#include "model/renderer/ShortcutTooltipModifier.h"
#include "ui/renderer/BackdropPainter.h"
#include "ui/renderer/KeyViewPainters.h"
#include "ui/renderer/OverlayTypingBarPainter.h"
#include "ui/renderer/ShortcutTooltipBubble.h"

#include <QPainter>

#include <vector>

#include <cmath>

namespace fingora::KeyboardPainter {

namespace {

bool needed(const QRegion &clip, const QRectF &bounds)
{
    return clip.isEmpty() || clip.intersects(bounds.toAlignedRect());
}

void paintKey(QPainter &p, const KeyboardScene::Key &key)
{
    std::visit([&](const auto &v) { KeyViewPainters::paint(p, v, key.placed.frame); }, key.value);
}

// A key on its way from an earlier value of the same kind.
void paintMovingKey(QPainter &p, const KeyboardScene::Key &key,
    const KeyboardPainter::Motion::KeyTransition &transition)
{
    std::visit(
        [&](const auto &v) {
            using V = std::decay_t<decltype(v)>;
            const V *from = std::get_if<V>(transition.from);
            KeyViewPainters::paint(p, v, key.placed.frame, from, transition.progress);
        },
        key.value);
}

bool isLitValue(const KeyboardScene::KeyValue &value)
{
    return std::visit([](const auto &v) { return v.isHighlighted; }, value);
}

// A help bubble part of the way in (or out): faded by `reveal` and grown from 0.96 of its size
// about its centre.
void paintBubble(QPainter &p, const QString &text, QPointF anchor, double reveal)
{
    reveal = std::clamp(reveal, 0.0, 1.0);
    if (reveal <= 0)
        return;
    const ShortcutTooltipBubble bubble {text};
    const QPointF centre = bubble.rect(anchor).center();
    const double grow = 0.96 + 0.04 * reveal;
    p.save();
    p.setOpacity(p.opacity() * reveal);
    p.translate(centre);
    p.scale(grow, grow);
    p.translate(-centre);
    bubble.paint(p, anchor);
    p.restore();
}

} // namespace

namespace {

void paintOneChassis(
    QPainter &p, const KeyboardScene::Chassis &chassis, const QRectF &area, double waveOffset)
{
    std::visit(
        [&](const auto &c) {
            using T = std::decay_t<decltype(c)>;
            if constexpr (std::is_same_v<T, RGBBackdrop>)
                BackdropPainter::paint(p, c, area, waveOffset);
            else if constexpr (std::is_same_v<T, KeyboardBackdrop>)
                BackdropPainter::paint(p, c, area);
            else
                KeyViewPainters::paint(p, c, area);
        },
        chassis);
}

} // namespace

void paintChassis(QPainter &p, const KeyboardScene &scene, const Motion &motion)
{
    paintOneChassis(p, scene.chassis, scene.layout.chassis, motion.waveOffset);
    if (motion.outgoingChassis && motion.outgoingChassis->second > 0) {
        p.save();
        p.setOpacity(p.opacity() * motion.outgoingChassis->second);
        paintOneChassis(p, motion.outgoingChassis->first, scene.layout.chassis, motion.waveOffset);
        p.restore();
    }
}

void paintKeys(QPainter &p, const KeyboardScene &scene, const Motion &motion, const QRegion &clip,
    KeyboardLayers *layers)
{
    const double reach = KeyViewPainters::overhang(scene.scale);
    if (layers)
        layers->notePainter(p);
    if (layers && !KeyboardLayers::fits(p))
        layers = nullptr;
    p.save();
    if (clipsToKeyArea(scene, clip)) {
        // Made once per key area: every frame of a key near an edge asks for it.
        static thread_local std::pair<QRectF, double> shapeOf;
        static thread_local QPainterPath shape;
        const std::pair<QRectF, double> wanted {
            scene.layout.keyArea, scene.layout.keyAreaCornerRadius};
        if (shape.isEmpty() || shapeOf != wanted) {
            shape = KeyShapes::roundedRect(wanted.first, wanted.second, true);
            shapeOf = wanted;
        }
        p.setClipPath(shape, Qt::IntersectClip);
    }
    // The keys whose reach meets the repaint, found in one walk; a repaint around a key or two
    // then draws its rows from these few.
    std::vector<qsizetype> near;
    near.reserve(clip.isEmpty() ? size_t(scene.keys.size()) : 16);
    for (qsizetype i = 0; i < scene.keys.size(); ++i) {
        if (needed(clip, KeyboardScene::paintBounds(scene.keys[i], reach)))
            near.push_back(i);
    }
    // Rows are drawn top to bottom; within a row a lit key sits above its neighbours. The Enter
    // key and the typing bar lie over the top and home rows, under the rows below them.
    const auto drawRow = [&](KeyboardRowKind row) {
        for (int pass = 0; pass < 2; ++pass) {
            for (const qsizetype i : near) {
                const KeyboardScene::Key &key = scene.keys[i];
                if (key.placed.row != row)
                    continue;
                const auto moving = motion.keyTransitions.constFind(i);
                const bool moves = moving != motion.keyTransitions.cend();
                // A key that is lit, or goes out, sits above its neighbours.
                const bool above = key.isLit() || (moves && isLitValue(*moving->from));
                if (above != (pass == 1))
                    continue;
                if (moves) {
                    if (!(layers && layers->drawMovingKey(p, i, key, *moving->from, moving->progress)))
                        paintMovingKey(p, key, *moving);
                } else if (!layers) {
                    paintKey(p, key);
                } else {
                    layers->drawRestingKey(p, i, key, clip);
                }
            }
        }
    };
    for (KeyboardRowKind row : {KeyboardRowKind::function, KeyboardRowKind::number,
             KeyboardRowKind::top, KeyboardRowKind::home}) {
        drawRow(row);
    }
    if (scene.enter && scene.layout.enterKey && needed(clip, scene.enterPaintBounds(reach))) {
        const QRectF &frame = *scene.layout.enterKey;
        if (motion.enterTransition) {
            KeyViewPainters::paint(
                p, *scene.enter, frame, &motion.enterTransition->from, motion.enterTransition->progress);
        } else if (layers && KeyViewPainters::composesInTwoPasses(*scene.enter)) {
            layers->drawEnter(p, *scene.enter, frame);
        } else {
            KeyViewPainters::paint(p, *scene.enter, frame);
        }
    }
    if (scene.typingBarOpacity > 0 && needed(clip, scene.layout.typingBarArea)) {
        p.save();
        p.setOpacity(p.opacity() * scene.typingBarOpacity);
        OverlayTypingBarPainter::paint(
            p, scene.typingBar, scene.layout.typingBarArea, motion.caretOn);
        p.restore();
    }
    drawRow(KeyboardRowKind::bottom);
    drawRow(KeyboardRowKind::space);
    p.restore();

    const double popUp = motion.popUpBackspaceOpacity.value_or(scene.popUpBackspaceOpacity);
    if (scene.popUpBackspace && popUp > 0
        && needed(clip, KeyboardScene::paintBounds(*scene.popUpBackspace, reach))) {
        p.save();
        p.setOpacity(p.opacity() * popUp);
        paintKey(p, *scene.popUpBackspace);
        p.restore();
    }

    if (motion.outgoingTooltip) {
        paintBubble(p, motion.outgoingTooltip->text, motion.outgoingTooltip->anchor,
            motion.outgoingTooltip->reveal);
    }
    if (motion.tooltipKey && *motion.tooltipKey >= 0 && *motion.tooltipKey < scene.keys.size()) {
        if (const auto text = scene.keys[*motion.tooltipKey].helpText())
            paintBubble(p, *text, tooltipAnchor(scene, *motion.tooltipKey), motion.tooltipReveal);
    }
}

bool clipsToKeyArea(const KeyboardScene &scene, const QRegion &clip)
{
    if (!scene.clipsKeys)
        return false;
    // A clip to the rounded key area sends every copy of a picture through the painter's slow
    // path. A repaint wholly inside the area, clear of its corners (which curve within two radii
    // of each) and of its edges' part-covered pixels, is clipped by it to itself: it needs none.
    if (clip.isEmpty())
        return true;
    const QRectF area = scene.layout.keyArea;
    const double corner = 2 * scene.layout.keyAreaCornerRadius + 1;
    const QRectF within = clip.boundingRect();
    return !area.adjusted(corner, 1, -corner, -1).contains(within)
        && !area.adjusted(1, corner, -1, -corner).contains(within);
}

void paint(QPainter &p, const KeyboardScene &scene, const Motion &motion, const QRegion &clip,
    KeyboardLayers *layers)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // A keyboard of legends alone has no chassis to draw (nor a picture of nothing to make).
    const bool chassisShows = motion.outgoingChassis
        || !std::visit([](const auto &c) { return c.labelsOnly; }, scene.chassis);
    if (chassisShows && needed(clip, scene.layout.chassis.adjusted(-30, -30, 30, 30))) {
        // The chassis is the bottom layer, so its picture composes exactly as drawing it does.
        if (layers && KeyboardLayers::fits(p) && !motion.chassisMoves && !motion.outgoingChassis)
            layers->drawChassis(p, scene, motion.waveOffset);
        else
            paintChassis(p, scene, motion);
    }
    paintKeys(p, scene, motion, clip, layers);
    p.restore();
}

QImage render(const KeyboardScene &scene, double devicePixelRatio, const Motion &motion)
{
    const QSizeF size = scene.layout.size;
    QImage image(int(std::ceil(size.width() * devicePixelRatio)),
        int(std::ceil(size.height() * devicePixelRatio)), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::transparent);
    QPainter p(&image);
    paint(p, scene, motion);
    return image;
}

QPointF tooltipAnchor(const KeyboardScene &scene, qsizetype key)
{
    const QRectF frame = scene.keys.at(key).placed.frame;
    return QPointF(frame.center().x(), frame.top() + ShortcutTooltipModifier::bubbleOffsetY);
}

} // namespace fingora::KeyboardPainter
