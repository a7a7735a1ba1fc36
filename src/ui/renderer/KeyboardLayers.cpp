#include "ui/renderer/KeyboardLayers.h"

#include "ui/renderer/KeyViewPainters.h"
#include "ui/renderer/KeyboardPainter.h"
#include "ui/kit/ShapeLayerPainter.h"

#include <QPaintEngine>
#include <QPainter>

#include <cmath>

namespace fingora {

// How the scene lands on the device: its scale, and how far its origin falls past a whole pixel.
struct KeyboardLayers::Placement {
    double dpr = 1;
    QPointF phase;

    static Placement of(const QPainter &p)
    {
        Placement pl;
        // The device transform holds everything between the scene and the pixels: the
        // painter's own transform, where the widget sits in the window and the pixel ratio.
        const QTransform toDevice = p.deviceTransform();
        pl.dpr = toDevice.m11();
        const QPointF origin = toDevice.map(QPointF(0, 0));
        pl.phase = origin - QPointF(std::floor(origin.x()), std::floor(origin.y()));
        return pl;
    }
    static Placement atRest(double dpr) { return {dpr, {}}; }

    bool matches(const Picture &picture, const QRectF &frame) const
    {
        return picture.frame == frame && picture.dpr == dpr
            && std::abs(picture.phase.x() - phase.x()) < 1.0 / 64
            && std::abs(picture.phase.y() - phase.y()) < 1.0 / 64;
    }
};

namespace {

// The smallest rectangle holding every pixel with some opacity; null for an empty image.
QRect inkedPixels(const QImage &image)
{
    int left = image.width(), right = -1, top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        int first = -1, last = -1;
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) != 0) {
                if (first < 0)
                    first = x;
                last = x;
            }
        }
        if (first < 0)
            continue;
        left = std::min(left, first);
        right = std::max(right, last);
        top = std::min(top, y);
        bottom = y;
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

QRectF inkOf(const QImage &image, QPoint at, QPointF phase, double dpr)
{
    if (image.isNull())
        return {};
    return QRectF((QPointF(at) - phase) / dpr, QSizeF(image.size()) / dpr);
}

bool composesAlone(const KeyboardScene::KeyValue &value)
{
    return std::visit([](const auto &v) { return KeyViewPainters::composesAlone(v); }, value);
}

} // namespace

double KeyboardLayers::pixelRatio(const QPainter &painter)
{
    if (fits(painter))
        return painter.deviceTransform().m11();
    // A widget drawn into an image (QWidget::render, grabs) reports its own ratio as the
    // painter's device; the pixels go to the engine's.
    const QPaintEngine *engine = painter.paintEngine();
    const QPaintDevice *target = engine && engine->paintDevice() ? engine->paintDevice() : painter.device();
    return target ? target->devicePixelRatioF() : 1.0;
}

bool KeyboardLayers::fits(const QPainter &painter)
{
    const QTransform toDevice = painter.deviceTransform();
    return toDevice.type() <= QTransform::TxScale && toDevice.m11() > 0
        && toDevice.m11() == toDevice.m22();
}

template<class Value, class Draw>
const KeyboardLayers::Picture &KeyboardLayers::picture(Slot<Value> &slot, const Value &value,
    const QRectF &frame, const QRectF &reach, const Placement &placement, bool twoPasses,
    Draw &&draw)
{
    for (qsizetype i = 0; i < slot.pictures.size(); ++i) {
        if (slot.pictures[i].first == value && placement.matches(slot.pictures[i].second, frame)) {
            if (i > 0)
                slot.pictures.move(i, 0);
            return slot.pictures.first().second;
        }
    }
    ++m_made;
    const double dpr = placement.dpr;
    const QRect pixels
        = QRectF(reach.topLeft() * dpr + placement.phase, reach.size() * dpr).toAlignedRect();
    Picture made {frame, dpr, placement.phase, {}, {}, pixels.topLeft()};
    if (!pixels.isEmpty()) {
        const auto render = [&] {
            QImage image(pixels.size(), QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(dpr);
            image.fill(Qt::transparent);
            QPainter lp(&image);
            lp.setRenderHint(QPainter::Antialiasing);
            lp.setRenderHint(QPainter::TextAntialiasing);
            lp.setRenderHint(QPainter::SmoothPixmapTransform);
            lp.translate((placement.phase - QPointF(pixels.topLeft())) / dpr);
            draw(lp);
            lp.end();
            return image;
        };
        const QImage image = render();
        QImage coverage;
        if (twoPasses) {
            ShapeLayerPainter::CoverageOnly only;
            coverage = render();
        }
        const QRect inked = inkedPixels(image);
        if (!inked.isNull()) {
            made.image = image.copy(inked);
            made.image.setDevicePixelRatio(dpr);
            if (!coverage.isNull()) {
                made.coverage = coverage.copy(inked);
                made.coverage.setDevicePixelRatio(dpr);
            }
            made.at = pixels.topLeft() + inked.topLeft();
        }
    }
    slot.pictures.prepend({value, std::move(made)});
    while (slot.pictures.size() > 2)
        slot.pictures.removeLast();
    return slot.pictures.first().second;
}

void KeyboardLayers::blit(QPainter &painter, const Picture &picture, const Placement &placement)
{
    if (picture.image.isNull())
        return;
    // In the painter's own coordinates, where the picture's first pixel lands on a whole device
    // pixel.
    const QPointF at = (QPointF(picture.at) - placement.phase) / placement.dpr;
    if (picture.coverage.isNull()) {
        painter.drawImage(at, picture.image);
        return;
    }
    // What the drawing covers lets the backdrop through by what it leaves uncovered; then its
    // colours and its light add up, clamped where drawing would clamp them.
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_DestinationOut);
    painter.drawImage(at, picture.coverage);
    painter.setCompositionMode(QPainter::CompositionMode_Plus);
    painter.drawImage(at, picture.image);
    painter.restore();
}

