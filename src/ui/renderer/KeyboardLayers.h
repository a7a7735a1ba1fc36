#pragma once
// Pictures of what stands still on a keyboard: the chassis, the ISO Enter and every key at rest,
// each drawn once per value, size and pixel ratio and then copied. Repainting around one moving
// key then costs a few image copies and that key's own drawing. A picture is cut to the pixels its
// drawing touches, which is also how far a key reaches when it has to be repainted.

#include "model/renderer/KeyboardScene.h"
#include "ui/renderer/KeyViewPainters.h"

#include <QHash>
#include <QImage>
#include <QRectF>
#include <QRegion>

#include <optional>

class QPainter;

namespace fingora {

class KeyboardLayers {
public:
    // Whether the painter draws onto the pixel grid with a plain translation and one scale (the
    // pixel ratio), so that pictures can stand in for drawing; otherwise everything is drawn live.
    static bool fits(const QPainter &painter);
    // The pixel ratio of what the painter's pixels land on.
    static double pixelRatio(const QPainter &painter);

    // Draws the chassis from its picture, made first when missing.
    void drawChassis(QPainter &painter, const KeyboardScene &scene, double waveOffset);
    // Draws a key at rest where its ink meets `clip` (empty: everywhere): from its picture when
    // the picture lays over the keyboard as its drawing does, else live. Its picture is looked
    // up once for both.
    void drawRestingKey(
        QPainter &painter, qsizetype index, const KeyboardScene::Key &key, const QRegion &clip);
    void drawEnter(QPainter &painter, const EnterKeyView &enter, const QRectF &frame);
    // Draws a key on its way from `from` to its own value (`progress` as the painters take it)
    // from pictures of its two values' side walls and faces: each face moved to where the
    // progress puts it and the two cross-faded by it. False, drawing nothing, for a key that has
    // to be drawn live.
    bool drawMovingKey(QPainter &painter, qsizetype index, const KeyboardScene::Key &key,
        const KeyboardScene::KeyValue &from, double progress);
    // Where the keyboard's pixels change as a moving key goes from one point of its way to
    // another (a progress as drawMovingKey takes it; none: the key standing still at `from`, or
    // at its own value), in the scene's points: all that it lays down at either point. None for
    // a key drawn live, whose whole reach has to be repainted.
    std::optional<QRegion> movingKeyChange(qsizetype index, const KeyboardScene::Key &key,
        const KeyboardScene::KeyValue &from, std::optional<double> before,
        std::optional<double> after, double devicePixelRatio);
    // Where a key moving from pictures stands at a point of its way, as far as its pixels can
    // tell: its two values' blend in 256ths (the painter's own steps) and its face's place in
    // whole device pixels (the painter lays an unscaled picture on whole pixels), or, while it
    // grows, its size and place in fine steps. Frames are made from the step, so two points of
    // the way with the same step lay down the same pixels.
    struct MoveStep {
        int level = 0;
        int fromFace = 0;
        int toFace = 0;
        int grown = 0; // 0: the face keeps its size
        bool operator==(const MoveStep &) const = default;
    };
    static MoveStep moveStep(
        const MacKeyView &from, const MacKeyView &to, double progress, double devicePixelRatio);
    // How far, in device pixels, the face of a key on its way still sinks or rises from where
    // its new value holds it.
    static double faceDistance(
        const MacKeyView &from, const MacKeyView &to, double progress, double devicePixelRatio);
    // Whether a key going between these values moves from pictures (otherwise it is drawn live).
    static bool picturedMove(
        const KeyboardScene::KeyValue &from, const KeyboardScene::KeyValue &to);

    // Notes the pixel grid a painting lands on, on which changes are then found; a painting
    // that does not fit (drawn live) leaves changes unknown.
    void notePainter(const QPainter &painter);
    // The key stopped moving: the frames kept for its move go.
    void endMove(qsizetype index) { m_moves.remove(index); }
    // Makes the pictures a move from or to this value of a key asks for.
    void prepareMove(qsizetype index, const KeyboardScene::KeyValue &value, const QRectF &frame,
        double devicePixelRatio);

