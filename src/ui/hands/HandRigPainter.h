#pragma once
// Paints the two drawn hands of a rig value: per hand the fill (with per-finger colours or tip
// marks), the silhouette outline and the glow of the pressing finger, then the ring on the
// finger expected next, the cross of a wrong game key and the letter on the fingertip; the
// lowest part fades out when the rig asks for it. Hues turn by `hueTurns` in the colour-cycle
// mode.
//
// Each hand is drawn on its own into a picture that depends only on its look, so a caller can
// keep pictures and lay them down again; `compose` builds any part of the canvas from them.

#include "model/hands/HandRigView.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QRect>
#include <QSize>

#include <optional>

class QPainter;

namespace fingora::HandRigPainter {

// Everything one hand's picture depends on, worked out from the rig: the pose, where it lies and
// every colour and opacity it is drawn with. Two equal looks draw the same pixels.
struct HandLook {
    struct Finger {
        QString name;
        // The colour at the fingertip, fading into the hand's fill towards the knuckle; none
        // fills the finger like the hand.
        std::optional<QColor> tip;
        // A finger of one joint takes its colour flat.
        bool flat = false;
        // The drop past the fingertip of the circle style.
        std::optional<QColor> mark;
        bool operator==(const Finger &) const = default;
    };
    DrawHand hand;
    QPointF anchor;
    double kbScale = 1;
    bool functionRow = true;
    bool numberRow = true;
    QPointF offset;
    QSizeF canvas;
    double dpr = 1;
    double opacity = 1;
    QColor fill;
    QColor stroke;
    QList<Finger> fingers;
    // The pressing finger's glow at its tip and where it has faded out.
    std::optional<std::pair<QColor, QColor>> glow;

    bool operator==(const HandLook &) const = default;
};

// One hand drawn alone, and the canvas's device pixels it covers (none for a hand with no
// shapes).
struct HandPicture {
    QImage image;
    QRect pixels;
};

HandLook look(const HandRigView &rig, const DrawHand &hand, QSizeF size, double dpr,
    double hueTurns = 0);
// Draws on the calling thread; see runWithSerialFills for drawing it at less cost.
HandPicture drawHand(const HandLook &look);

// A hand drawn so that the colour cycle needs no drawing: where only its fingers' colours turn
// (tips or tip marks; no glow), each pixel is the picture with those colours black plus, per
// finger, its colour times how much of it shows there.
struct TintableHand {
    struct Tip {
        QString finger;
        QImage amount; // Format_Alpha8 over the picture's pixels
        QRect area;    // the picture's pixels the colour reaches
    };
    HandPicture blackTips;
    QList<Tip> tips;
    // The canvas's device pixels any finger colour reaches: all a turn of the colours changes.
    QRect tipPixels;
};
// None when the hand cannot be laid together so (a glow; tips of another opacity than the fill).
std::optional<TintableHand> tintable(const HandLook &look);
// The picture of `look`, whose fingertips are those of the hand made tintable.
HandPicture tinted(const TintableHand &hand, const HandLook &look);
// Turns `picture`, made by `tinted` from the same hand, to the fingertip colours of `look`:
// only the tips' pixels are worked.
void retint(HandPicture &picture, const TintableHand &hand, const HandLook &look);

// The canvas's device pixels the marks over the hands can touch.
QRect marksPixels(const HandRigView &rig, const QList<DrawHand> &hands, double dpr);

// Builds `pixels` (device pixels) of the canvas of `size` points from the hands' pictures:
// cleared, the hands laid down in order, the marks drawn over them and the lowest part faded.
void compose(QImage &canvas, QSizeF size, const QRect &pixels, const HandRigView &rig,
    const QList<DrawHand> &hands, const QList<HandPicture> &pictures, double hueTurns = 0);

// The whole canvas, `size` points at `dpr` device pixels per point, as a transparent image.
QImage render(const HandRigView &rig, QSizeF size, double dpr, double hueTurns = 0);
void paint(QPainter &painter, const HandRigView &rig, QSizeF size, double dpr, double hueTurns = 0);

} // namespace fingora::HandRigPainter
