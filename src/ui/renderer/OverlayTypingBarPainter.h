#pragma once
// Draws the typing bar pill: the typed text (its end kept visible) or the placeholder, the caret
// while it blinks on, the faded fill and border.

#include "model/renderer/OverlayTypingBar.h"

#include <QPainter>
#include <QRectF>
#include <QSizeF>

namespace fingora::OverlayTypingBarPainter {

QSizeF size(const OverlayTypingBar &bar);
// Draws the pill centred in `area`; `caretOn` is the caret's blink phase.
void paint(QPainter &painter, const OverlayTypingBar &bar, const QRectF &area, bool caretOn = true);
QRectF pillRect(const OverlayTypingBar &bar, const QRectF &area);

} // namespace fingora::OverlayTypingBarPainter
