#pragma once
// The painters of the key views and of the glass and metal chassis, as the keyboard painter
// calls them: each draws one value into its frame. A key's frame is its layout box (width ×
// height); blooms, glows and the side wall reach beyond it, by at most `overhang()`.

#include "model/renderer/EnterKeyView.h"
#include "model/renderer/FunctionKeyView.h"
#include "model/renderer/GlassChassisBackdrop.h"
#include "model/renderer/MacKeyView.h"
#include "model/renderer/MetalChassisBackdrop.h"

#include <QPainter>
#include <QRectF>

namespace fingora::KeyViewPainters {

void paint(QPainter &painter, const MacKeyView &key, const QRectF &frame);
void paint(QPainter &painter, const FunctionKeyView &key, const QRectF &frame);
void paint(QPainter &painter, const EnterKeyView &key, const QRectF &frame);
void paint(QPainter &painter, const GlassChassisBackdrop &chassis, const QRectF &area);
void paint(QPainter &painter, const MetalChassisBackdrop &chassis, const QRectF &area);

// How far any key's ink can reach outside its frame at this scale (bloom blur, wall, growth):
// the area to repaint around a key whose value changed.
double overhang(double scale);

} // namespace fingora::KeyViewPainters
