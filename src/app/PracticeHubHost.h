#pragma once
// The practice hub in the running program: its window controller, made on the first opening and
// kept for the life of the process, behind the interface the other features use; and the
// practice engines of the settings state as the key route feeds them. Main thread.

#include "model/hub/PracticeHub.h"
#include "model/practice/StatePracticeEngines.h"
#include "runtime/Subscription.h"

#include <memory>

namespace fingora {

class AppState;
class PanelWindowSystem;
class PracticeHubWindowController;
class Scheduler;

class PracticeHubHost final : public PracticeHub {
public:
    // Everything passed in must outlive this object.
    PracticeHubHost(AppState &state, Scheduler &scheduler, PanelWindowSystem &windows);
    ~PracticeHubHost() override;

    void open(HubExercise exercise) override;
    void showChooser() override;
    void hide() override;
    void dock(const QRectF &overlayFrame, std::optional<QRectF> visibleFrame,
        const PracticeUnit::HubPlace &place) override;
    double neededHeight() const override;
    std::optional<QRectF> panelFrame() const override;

    // The practice engines as the key route feeds them.
    PracticeEngines &engines() { return m_engines; }

    // The hub's controller, once the first opening made it.
    PracticeHubWindowController *controller() const { return m_hub.get(); }
    // Goes before the objects it was given.
    void release();

private:
    AppState &m_state;
    Scheduler &m_scheduler;
    PanelWindowSystem &m_windows;
    StatePracticeEngines m_engines;
    std::unique_ptr<PracticeHubWindowController> m_hub;
    Subscription m_needs;
};

} // namespace fingora
