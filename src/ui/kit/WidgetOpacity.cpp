#include "ui/kit/WidgetOpacity.h"

#include <QGraphicsOpacityEffect>
#include <QWidget>

#include <algorithm>

namespace fingora {

void setWidgetOpacity(QWidget *w, double opacity)
{
    if (opacity >= 1) {
        w->setGraphicsEffect(nullptr);
        return;
    }
    auto *effect = qobject_cast<QGraphicsOpacityEffect *>(w->graphicsEffect());
    if (!effect) {
        effect = new QGraphicsOpacityEffect(w);
        w->setGraphicsEffect(effect);
    }
    effect->setOpacity(std::max(0.0, opacity));
}

} // namespace fingora
