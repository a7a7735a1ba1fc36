#include "model/overlay/PointerRegions.h"

namespace fingora::PointerRegions {

std::optional<QRegion> clickableRegion(
    const PointerRegionMap &regions, bool blocked, bool quickControlsTakeClicks)
{
    if (blocked)
        return std::nullopt;
    QRegion region;
    for (auto it = regions.cbegin(); it != regions.cend(); ++it) {
        if (it.key() == keyboard)
            continue;
        if (it.key() == quickControls && !quickControlsTakeClicks)
            continue;
        if (it.value().isEmpty())
            continue;
        region += it.value().toAlignedRect();
    }
    return region;
}

} // namespace fingora::PointerRegions
