#pragma once
// The panel window system as a test sets it, recording what the panels asked for.

#include "platform/ports/PanelWindowSystem.h"

#include <QHash>
#include <QSet>

namespace fingora {

class FakePanelWindowSystem : public PanelWindowSystem {
public:
    bool panelsBypassWindowManager() override { return bypass; }
    bool compositing() override { return composited; }
    void setOpacity(WId window, double opacity) override { opacities[window] = opacity; }
    void setInputRegion(WId window, const std::optional<QRegion> &region) override
    {
        inputRegions[window] = region;
    }
    void keepOnTop(WId window, bool) override
    {
        onTop.insert(window);
        raised << window;
    }
    void release(WId window) override { onTop.remove(window); }
    void setStackingLevel(WId window, int level) override { levels[window] = level; }
    void yieldToOtherWindows(bool yield) override { yielding = yield; }
    void fitWindowsOpenedForUs(const std::optional<QRect> &bounds) override { fitBounds = bounds; }

    bool bypass = true;
    bool composited = true;
    QHash<WId, double> opacities;
    QHash<WId, std::optional<QRegion>> inputRegions;
    QSet<WId> onTop;
    QList<WId> raised;
    QHash<WId, int> levels;
    bool yielding = false;
    std::optional<QRect> fitBounds;
};

} // namespace fingora
