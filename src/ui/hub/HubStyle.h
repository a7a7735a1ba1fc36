#pragma once
// The practice screens' shared drawing helpers: the palette of the current practice look, the
// fonts by size and weight (system, monospaced, display figures) and colour conversion.

#include "model/counter/CounterPalette.h"
#include "model/renderer/Color.h"
#include "model/renderer/TextStyle.h"

#include <QColor>
#include <QFont>
#include <QLinearGradient>
#include <QList>
#include <QRectF>

class QPainter;
class QPixmap;
class QRegion;
class QScrollArea;

namespace fingora {

class AppState;

namespace HubStyle {

// The palette of the look the practice screens follow, made afresh.
CounterPalette palette(const AppState &state);
inline QColor q(const Color &c)
{
    return c.toQColor();
}
QFont font(double size, FontWeight weight = FontWeight::regular);
QFont mono(double size, FontWeight weight = FontWeight::regular);
// The condensed face of the hub's title and large figures.
QFont display(double size);
// A scroll area of a practice screen: no frame, clear behind its content, and a thin indicator
// instead of the toolkit's scroll bar (none when `indicator` is false); `content` scrolls in it.
void plainScrollArea(QScrollArea *area, bool indicator, QWidget *content);
// A leading-to-trailing gradient through the colours across `rect` (one colour: plain).
QBrush horizontalFill(const QList<Color> &colors, const QRectF &rect);
// Copies `picture` (drawn at the widget's origin) where `region` needs it, in bands of at most
// 64 rows: Qt hands the blending of taller areas to its worker threads, whose wake-ups cost
// more than such a copy.
void copyPicture(QPainter &p, const QPixmap &picture, const QRegion &region);

} // namespace HubStyle

} // namespace fingora
