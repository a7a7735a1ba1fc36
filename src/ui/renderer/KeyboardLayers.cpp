#include "ui/renderer/KeyboardLayers.h"

#include "ui/renderer/KeyViewPainters.h"
#include "ui/renderer/KeyboardPainter.h"
#include "ui/kit/ShapeLayerPainter.h"

#include <QPaintEngine>
#include <QPainter>

#include <QTransform>

#include <algorithm>
#include <cmath>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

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

template<class Value, class TwoPasses, class Draw>
const KeyboardLayers::Picture &KeyboardLayers::picture(Slot<Value> &slot, const Value &value,
    const QRectF &frame, const QRectF &reach, const Placement &placement, TwoPasses &&twoPasses,
    Draw &&draw)
{
    // Read without detaching the list, and the place (a few numbers) before the value (every
    // field of a key): a repaint looks up the picture of every key it meets.
    const auto &held = std::as_const(slot.pictures);
    for (qsizetype i = 0; i < held.size(); ++i) {
        if (placement.matches(held[i].second, frame) && held[i].first == value) {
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
        if (twoPasses()) {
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
        // Qt hands a blend of 96 or more spans to its thread pool; for a tall picture (the
        // chassis under a repaint) waking the pool costs more than the pixels, so it goes in
        // bands that stay on this thread, also under a clip of two or three rectangles a row.
        // Each band starts on a whole device pixel: the same pixels as one blit. Only the
        // picture's pixels under a rectangular clip are handed over: a frame repaints a key or
        // two, and each blit of a picture around it costs its setting up even where the clip
        // leaves nothing of it.
        constexpr int band = 32;
        const QImage &image = picture.image;
        QRect pixels = image.rect();
        if (painter.hasClipping() && painter.transform().type() <= QTransform::TxTranslate) {
            const QRectF clip = painter.clipBoundingRect();
            const QRectF inPicture((clip.topLeft() - at) * placement.dpr, clip.size() * placement.dpr);
            pixels &= inPicture.toAlignedRect();
            if (pixels.isEmpty())
                return;
        }
        for (int y = pixels.top(); y <= pixels.bottom(); y += band) {
            const int rows = std::min(band, pixels.bottom() + 1 - y);
            painter.drawImage(at + QPointF(pixels.left(), y) / placement.dpr, image,
                QRectF(pixels.left(), y, pixels.width(), rows));
        }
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
        const Picture &made = picture(slot, 0, area, reach, placement, [] { return false; },
            [&](QPainter &p) { KeyboardPainter::paintChassis(p, scene, motion); });
        m_chassis = ChassisPicture {scene.chassis, waveOffset, made};
    }
    blit(painter, m_chassis->picture, placement);
}

void KeyboardLayers::drawRestingKey(
    QPainter &painter, qsizetype index, const KeyboardScene::Key &key, const QRegion &clip)
{
    const Placement placement = Placement::of(painter);
    const double reach = KeyViewPainters::overhang(
        std::visit([](const auto &v) { return v.scale; }, key.value));
    const auto draw = [&](QPainter &p) {
        std::visit([&](const auto &v) { KeyViewPainters::paint(p, v, key.placed.frame); }, key.value);
    };
    const Picture &made = picture(m_keys[index], key.value, key.placed.frame,
        KeyboardScene::paintBounds(key, reach), placement, [&] { return !composesAlone(key.value); },
        draw);
    if (!clip.isEmpty()
        && !clip.intersects(inkOf(made.image, made.at, made.phase, made.dpr).toAlignedRect()))
        return;
    // Working this out costs more than finding the picture: once per picture.
    if (!made.laysAsDrawn) {
        made.laysAsDrawn = std::visit(
            [](const auto &v) { return KeyViewPainters::composesInTwoPasses(v); }, key.value);
    }
    if (*made.laysAsDrawn) {
        blit(painter, made, placement);
        return;
    }
    painter.save();
    draw(painter);
    painter.restore();
}

void KeyboardLayers::drawEnter(QPainter &painter, const EnterKeyView &enter, const QRectF &frame)
{
    const Placement placement = Placement::of(painter);
    const double reach = KeyViewPainters::overhang(enter.scale);
    const Picture &made = picture(m_enter, enter, frame,
        frame.adjusted(-reach, -reach, reach, reach), placement,
        [&] { return !KeyViewPainters::composesAlone(enter); },
        [&](QPainter &p) { KeyViewPainters::paint(p, enter, frame); });
    blit(painter, made, placement);
}

KeyboardLayers::MovingPictures KeyboardLayers::movingPictures(
    qsizetype index, const MacKeyView &value, const QRectF &frame, const Placement &placement)
{
    using KeyViewPainters::KeyLayer;
    const double reach = KeyViewPainters::overhang(value.scale);
    const QRectF bounds = frame.adjusted(-reach, -reach, reach, reach);
    MovingPictures made;
    // Copies: making the second picture of a slot may move the first.
    made.wall = picture(m_walls[index], value, frame, bounds, placement, [] { return false; },
        [&](QPainter &p) { KeyViewPainters::paintLayer(p, value, frame, KeyLayer::wall); });
    made.face = picture(m_faces[index], value, frame, bounds, placement,
        [&] { return !KeyViewPainters::composesAlone(value); },
        [&](QPainter &p) { KeyViewPainters::paintLayer(p, value, frame, KeyLayer::face); });
    made.placed = KeyViewPainters::facePlacement(value);
    return made;
}

namespace {

// Adds `level` 256ths of `source`, laid with its top left at `at`, to `target`, each channel
// clamped, as the painter's additive blending does; sixteen channels at a time. The clamp is a
// saturating add: a compare of wide lanes has no instruction of its own and would be done lane
// by lane.
void addWeighted(QImage &target, const QImage &source, QPoint at, int level)
{
    const QRect laid = QRect(at, source.size()) & target.rect();
    const int bytes = 4 * laid.width();
    for (int y = laid.top(); y <= laid.bottom(); ++y) {
        const auto *from = source.constScanLine(y - at.y()) + 4 * (laid.left() - at.x());
        uchar *to = target.scanLine(y) + 4 * laid.left();
        int i = 0;
#ifdef __SSE2__
        const __m128i l = _mm_set1_epi16(short(level));
        const __m128i half = _mm_set1_epi16(128);
        const __m128i zero = _mm_setzero_si128();
        for (; i + 16 <= bytes; i += 16) {
            const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i *>(from + i));
            // Each product stays below 2^16: a channel is at most 255 and the level 256.
            const __m128i lo = _mm_srli_epi16(
                _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), l), half), 8);
            const __m128i hi = _mm_srli_epi16(
                _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), l), half), 8);
            auto *d = reinterpret_cast<__m128i *>(to + i);
            _mm_storeu_si128(d, _mm_adds_epu8(_mm_loadu_si128(d), _mm_packus_epi16(lo, hi)));
        }
