#include "model/editor/CustomDesignSnapshot.h"

#include "model/app/AppState.h"
#include "model/renderer/KeyboardLookSettings.h"

namespace fingora {

CustomDesignSnapshot CustomDesignSnapshot::of(const AppState &state)
{
    const KeyboardLookSettings &look = state.keyboardLookSettings();
    return {look.customFingerColors(), look.customKeyColors(), look.customKeyLegends(),
        look.customBackPanelColor(), look.customFrameColor(), look.customBorderColor(),
        look.customBorderEnabled()};
}

void CustomDesignSnapshot::restore(AppState &state) const
{
    KeyboardLookSettings &look = state.keyboardLookSettings();
    look.customFingerColors = fingerColors;
    look.customKeyColors = keyColors;
    look.customKeyLegends = legends;
    look.customBackPanelColor = panel;
    look.customFrameColor = frame;
    look.customBorderColor = border;
    look.customBorderEnabled = borderEnabled;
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
