#pragma once
// Whether the previews in a part of the settings window may be built and animate: the panel
// allows them while it is shown, each section while it lies within 120 pt of the visible part
// of the column. A preview asks `previewsActive` (true where no scope says otherwise, as in the
// pickers); a scope that changes its answer tells the previews below it.

#include <QWidget>

namespace fingora {

class PreviewScope {
public:
    virtual ~PreviewScope() = default;
    virtual bool allowsPreviews() const = 0;
};

class PreviewAware {
public:
    virtual ~PreviewAware() = default;
    // The answer of `previewsActive` may have changed.
    virtual void previewsActiveChanged() = 0;
};

// The AND of every scope from `widget` up to its window.
bool previewsActive(const QWidget *widget);
// Whether previews below `widget` may animate: active and no request for less motion.
bool previewsAnimate(const QWidget *widget);
// Tells every preview below `scope` (the scope itself included) that the answer may differ.
void notifyPreviewScopeChanged(QWidget *scope);

} // namespace fingora
