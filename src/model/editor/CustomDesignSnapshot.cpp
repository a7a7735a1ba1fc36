#include "model/editor/CustomDesignSnapshot.h"

#include "model/app/AppState.h"
#include "model/renderer/KeyboardLookSettings.h"

namespace fingora {

CustomDesignSnapshot CustomDesignSnapshot::of(const AppState &state)
{
    return {state.keyboardLookSettings().customFingerColors(),
        state.keyboardLookSettings().customKeyColors(),
        state.keyboardLookSettings().customKeyLegends(),
        state.keyboardLookSettings().customBackPanelColor(),
        state.keyboardLookSettings().customFrameColor(),
        state.keyboardLookSettings().customBorderColor(),
        state.keyboardLookSettings().customBorderEnabled()};
}

void CustomDesignSnapshot::restore(AppState &state) const
{
    state.keyboardLookSettings().customFingerColors = fingerColors;
    state.keyboardLookSettings().customKeyColors = keyColors;
    state.keyboardLookSettings().customKeyLegends = legends;
    state.keyboardLookSettings().customBackPanelColor = panel;
    state.keyboardLookSettings().customFrameColor = frame;
    state.keyboardLookSettings().customBorderColor = border;
    state.keyboardLookSettings().customBorderEnabled = borderEnabled;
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
