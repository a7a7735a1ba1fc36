#pragma once
// The geometry of the settings window's miniature demos: a schematic application window with
// lines of text, a schematic overlay keyboard of a fixed width (rows of nine keys, the last row
// three with the space bar in the middle), the tile a scaled demo fills, and the timeline of the
// auto-hide stages (typing, pause or dim, hidden).

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

namespace fingora::DemoLayout {

inline constexpr double stageHeight = 74;

// The lines' widths, used in turn: 34, 26, 40, 30, 22.
double lineWidth(int index);
// The text lines inside a window frame (title bar 10 pt high, lines 2.5 pt high, 3.5 apart).
QList<QRectF> windowLines(const QRectF &frame, int lines);
inline constexpr double windowTitleBarHeight = 3 + 3.5 + 3.5;

// n = max(rows, 1) rows: n × 4 + (n − 1) × 1.5 + 6 high.
QSizeF keyboardSize(int rows, double width);
// The keys inside a keyboard of that size, relative to its top-left corner.
QList<QRectF> keyboardKeys(int rows, double width);

// The height of a tile showing a standard stage scaled by `factor`.
inline double scaledHeight(double factor) { return factor * stageHeight; }

// The auto-hide timeline: the hold of each phase, the keyboard's opacity and the caption key.
struct TimelinePhase {
    double hold;
    double opacity;
    QString captionKey;
};
TimelinePhase timelinePhase(int phase, bool fadesFirst, double minOpacity);
inline constexpr double timelineTransition = 0.45;

} // namespace fingora::DemoLayout
