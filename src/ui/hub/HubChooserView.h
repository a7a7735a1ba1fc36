#pragma once
// The hub's exercise chooser: the title with the content-language and hard-mode pills, the
// insights and close buttons, the grade panel, the statistics strip and one row per exercise
// with its best result. It is built anew each time it comes on screen, and then hands a
// promotion held back while the hub was closed to the celebration.

#include "ui/hub/HubBox.h"
#include "ui/hub/HubContext.h"

namespace fingora {

class HubChooserView : public HubBox {
    Q_OBJECT
public:
    explicit HubChooserView(const HubContext &context, QWidget *parent = nullptr);

    // The best line of each row, as the rows show it (index 0 to 5).
    static QString bestText(const AppState &state, int index);
};

} // namespace fingora
