#include "model/overlay/OverlayDelegateState.h"

#include "model/overlay/OverlayPanel.h"

namespace fingora {

void undimOverlay(OverlayDelegateState &state, OverlayPanel *panel, double duration)
{
    state.flowIdleWork.cancel();
    if (!state.flowDimmed)
        return;
    state.flowDimmed = false;
    if (panel)
        panel->setVisibleAlpha(1.0, duration);
}

} // namespace fingora
