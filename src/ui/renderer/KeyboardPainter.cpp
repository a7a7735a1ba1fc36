#include "ui/renderer/KeyboardPainter.h"

#include "model/renderer/KeyShape.h"
#include "model/renderer/ShortcutTooltipModifier.h"
#include "ui/renderer/BackdropPainter.h"
#include "ui/renderer/KeyViewPainters.h"
#include "ui/renderer/OverlayTypingBarPainter.h"
#include "ui/renderer/ShortcutTooltipBubble.h"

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

void paintKeys(QPainter &p, const KeyboardScene &scene, const Motion &motion, const QRegion &clip)
{
    const double reach = KeyViewPainters::overhang(scene.scale);
    p.save();
    if (scene.clipsKeys) {
        p.setClipPath(
            KeyShapes::roundedRect(scene.layout.keyArea, scene.layout.keyAreaCornerRadius, true),
            Qt::IntersectClip);
    }
    // Rows are drawn top to bottom; within a row a lit key sits above its neighbours. The Enter
    // key and the typing bar lie over the top and home rows, under the rows below them.
    const auto drawRow = [&](KeyboardRowKind row) {
        for (int pass = 0; pass < 2; ++pass) {
            for (qsizetype i = 0; i < scene.keys.size(); ++i) {
                const KeyboardScene::Key &key = scene.keys[i];
                const auto outgoing = motion.outgoingKeys.constFind(i);
                const bool fading = outgoing != motion.outgoingKeys.cend();
                // A key that is lit, or goes out, sits above its neighbours.
                const bool above = key.isLit()
                    || (fading
                        && std::visit(
                            [](const auto &v) { return v.isHighlighted; }, outgoing->value));
                if (key.placed.row != row || above != (pass == 1))
                    continue;
                if (!needed(clip, KeyboardScene::paintBounds(key, reach)))
                    continue;
                paintKey(p, key);
                if (fading) {
                    p.save();
                    p.setOpacity(p.opacity() * outgoing->opacity);
                    paintKey(p, KeyboardScene::Key {key.placed, outgoing->value});
                    p.restore();
                }
            }
        }
    };
    for (KeyboardRowKind row : {KeyboardRowKind::function, KeyboardRowKind::number,
             KeyboardRowKind::top, KeyboardRowKind::home}) {
        drawRow(row);
    }
    if (scene.enter && scene.layout.enterKey && needed(clip, scene.enterPaintBounds(reach))) {
        KeyViewPainters::paint(p, *scene.enter, *scene.layout.enterKey);
        if (motion.outgoingEnter) {
            p.save();
            p.setOpacity(p.opacity() * motion.outgoingEnter->second);
            KeyViewPainters::paint(p, motion.outgoingEnter->first, *scene.layout.enterKey);
            p.restore();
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

void paint(QPainter &p, const KeyboardScene &scene, const Motion &motion, const QRegion &clip)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (needed(clip, scene.layout.chassis.adjusted(-30, -30, 30, 30)))
        paintChassis(p, scene, motion);
    paintKeys(p, scene, motion, clip);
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