    // Where a key's or the Enter key's drawing leaves ink, in the scene's points, drawn at this
    // pixel ratio; empty when it draws nothing.
    QRectF keyInk(qsizetype index, const KeyboardScene::Key &key, double devicePixelRatio);
    QRectF keyInk(qsizetype index, const KeyboardScene::KeyValue &value, const QRectF &frame,
        double devicePixelRatio);
    QRectF enterInk(const EnterKeyView &enter, const QRectF &frame, double devicePixelRatio);

    void clear();
    // Pictures held now, and made so far (tests).
    int pictureCount() const;
    int picturesMade() const { return m_made; }

private:
    struct Picture {
        QRectF frame;
        double dpr = 1;
        QPointF phase;
        QImage image;
        // For a drawing that adds light where the backdrop shows through: what it covers, drawn
        // without that light. The picture then clears the backdrop by this and adds `image`.
        QImage coverage;
        // Device pixel of the image's top-left, relative to the whole pixel the scene's origin
        // falls on.
        QPoint at;
        // For a key at rest: whether the picture stands in for its drawing, once asked.
        mutable std::optional<bool> laysAsDrawn;
    };
    template<class Value> struct Slot {
        // The most recent first; a key flips between two values as it lights and goes out.
        QList<std::pair<Value, Picture>> pictures;
    };
    struct Placement;

    // `twoPasses()`: the drawing adds light where the backdrop shows through, so the picture
    // keeps its coverage from a second pass (KeyViewPainters::composesInTwoPasses). Asked only
    // when the picture has to be made: working it out costs more than finding the picture.
    template<class Value, class TwoPasses, class Draw>
    const Picture &picture(Slot<Value> &slot, const Value &value, const QRectF &frame,
        const QRectF &reach, const Placement &placement, TwoPasses &&twoPasses, Draw &&draw);
    static void blit(QPainter &painter, const Picture &picture, const Placement &placement);

    // A value's side wall and face, and where that value holds its face.
    struct MovingPictures {
        Picture wall;
        Picture face;
        KeyViewPainters::FacePlacement placed;
    };
    MovingPictures movingPictures(qsizetype index, const MacKeyView &value, const QRectF &frame,
        const Placement &placement);
    // One frame of a moving key: its wall's and its face's pictures, each cross-faded between
    // the two values and placed where the progress puts it.
    struct MovingFrame {
        Picture wall;
        Picture face;
    };
    const MovingFrame *movingFrame(qsizetype index, const KeyboardScene::Key &key,
        const KeyboardScene::KeyValue &from, double progress, const Placement &placement);
    const Picture &restingPicture(
        qsizetype index, const KeyboardScene::KeyValue &value, const QRectF &frame,
        const Placement &placement);

    QHash<qsizetype, Slot<KeyboardScene::KeyValue>> m_keys;
    QHash<qsizetype, Slot<MacKeyView>> m_walls;
    QHash<qsizetype, Slot<MacKeyView>> m_faces;
    Slot<EnterKeyView> m_enter;
    struct ChassisPicture {
        KeyboardScene::Chassis chassis;
        double waveOffset = 0;
        Picture picture;
    };
    std::optional<ChassisPicture> m_chassis;
    // Each moving key's move: its two values' pictures, found once for the move rather than on
    // every frame, and its last two frames (the one shown, from which the next frame's change is
    // found, and the next, made once for finding that change and for drawing it).
    struct KeptMove {
        MacKeyView from;
        MacKeyView to;
        QRectF frame;
        double dpr = 1;
        QPointF phase;
        MovingPictures a;
        MovingPictures z;
        struct Shown {
            MoveStep step;
            MovingFrame frame;
        };
        // The most recent first.
        std::optional<Shown> shown[2];
    };
    QHash<qsizetype, KeptMove> m_moves;
    // Where the last painting landed: the pixel grid a change is found on.
    std::optional<std::pair<double, QPointF>> m_placedAt;
    int m_made = 0;
};

} // namespace fingora