#endif
        for (; i < bytes; ++i)
            to[i] = uchar(std::min(255, to[i] + ((from[i] * level + 128) >> 8)));
    }
}

bool movesFromPictures(const MacKeyView &v)
{
    return KeyViewPainters::hasMovingFace(v) && KeyViewPainters::composesInTwoPasses(v);
}

// A growing face's size in steps of this share, and its place in steps of this share of a
// device pixel: far below what its smoothed edges can show.
constexpr double grownSteps = 4096;
constexpr double placeSteps = 64;

} // namespace

bool KeyboardLayers::picturedMove(
    const KeyboardScene::KeyValue &from, const KeyboardScene::KeyValue &to)
{
    const auto *a = std::get_if<MacKeyView>(&from);
    const auto *z = std::get_if<MacKeyView>(&to);
    return a && z && movesFromPictures(*a) && movesFromPictures(*z);
}

KeyboardLayers::MoveStep KeyboardLayers::moveStep(
    const MacKeyView &from, const MacKeyView &to, double progress, double dpr)
{
    const KeyViewPainters::FacePlacement a = KeyViewPainters::facePlacement(from);
    const KeyViewPainters::FacePlacement z = KeyViewPainters::facePlacement(to);
    // The colours stop at the two values; the face's place follows the progress as it is (a
    // spring overshoots).
    MoveStep step;
    step.level = int(std::lround(std::clamp(progress, 0.0, 1.0) * 256));
    const double depth = std::lerp(a.depth, z.depth, progress);
    if (a.scale == z.scale) {
        step.fromFace = int(std::lround(a.scale * (depth - a.depth) * dpr));
        step.toFace = int(std::lround(z.scale * (depth - z.depth) * dpr));
        return step;
    }
    step.grown = std::max(1, int(std::lround(std::lerp(a.scale, z.scale, progress) * grownSteps)));
    step.fromFace = int(std::lround(depth * dpr * placeSteps));
    return step;
}

double KeyboardLayers::faceDistance(
    const MacKeyView &from, const MacKeyView &to, double progress, double dpr)
{
    const KeyViewPainters::FacePlacement a = KeyViewPainters::facePlacement(from);
    const KeyViewPainters::FacePlacement z = KeyViewPainters::facePlacement(to);
    return std::abs(z.scale * (1 - progress) * (z.depth - a.depth) * dpr);
}

