#pragma once
// Draws a widget and its children at an opacity: through an opacity effect below 1, without
// one at 1 (the effect costs an offscreen pass).

class QWidget;

namespace fingora {

void setWidgetOpacity(QWidget *widget, double opacity);

} // namespace fingora
