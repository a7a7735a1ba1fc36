#pragma once
// Qt's raster engine splits a blend of 96 or more spans over QThreadPool::globalInstance(), except
// on a thread of that pool. For the picture sizes drawn here the hand-off (waking the workers and
// waiting for them) costs more than the pixels, and a picture takes dozens of such blends. Drawing
// it whole on one pool thread hands off once and gives the same pixels: each span is blended by
// the same code either way.

#include <functional>

namespace fingora {

// Runs `draw` on a thread of Qt's global pool and waits for it. When no pool thread is free, or
// the caller is one, it runs here instead. `draw` must touch only what the caller hands it (an
// image, its own values): the caller is blocked meanwhile, so it may read the caller's data.
void runWithSerialFills(const std::function<void()> &draw);

} // namespace fingora
