#pragma once
// Draws the statistics heatmap display mode: the dark card with its figures, the tinted keyboard,
// the most and least used keys and the last key's panel. Also tells where the reset button is, so
// the hosting widget can answer a click on it.

#include "model/renderer/StatisticsHeatmapView.h"

#include <QPainter>
#include <QRectF>
#include <QSizeF>

namespace fingora {

namespace StatisticsHeatmapPainter {

struct Layout {
    QSizeF size;
    QRectF card;
    QRectF header;
    QRectF resetButton;
    QRectF keyboard;
    QRectF lists;
    QRectF currentKey;
};

Layout layout(const StatisticsHeatmapView &view);
void paint(QPainter &painter, const StatisticsHeatmapView &view);
// The centre of a cell of the heatmap keyboard (row, column), for tests and hit testing.
QPointF cellCentre(const StatisticsHeatmapView &view, int row, int column);

} // namespace StatisticsHeatmapPainter

} // namespace fingora
