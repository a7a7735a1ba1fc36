#include "ui/settings/PreviewScope.h"

#include "model/keymodel/PerformanceProfile.h"

namespace fingora {

bool previewsActive(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (const auto *scope = dynamic_cast<const PreviewScope *>(w); scope && !scope->allowsPreviews())
            return false;
    }
    return true;
}

bool previewsAnimate(const QWidget *widget)
{
    return previewsActive(widget) && !PerformanceProfile::shared().reduceMotion()();
}

void notifyPreviewScopeChanged(QWidget *scope)
{
    if (!scope)
        return;
    if (auto *aware = dynamic_cast<PreviewAware *>(scope))
        aware->previewsActiveChanged();
    for (QWidget *child : scope->findChildren<QWidget *>()) {
        if (auto *aware = dynamic_cast<PreviewAware *>(child))
            aware->previewsActiveChanged();
    }
}

} // namespace fingora
