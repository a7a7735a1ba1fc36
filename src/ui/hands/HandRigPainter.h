#pragma once
// Paints the two drawn hands of a rig value: per hand the fill (with per-finger colours or tip
// marks), the silhouette outline and the glow of the pressing finger, then the ring on the
// finger expected next, the cross of a wrong game key and the letter on the fingertip; the
// lowest part fades out when the rig asks for it. Hues turn by `hueTurns` in the colour-cycle
// mode.

#include "model/hands/HandRigView.h"

#include <QImage>
#include <QSize>

class QPainter;

namespace fingora::HandRigPainter {

// The whole canvas, `size` points at `dpr` device pixels per point, as a transparent image.
QImage render(const HandRigView &rig, QSizeF size, double dpr, double hueTurns = 0);
void paint(QPainter &painter, const HandRigView &rig, QSizeF size, double dpr, double hueTurns = 0);

} // namespace fingora::HandRigPainter
