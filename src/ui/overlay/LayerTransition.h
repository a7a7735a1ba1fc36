#pragma once
// Brings a layer of the keyboard stack in and out: a fade combined with a slide from the stack's
// top edge, on the shared frame clock. On its way out the layer takes no clicks (so it holds no
// click region) and it is hidden once out; only the layer's own rectangle is repainted.

#include "ui/kit/Animator.h"

#include <QObject>

class QWidget;

namespace fingora {

class OverlayContentView;

class LayerTransition : public QObject {
    Q_OBJECT
public:
    LayerTransition(QWidget *layer, OverlayContentView &root, Motion motion);

    void setShown(bool shown);
    bool isShown() const { return m_shown; }
    // 0: out, 1: in (a spring may pass 1 for a moment).
    double progress() const { return m_progress.value(); }
    bool isAnimating() const { return m_progress.isAnimating(); }

private:
    void apply();

    QWidget *m_layer;
    OverlayContentView &m_root;
    Motion m_motion;
    Animator m_progress {0};
    bool m_shown = false;
    // Whether the layer lets clicks through even while shown.
    bool m_passive;
};

} // namespace fingora
