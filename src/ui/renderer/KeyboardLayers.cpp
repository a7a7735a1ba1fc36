#include "ui/renderer/KeyboardLayers.h"

#include "ui/renderer/KeyViewPainters.h"
#include "ui/renderer/KeyboardPainter.h"
#include "ui/kit/ShapeLayerPainter.h"

#include <QPaintEngine>
#include <QPainter>

#include <QTransform>

#include <algorithm>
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

struct KeyboardLayers::MovingPictures {
    Picture wall;
    Picture face;
    KeyViewPainters::FacePlacement placed;
};

KeyboardLayers::MovingPictures KeyboardLayers::movingPictures(
    qsizetype index, const MacKeyView &value, const QRectF &frame, const Placement &placement)
{
    using KeyViewPainters::KeyLayer;
    const double reach = KeyViewPainters::overhang(value.scale);
    const QRectF bounds = frame.adjusted(-reach, -reach, reach, reach);
    MovingPictures made;
    // Copies: making the second picture of a slot may move the first.
    made.wall = picture(m_walls[index], value, frame, bounds, placement, false,
        [&](QPainter &p) { KeyViewPainters::paintLayer(p, value, frame, KeyLayer::wall); });
    made.face = picture(m_faces[index], value, frame, bounds, placement,
        !KeyViewPainters::composesAlone(value),
        [&](QPainter &p) { KeyViewPainters::paintLayer(p, value, frame, KeyLayer::face); });
    made.placed = KeyViewPainters::facePlacement(value);
    return made;
}

namespace {

bool movesFromPictures(const MacKeyView &v)
{
    return KeyViewPainters::hasMovingFace(v) && KeyViewPainters::composesInTwoPasses(v);
}

} // namespace

bool KeyboardLayers::drawMovingKey(QPainter &painter, qsizetype index,
    const KeyboardScene::Key &key, const KeyboardScene::KeyValue &fromValue, double progress)
{
    const auto *to = std::get_if<MacKeyView>(&key.value);
    const auto *from = std::get_if<MacKeyView>(&fromValue);
    if (!to || !from || !fits(painter) || !movesFromPictures(*to) || !movesFromPictures(*from))
        return false;
    const Placement placement = Placement::of(painter);
    const QRectF frame = key.placed.frame;
    const MovingPictures a = movingPictures(index, *from, frame, placement);
    const MovingPictures z = movingPictures(index, *to, frame, placement);
    // As when drawn: the face's place follows the progress as it is (a spring overshoots), its
    // colours stop at the two values.
    const double depth = std::lerp(a.placed.depth, z.placed.depth, progress);
    const double scale = std::lerp(a.placed.scale, z.placed.scale, progress);
    const double w = std::clamp(progress, 0.0, 1.0);
    const double dpr = placement.dpr;
    const QPointF centre = frame.center();
    // From a picture's pixels to device pixels (counted from the whole pixel the scene's origin
    // falls on), with the picture's face moved from where its value holds it to where it is now.
    const auto toDevice = [&](const Picture &pic, const MovingPictures &m, bool sinks) {
        QTransform move;
        move.translate(centre.x(), centre.y() + (sinks ? scale * (depth - m.placed.depth) : 0));
        move.scale(scale / m.placed.scale, scale / m.placed.scale);
        move.translate(-centre.x(), -centre.y());
        return QTransform::fromTranslate(
                   pic.at.x() - placement.phase.x(), pic.at.y() - placement.phase.y())
            * QTransform::fromScale(1 / dpr, 1 / dpr) * move * QTransform::fromScale(dpr, dpr)
            * QTransform::fromTranslate(placement.phase.x(), placement.phase.y());
    };
    struct Part {
        const Picture *picture;
        QTransform place;
        double weight;
    };
    // The two values' pictures, each where it now stands, added up by their weights (a plain
    // cross-fade, as the drawing's colours follow the progress), then laid over the keyboard as
    // one picture.
    const auto crossFade = [&](const Part (&parts)[2]) {
        QRect box;
        bool twoPasses = false;
        for (const Part &part : parts) {
            if (part.picture->image.isNull() || part.weight <= 0)
                continue;
            box |= part.place.mapRect(QRectF(QPointF(), QSizeF(part.picture->image.size())))
                       .toAlignedRect();
            twoPasses = twoPasses || !part.picture->coverage.isNull();
        }
        if (box.isEmpty())
            return;
        const auto sum = [&](bool coverage) {
            QImage added(box.size(), QImage::Format_ARGB32_Premultiplied);
            added.fill(Qt::transparent);
            QPainter sp(&added);
            sp.setRenderHint(QPainter::SmoothPixmapTransform);
            sp.setCompositionMode(QPainter::CompositionMode_Plus);
            for (const Part &part : parts) {
                if (part.picture->image.isNull() || part.weight <= 0)
                    continue;
                sp.setOpacity(std::min(part.weight, 1.0));
                sp.setTransform(QTransform::fromScale(dpr, dpr) * part.place
                    * QTransform::fromTranslate(-box.left(), -box.top()));
                // A picture drawn in one pass covers what its own ink does.
                const QImage &image = coverage && !part.picture->coverage.isNull()
                    ? part.picture->coverage
                    : part.picture->image;
                sp.drawImage(QPointF(), image);
            }
            sp.end();
            added.setDevicePixelRatio(dpr);
            return added;
        };
        Picture faded {frame, dpr, placement.phase, sum(false), {}, box.topLeft()};
        if (twoPasses)
            faded.coverage = sum(true);
        blit(painter, faded, placement);
    };
    crossFade({{&a.wall, toDevice(a.wall, a, false), 1 - w},
        {&z.wall, toDevice(z.wall, z, false), w}});
    crossFade({{&a.face, toDevice(a.face, a, true), 1 - w},
        {&z.face, toDevice(z.face, z, true), w}});
    return true;
}

void KeyboardLayers::prepareMove(
    qsizetype index, const KeyboardScene::KeyValue &value, const QRectF &frame, double dpr)
{
    if (const auto *key = std::get_if<MacKeyView>(&value); key && movesFromPictures(*key))
        movingPictures(index, *key, frame, Placement::atRest(dpr));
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
    m_walls.clear();
    m_faces.clear();
    m_enter = {};
    m_chassis.reset();
}

int KeyboardLayers::pictureCount() const
{
    int n = int(m_enter.pictures.size()) + (m_chassis ? 1 : 0);
    const auto count = [&n](const auto &held) {
        for (const auto &slot : held)
            n += int(slot.pictures.size());
    };
    count(m_keys);
    count(m_walls);
    count(m_faces);
    return n;
}

} // namespace fingora