const KeyboardLayers::MovingFrame *KeyboardLayers::movingFrame(qsizetype index,
    const KeyboardScene::Key &key, const KeyboardScene::KeyValue &fromValue, double progress,
    const Placement &placement)
{
    const auto *to = std::get_if<MacKeyView>(&key.value);
    const auto *from = std::get_if<MacKeyView>(&fromValue);
    if (!to || !from)
        return nullptr;
    const QRectF frame = key.placed.frame;
    auto kept = m_moves.find(index);
    const bool sameMove = kept != m_moves.end() && kept->frame == frame
        && kept->dpr == placement.dpr && kept->phase == placement.phase && kept->to == *to
        && kept->from == *from;
    if (!sameMove) {
        if (!movesFromPictures(*to) || !movesFromPictures(*from))
            return nullptr;
        // Only the keys moving now keep theirs.
        if (kept == m_moves.end() && m_moves.size() >= 8)
            m_moves.erase(m_moves.begin());
        KeptMove made {*from, *to, frame, placement.dpr, placement.phase,
            movingPictures(index, *from, frame, placement),
            movingPictures(index, *to, frame, placement), {}};
        kept = m_moves.insert(index, std::move(made));
    }
    KeptMove &held = *kept;
    const MoveStep step = moveStep(*from, *to, progress, placement.dpr);
    for (const std::optional<KeptMove::Shown> &shown : held.shown) {
        if (shown && shown->step == step)
            return &shown->frame;
    }
    const MovingPictures &a = held.a;
    const MovingPictures &z = held.z;
    const double w = step.level / 256.0;
    const double dpr = placement.dpr;
    const double scale = step.grown ? step.grown / grownSteps : a.placed.scale;
    const double depth = step.fromFace / (placeSteps * dpr);
    const QPointF centre = frame.center();
    // From a picture's pixels to device pixels (counted from the whole pixel the scene's origin
    // falls on), with the picture's face moved from where its value holds it to where it is now.
    const auto toDevice = [&](const Picture &pic, const MovingPictures &m, bool sinks) {
        if (!step.grown) {
            const int sunk = !sinks ? 0 : &m == &a ? step.fromFace : step.toFace;
            return QTransform::fromTranslate(pic.at.x(), pic.at.y() + sunk);
        }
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
    // cross-fade, as the drawing's colours follow the progress): one picture to lay over the
    // keyboard.
    // The frame before the last one is done with: its images, held nowhere else, are painted
    // over for this one rather than new ones made (a new image sets up its painting anew).
    std::optional<KeptMove::Shown> spent = std::move(held.shown[1]);
    held.shown[1].reset();
    const auto crossFade = [&](const Part (&parts)[2], Picture *spare) {
        Picture faded {frame, dpr, placement.phase, {}, {}, {}};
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
            return faded;
        // One picture at full weight moved by whole pixels (a wall once the colours have
        // arrived) is itself: it is shared, not copied, and a frame that shares it with the
        // last one is seen to leave it alone without looking at its pixels.
        for (const Part &part : parts) {
            const QTransform &t = part.place;
            if (part.picture->image.isNull() || part.weight < 1 || t.type() > QTransform::TxTranslate
                || t.dx() != std::round(t.dx()) || t.dy() != std::round(t.dy()))
                continue;
            const Part &other = &part == &parts[0] ? parts[1] : parts[0];
            if (!other.picture->image.isNull() && other.weight > 0)
                break;
            faded.image = part.picture->image;
            faded.coverage = part.picture->coverage;
            faded.at = QPoint(int(t.dx()), int(t.dy()));
            return faded;
        }
        const auto sum = [&](bool coverage) {
            QImage added;
            QImage *old = !spare ? nullptr : coverage ? &spare->coverage : &spare->image;
            if (old && old->size() == box.size() && old->isDetached()) {
                added = std::move(*old);
                added.setDevicePixelRatio(1);
            } else {
                added = QImage(box.size(), QImage::Format_ARGB32_Premultiplied);
            }
            added.fill(Qt::transparent);
            // Pictures laid on whole pixels at whole 256ths add up in a plain loop: a painter
            // costs more to set up and to composite through than the few thousand pixels.
            if (!step.grown) {
                for (const Part &part : parts) {
                    if (part.picture->image.isNull() || part.weight <= 0)
                        continue;
                    const QImage &image = coverage && !part.picture->coverage.isNull()
                        ? part.picture->coverage
                        : part.picture->image;
                    addWeighted(added, image,
                        QPoint(int(part.place.dx()) - box.left(), int(part.place.dy()) - box.top()),
                        int(std::lround(std::min(part.weight, 1.0) * 256)));
                }
                added.setDevicePixelRatio(dpr);
                return added;
            }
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
        faded.image = sum(false);
        if (twoPasses)
            faded.coverage = sum(true);
        faded.at = box.topLeft();
        return faded;
    };
    Picture *spareWall = spent ? &spent->frame.wall : nullptr;
    Picture *spareFace = spent ? &spent->frame.face : nullptr;
    MovingFrame made {crossFade({{&a.wall, toDevice(a.wall, a, false), 1 - w},
                                    {&z.wall, toDevice(z.wall, z, false), w}},
                          spareWall),
        crossFade({{&a.face, toDevice(a.face, a, true), 1 - w},
                      {&z.face, toDevice(z.face, z, true), w}},
            spareFace)};
    held.shown[1] = std::move(held.shown[0]);
    held.shown[0] = KeptMove::Shown {step, std::move(made)};
    return &held.shown[0]->frame;
}

bool KeyboardLayers::drawMovingKey(QPainter &painter, qsizetype index,
    const KeyboardScene::Key &key, const KeyboardScene::KeyValue &fromValue, double progress)
{
    if (!fits(painter))
        return false;
    const Placement placement = Placement::of(painter);
    const MovingFrame *frame = movingFrame(index, key, fromValue, progress, placement);
    if (!frame)
        return false;
    blit(painter, frame->wall, placement);
    blit(painter, frame->face, placement);
    return true;
}

const KeyboardLayers::Picture &KeyboardLayers::restingPicture(qsizetype index,
    const KeyboardScene::KeyValue &value, const QRectF &frame, const Placement &placement)
{
    const double reach
        = KeyViewPainters::overhang(std::visit([](const auto &v) { return v.scale; }, value));
    return picture(m_keys[index], value, frame, frame.adjusted(-reach, -reach, reach, reach),
        placement, [&] { return !composesAlone(value); }, [&](QPainter &p) {
            std::visit([&](const auto &v) { KeyViewPainters::paint(p, v, frame); }, value);
        });
}

void KeyboardLayers::notePainter(const QPainter &painter)
{
    if (!fits(painter)) {
        m_placedAt.reset();
        return;
    }
    const Placement placement = Placement::of(painter);
    m_placedAt = std::make_pair(placement.dpr, placement.phase);
}

namespace {

QRect deviceRect(const QImage &image, QPoint at)
{
    return image.isNull() ? QRect() : QRect(at, image.size());
}

} // namespace

std::optional<QRegion> KeyboardLayers::movingKeyChange(qsizetype index,
    const KeyboardScene::Key &key, const KeyboardScene::KeyValue &from,
    std::optional<double> before, std::optional<double> after, double dpr)
{
    const auto *to = std::get_if<MacKeyView>(&key.value);
    const auto *was = std::get_if<MacKeyView>(&from);
    if (!m_placedAt || m_placedAt->first != dpr || !to || !was)
        return std::nullopt;
    // A frame of the move tells, once per move, whether the key moves from pictures at all.
    if (!before && !after && !(movesFromPictures(*to) && movesFromPictures(*was)))
        return std::nullopt;
    const Placement placement {dpr, m_placedAt->second};
    // Where the key lays itself down at each end: a frame of its move, or its picture at rest.
    const auto reach = [&](std::optional<double> progress,
                           const KeyboardScene::KeyValue &value) -> std::optional<QRect> {
        if (!progress) {
            const Picture &rest = restingPicture(index, value, key.placed.frame, placement);
            return deviceRect(rest.image, rest.at);
        }
        const MovingFrame *frame = movingFrame(index, key, from, *progress, placement);
        if (!frame)
            return std::nullopt;
        return deviceRect(frame->wall.image, frame->wall.at)
            | deviceRect(frame->face.image, frame->face.at);
    };
    // A frame first, which finds whether the key moves from pictures before a picture at rest is
    // made for it.
    std::optional<QRect> a0, z0;
    if (before || !after) {
        a0 = reach(before, from);
        if (a0)
            z0 = reach(after, key.value);
    } else {
        z0 = reach(after, key.value);
        if (z0)
            a0 = reach(before, from);
    }
    if (!a0 || !z0)
        return std::nullopt;
    // All of both: a step cross-fades the key's colours over the whole of it, and a key that
    // comes to rest out of its light sinks below its neighbours over all it covered, so looking
    // for the few pixels that stay alike costs more than painting them.
    const QRect box = *a0 | *z0;
    if (box.isEmpty())
        return QRegion();
    return QRegion(QRectF((QPointF(box.topLeft()) - placement.phase) / dpr, QSizeF(box.size()) / dpr)
                       .toAlignedRect());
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
        frame.adjusted(-reach, -reach, reach, reach), placement,
        [&] { return !composesAlone(value); }, [&](QPainter &p) {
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
        [&] { return !KeyViewPainters::composesAlone(enter); },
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
    m_moves.clear();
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
