#pragma once
// Paints a mini hand view into a canvas of the given size.

#include "model/hands/MiniHandView.h"

#include <QImage>

namespace fingora::MiniHandPainter {

QImage render(const MiniHandView &view, QSizeF size, double dpr);

} // namespace fingora::MiniHandPainter