void KeyboardLayers::drawChassis(QPainter &painter, const KeyboardScene &scene, double waveOffset)
{
    const Placement placement = Placement::of(painter);
    const QRectF area = scene.layout.chassis;
    if (!m_chassis || !(m_chassis->chassis == scene.chassis) || m_chassis->waveOffset != waveOffset
        || !placement.matches(m_chassis->picture, area)) {
        Slot<int> slot;
        const QRectF reach = area.adjusted(-40, -40, 40, 40);
        KeyboardPainter::Motion motion;
        motion.waveOffset = waveOffset;
        const Picture &made = picture(slot, 0, area, reach, placement, false,
            [&](QPainter &p) { KeyboardPainter::paintChassis(p, scene, motion); });
        m_chassis = ChassisPicture {scene.chassis, waveOffset, made};
    }
    blit(painter, m_chassis->picture, placement);
}

void KeyboardLayers::drawKey(QPainter &painter, qsizetype index, const KeyboardScene::Key &key)
{
    const Placement placement = Placement::of(painter);
    const double reach = KeyViewPainters::overhang(
        std::visit([](const auto &v) { return v.scale; }, key.value));
    const Picture &made = picture(m_keys[index], key.value, key.placed.frame,
        KeyboardScene::paintBounds(key, reach), placement, !composesAlone(key.value),
        [&](QPainter &p) {
            std::visit(
                [&](const auto &v) { KeyViewPainters::paint(p, v, key.placed.frame); }, key.value);
        });
    blit(painter, made, placement);
}

void KeyboardLayers::drawEnter(QPainter &painter, const EnterKeyView &enter, const QRectF &frame)
{
    const Placement placement = Placement::of(painter);
    const double reach = KeyViewPainters::overhang(enter.scale);
    const Picture &made = picture(m_enter, enter, frame,
        frame.adjusted(-reach, -reach, reach, reach), placement,
        !KeyViewPainters::composesAlone(enter),
        [&](QPainter &p) { KeyViewPainters::paint(p, enter, frame); });
    blit(painter, made, placement);
}

QRectF KeyboardLayers::keyInk(qsizetype index, const KeyboardScene::Key &key, double dpr)
{
    return keyInk(index, key.value, key.placed.frame, dpr);
}

QRectF KeyboardLayers::keyInk(
    qsizetype index, const KeyboardScene::KeyValue &value, const QRectF &frame, double dpr)
{
    const Placement placement = Placement::atRest(dpr);
    const double reach
        = KeyViewPainters::overhang(std::visit([](const auto &v) { return v.scale; }, value));
    const Picture &made = picture(m_keys[index], value, frame,
        frame.adjusted(-reach, -reach, reach, reach), placement, !composesAlone(value),
        [&](QPainter &p) {
            std::visit([&](const auto &v) { KeyViewPainters::paint(p, v, frame); }, value);
        });
    return inkOf(made.image, made.at, made.phase, dpr);
}

QRectF KeyboardLayers::enterInk(const EnterKeyView &enter, const QRectF &frame, double dpr)
{
    const Placement placement = Placement::atRest(dpr);
    const double reach = KeyViewPainters::overhang(enter.scale);
    const Picture &made = picture(m_enter, enter, frame,
        frame.adjusted(-reach, -reach, reach, reach), placement,
        !KeyViewPainters::composesAlone(enter),
        [&](QPainter &p) { KeyViewPainters::paint(p, enter, frame); });
    return inkOf(made.image, made.at, made.phase, dpr);
}

void KeyboardLayers::clear()
{
    m_keys.clear();
    m_enter = {};
    m_chassis.reset();
}

int KeyboardLayers::pictureCount() const
{
    int n = int(m_enter.pictures.size()) + (m_chassis ? 1 : 0);
    for (const auto &slot : m_keys)
        n += int(slot.pictures.size());
    return n;
}

} // namespace fingora
