#include "ui/renderer/KeyboardLayers.h"

#include "ui/renderer/KeyViewPainters.h"
#include "ui/renderer/KeyboardPainter.h"
#include "ui/kit/ShapeLayerPainter.h"

#include <QPaintEngine>
#include <QPainter>

#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstring>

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

// Square tiles of device pixels that a change is counted in: small enough to follow a bloom's
// round corners, large enough to keep the region to a few rectangles a row.
constexpr int changeTile = 4;

QRect deviceRect(const QImage &image, QPoint at)
{
    return image.isNull() ? QRect() : QRect(at, image.size());
}

// Pictures laid over a clear `box` (device pixels) one after the other, as a painting lays them
// over the keyboard; their coverage instead of their colours when asked.
struct Laid {
    QImage image;
    QImage coverage;
    QPoint at;
};
QImage layOver(const QRect &box, const QList<Laid> &pictures, bool coverage)
{
    QImage out(box.size(), QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter p(&out);
    for (const Laid &laid : pictures) {
        const QImage &source = coverage && !laid.coverage.isNull() ? laid.coverage : laid.image;
        if (source.isNull())
            continue;
        // Pixel for pixel: the pictures carry the keyboard's pixel ratio.
        QImage plain = source;
        plain.setDevicePixelRatio(1);
        p.drawImage(laid.at - box.topLeft(), plain);
    }
    return out;
}

// One row of a picture laid alone over clear pixels: its own pixels where it lies, clear
// elsewhere.
struct LaidRow {
    const QRgb *line = nullptr;
    int left = 0;
    int right = 0;
    QRgb at(int x) const { return line && x >= left && x < right ? line[x - left] : 0; }
};

// A picture laid over clear pixels, its rows found without asking the image for each.
struct LaidImage {
    const uchar *bits = nullptr;
    qsizetype stride = 0;
    QRect rect;

    LaidImage(const QImage &image, QPoint at)
    {
        if (image.isNull())
            return;
        bits = image.constBits();
        stride = image.bytesPerLine();
        rect = QRect(at, image.size());
    }
    LaidRow row(int y) const
    {
        if (!bits || y < rect.top() || y > rect.bottom())
            return {};
        return {reinterpret_cast<const QRgb *>(bits + (y - rect.top()) * stride), rect.left(),
            rect.left() + rect.width()};
    }
};

// The first pixel from `x` up to `end` where two rows differ; `end` when none does. Where both
// pictures lie, a stretch that does not differ is passed over in one go.
int firstDifference(const LaidRow &a, const LaidRow &b, int x, int end)
{
    const bool both = a.line && b.line;
    const int lo = both ? std::max(a.left, b.left) : end;
    const int hi = both ? std::min(a.right, b.right) : end;
    while (x < end) {
        if (x >= lo && x < hi) {
            const int stop = std::min(end, hi);
            const QRgb *pa = a.line + (x - a.left), *pb = b.line + (x - b.left);
            if (std::memcmp(pa, pb, size_t(stop - x) * sizeof(QRgb)) == 0) {
                x = stop;
                continue;
            }
            while (*pa == *pb) {
                ++pa;
                ++pb;
                ++x;
            }
            return x;
        }
        if (a.at(x) != b.at(x))
            return x;
        ++x;
    }
    return end;
}

// Marks the tiles of `box` (device pixels) where two pictures, each laid alone over it, differ.
void markChanges(const QRect &box, const QImage &a, QPoint atA, const QImage &b, QPoint atB,
    int tilesWide, std::vector<char> &tiles)
{
    const int left = box.left(), right = box.left() + box.width();
    const LaidImage laidA(a, atA), laidB(b, atB);
    for (int y = box.top(); y < box.top() + box.height(); ++y) {
        const LaidRow ra = laidA.row(y), rb = laidB.row(y);
        if (!ra.line && !rb.line)
            continue;
        char *row = tiles.data() + size_t((y - box.top()) / changeTile) * size_t(tilesWide);
        // Only tiles not yet found changed (on an earlier row) are looked at, a run of them at a
        // time.
        for (int tx = 0; tx < tilesWide;) {
            if (row[tx]) {
                ++tx;
                continue;
            }
            int runEnd = tx;
            while (runEnd < tilesWide && !row[runEnd])
                ++runEnd;
            const int stop = std::min(left + runEnd * changeTile, right);
            for (int x = left + tx * changeTile; (x = firstDifference(ra, rb, x, stop)) < stop;) {
                const int changed = (x - left) / changeTile;
                row[changed] = 1;
                x = left + (changed + 1) * changeTile;
            }
            tx = runEnd;
        }
    }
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
    // What the key lays down at each end: a frame of its move, or its picture at rest.
    struct End {
        QList<Laid> laid;
        // Where a frame's wall lies under its face: there the two layers compose with their own
        // rounding, which a picture at rest does differently. For a key at rest, its whole
        // picture.
        QRect wall;
        // A key at rest and lit sits above its neighbours, as a moving key does; one at rest
        // and out sits below them, so all it covers changes when it starts or stops moving.
        bool lit = true;
    };
    const auto end = [&](std::optional<double> progress,
                         const KeyboardScene::KeyValue &value) -> std::optional<End> {
        if (!progress) {
            const Picture &rest = restingPicture(index, value, key.placed.frame, placement);
            return End {{{rest.image, rest.coverage, rest.at}}, deviceRect(rest.image, rest.at),
                std::visit([](const auto &v) { return v.isHighlighted; }, value)};
        }
        const MovingFrame *frame = movingFrame(index, key, from, *progress, placement);
        if (!frame)
            return std::nullopt;
        return End {{{frame->wall.image, frame->wall.coverage, frame->wall.at},
                        {frame->face.image, frame->face.coverage, frame->face.at}},
            deviceRect(frame->wall.image, frame->wall.at), true};
    };
    // Copies of the pictures: making one may move another. A frame first, which finds whether
    // the key moves from pictures before a picture at rest is made for it.
    std::optional<End> a0, z0;
    if (before || !after) {
        a0 = end(before, from);
        if (a0)
            z0 = end(after, key.value);
    } else {
        z0 = end(after, key.value);
        if (z0)
            a0 = end(before, from);
    }
    if (!a0 || !z0)
        return std::nullopt;

    QRect box;
    for (const End *e : {&*a0, &*z0}) {
        for (const Laid &laid : e->laid)
            box |= deviceRect(laid.image, laid.at);
    }
    QRegion device;
    // Pictures split alike compare layer by layer, exactly; a frame and a picture at rest compare
    // as laid down, and where a wall lies under a face (or the key changes places with its
    // neighbours) the whole of it is repainted.
    const bool alike = a0->laid.size() == z0->laid.size();
    if (!alike) {
        for (const End *e : {&*a0, &*z0}) {
            if (e->laid.size() > 1 || !e->lit)
                device += e->wall;
        }
    }
    if (!box.isEmpty()) {
        const int tilesWide = (box.width() + changeTile - 1) / changeTile;
        const int tilesHigh = (box.height() + changeTile - 1) / changeTile;
        std::vector<char> tiles(size_t(tilesWide) * size_t(tilesHigh), 0);
        const auto covers = [](const Laid &l) { return !l.coverage.isNull(); };
        const auto coverageOf = [](const Laid &l) -> const QImage & {
            return l.coverage.isNull() ? l.image : l.coverage;
        };
        if (alike) {
            // Picture against picture, pixel for pixel where they lie.
            for (qsizetype i = 0; i < a0->laid.size(); ++i) {
                const Laid &x = a0->laid[i], &y = z0->laid[i];
                // The same picture in the same place changes nothing.
                if (x.at == y.at && x.image.cacheKey() == y.image.cacheKey()
                    && x.coverage.cacheKey() == y.coverage.cacheKey())
                    continue;
                markChanges(box, x.image, x.at, y.image, y.at, tilesWide, tiles);
                if (covers(x) || covers(y))
                    markChanges(box, coverageOf(x), x.at, coverageOf(y), y.at, tilesWide, tiles);
            }
        } else {
            const auto compare = [&](bool coverage) {
                markChanges(box, layOver(box, a0->laid, coverage), box.topLeft(),
                    layOver(box, z0->laid, coverage), box.topLeft(), tilesWide, tiles);
            };
            compare(false);
            if (std::any_of(a0->laid.begin(), a0->laid.end(), covers)
                || std::any_of(z0->laid.begin(), z0->laid.end(), covers))
                compare(true);
        }
        // Each row of tiles from its first changed tile to its last; rows then join into bands
        // while that adds little area, so a repaint is a few rectangles, each of which paints
        // as one clip (a region of many costs the painting more than the pixels it saves).
        QRect band;
        qint64 bandInk = 0;
        for (int ty = 0; ty < tilesHigh; ++ty) {
            const char *row = tiles.data() + size_t(ty) * size_t(tilesWide);
            int first = -1, last = -1;
            for (int tx = 0; tx < tilesWide; ++tx) {
                if (row[tx]) {
                    if (first < 0)
                        first = tx;
                    last = tx;
                }
            }
            if (first < 0) {
                device += band;
                band = {};
                bandInk = 0;
                continue;
            }
            const QRect line(box.left() + first * changeTile, box.top() + ty * changeTile,
                (last - first + 1) * changeTile, changeTile);
            const QRect joined = band | line;
            const qint64 ink = bandInk + qint64(line.width()) * line.height();
            if (band.isEmpty() || qint64(joined.width()) * joined.height() <= ink * 5 / 4) {
                band = joined;
                bandInk = ink;
            } else {
                device += band;
                band = line;
                bandInk = qint64(line.width()) * line.height();
            }
        }
        device += band;
        device &= box;
    }
    QRegion points;
    for (const QRect &r : device) {
        points += QRectF((QPointF(r.topLeft()) - placement.phase) / dpr, QSizeF(r.size()) / dpr)
                      .toAlignedRect();
    }
    return points;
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
