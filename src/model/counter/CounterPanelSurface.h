#pragma once
// The window that shows the speed counter, as its controller drives it: the floating-panel
// calls the practice hub's window has (frames in NS coordinates, late move reports through
// `didMove`), plus the size the counter card wants for what it shows now.

#include "model/hub/HubPanelSurface.h"

#include <QSizeF>

namespace fingora {

class CounterPanelSurface : public HubPanelSurface {
public:
    // The card's size for its current content, laid out anew from the state at this moment.
    virtual QSizeF fittingSize() = 0;
    // Its place among the program's stacked windows; the window's own level until told.
    virtual void setStackingLevel(int level) = 0;
    // Set by the controller; the window calls it when the card comes to want another size
    // than the window has (a setting changed what it shows).
    std::function<void()> contentSizeChanged;
};

} // namespace fingora
