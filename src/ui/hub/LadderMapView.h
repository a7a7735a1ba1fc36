#pragma once
// The ladder's map: where the user stands in the course (stages reached, stars, best speed), the
// stages grouped into sections of chips (locked, current, reached, with stars), the section test
// offer at the end of its section, and a footer with the current stage's pass requirements and
// a continue button. Rebuilt from the engine at each redraw; it changes the course only through
// the engine's stage jump and section test.

#include "ui/hub/HubBox.h"
#include "ui/hub/HubContext.h"

#include <functional>

namespace fingora {

class LadderMapView : public HubBox {
    Q_OBJECT
public:
    LadderMapView(
        const HubContext &context, std::function<void()> onEnterSession, QWidget *parent = nullptr);

    void refresh() override;
    // The map's constant accuracy requirement, the engine's gate.
    static constexpr int accuracyGate = 90;

private:
    void rebuildSections();

    HubContext m_context;
    std::function<void()> m_enter;
    HubBox *m_sections = nullptr;
    QString m_signature;
};

} // namespace fingora
