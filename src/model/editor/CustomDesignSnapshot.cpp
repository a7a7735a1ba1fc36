#include "model/editor/CustomDesignSnapshot.h"

#include "model/app/AppState.h"

namespace fingora {

CustomDesignSnapshot CustomDesignSnapshot::of(const AppState &state)
{
    return {state.customFingerColors(), state.customKeyColors(), state.customKeyLegends(),
        state.customBackPanelColor(), state.customFrameColor(), state.customBorderColor(),
        state.customBorderEnabled()};
}

void CustomDesignSnapshot::restore(AppState &state) const
{
    state.customFingerColors = fingerColors;
    state.customKeyColors = keyColors;
    state.customKeyLegends = legends;
    state.customBackPanelColor = panel;
    state.customFrameColor = frame;
    state.customBorderColor = border;
    state.customBorderEnabled = borderEnabled;
}

QSet<QString> CustomDesignSnapshot::imageNames() const
{
    return legendImageNames(legends);
}

QSet<QString> legendImageNames(const QMap<QString, KeyLegend> &legends)
{
    QSet<QString> names;
    for (const KeyLegend &legend : legends) {
        if (legend.kind == KeyLegend::Kind::image)
            names.insert(legend.value);
    }
    return names;
}

} // namespace fingora
