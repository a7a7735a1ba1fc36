#include "ui/overlay/LayerTransition.h"

#include "ui/kit/WidgetOpacity.h"
#include "ui/overlay/OverlayContentView.h"

#include <QLayout>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace fingora {

LayerTransition::LayerTransition(QWidget *layer, OverlayContentView &root, Motion motion)
    : QObject(layer)
    , m_layer(layer)
    , m_root(root)
    , m_motion(motion)
    , m_passive(layer->testAttribute(Qt::WA_TransparentForMouseEvents))
{
    m_layer->hide();
    m_progress.setOnChange([this] { apply(); });
}

void LayerTransition::setShown(bool shown)
{
    if (shown == m_shown) {
        // Whoever hosts the layer may have shown it.
        if (!shown && !m_progress.isAnimating() && !m_layer->isHidden())
            m_layer->hide();
        return;
    }
    m_shown = shown;
    if (!m_passive)
        m_layer->setAttribute(Qt::WA_TransparentForMouseEvents, !shown);
    if (shown) {
        // Sized before it starts from one height above its place.
        if (QLayout *l = m_layer->layout())
            l->activate();
        m_layer->show();
        apply();
    }
    m_progress.animateTo(shown ? 1.0 : 0.0, m_motion);
}

void LayerTransition::apply()
{
    const double p = m_progress.value();
    setWidgetOpacity(m_layer, std::clamp(p, 0.0, 1.0));
    // Out of sight above the top edge at 0.
    m_root.setLayerOffset(m_layer, QPoint(0, int(std::lround(-(1 - p) * m_layer->height()))));
    // (The last frame reports itself before the animation counts as over.)
    if (!m_shown && p == m_progress.target())
        m_layer->hide();
}

} // namespace fingora
