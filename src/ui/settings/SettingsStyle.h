#pragma once
// The look shared by every control of the settings window: its dark greys, white text at the
// usual opacities, the accent and named colours, and the fonts by size and weight (the system
// face, or the monospaced one for value texts). Texts are looked up by key each time they are
// drawn, so a language switch shows at the next redraw.

#include "model/renderer/Color.h"
#include "model/renderer/TextStyle.h"

#include <QColor>
#include <QFont>
#include <QString>

class QPainter;
class QRectF;

namespace fingora::SettingsStyle {

// The panel's background: grey 0.12.
inline constexpr double panelGrey = 0.12;
inline constexpr double sidebarGrey = 0.09;
inline constexpr double cardGrey = 0.17;

QColor grey(double white, double opacity = 1.0);
QColor white(double opacity);
QColor black(double opacity);
QColor qcolor(const Color &color, double opacity = 1.0);
// The system accent colour (the sliders' blue and every selection).
QColor accent(double opacity = 1.0);

QFont systemFont(double size, FontWeight weight = FontWeight::regular);
QFont monoFont(double size, FontWeight weight = FontWeight::regular);

// The translation of a text key.
QString localized(const QString &key);

// Draws a symbol image centred in `box` (as large as its shorter side).
void symbol(QPainter &painter, const QString &name, const QRectF &box, const QColor &color);

} // namespace fingora::SettingsStyle
