#pragma once
// The screens and the pointer as the floating panels' controllers see them: NS coordinates
// (origin at the bottom left of the primary screen, y up), flipped from the toolkit's by the
// primary screen's height; and a top-level widget's frame in them.

#include "model/hub/HubPanelSurface.h"

class QScreen;
class QWidget;

namespace fingora::PanelScreens {

HubScreen of(const QScreen &screen);
std::vector<HubScreen> all();
std::optional<HubScreen> primary();
// The screen the widget is on, if any.
std::optional<HubScreen> holding(const QWidget &widget);
QPointF mouseLocation();
QRectF frame(const QWidget &window);
// Moves and sizes the window to `frame`, rounded to whole points.
void setFrame(QWidget &window, const QRectF &frame);

} // namespace fingora::PanelScreens
