#pragma once
// Draws the statistics heatmap display mode: the dark card with its figures, the tinted keyboard,
// the most and least used keys and the last key's panel. Also tells where the reset button is, so
// the hosting widget can answer a click on it.

#include "model/renderer/StatisticsHeatmapView.h"

#include <QHash>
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
    // The row of the two lists, as wide as the card's content; each list sits in it at its own
    // size, the two centred on each other vertically.
    QRectF lists;
    QRectF mostUsed;
    QRectF leastUsed;
    // The last key's panel at its own size, centred in the card; null while it is not shown.
    QRectF currentKey;
};

Layout layout(const StatisticsHeatmapView &view);
// How far each cell has grown towards its highlighted size (0 to 1), by row × 100 + column;
// cells not listed take their own state.
using CellGrowth = QHash<int, double>;
void paint(QPainter &painter, const StatisticsHeatmapView &view, const CellGrowth &growth = {});
// The centre of a cell of the heatmap keyboard (row, column), for tests and hit testing.
QPointF cellCentre(const StatisticsHeatmapView &view, int row, int column);

} // namespace StatisticsHeatmapPainter

} // namespace fingora
