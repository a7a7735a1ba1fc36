#include "app/PracticeHubHost.h"

#include "model/hub/PracticeHubWindowController.h"
#include "ui/hub/HubWindow.h"

namespace fingora {

PracticeHubHost::PracticeHubHost(AppState &state, Scheduler &scheduler, PanelWindowSystem &windows)
    : m_state(state)
    , m_scheduler(scheduler)
    , m_windows(windows)
    , m_engines(state)
{ }

PracticeHubHost::~PracticeHubHost()
{
    release();
}

void PracticeHubHost::release()
{
    m_needs.cancel();
    m_hub.reset();
}

void PracticeHubHost::open(HubExercise exercise)
{
    if (!m_hub) {
        m_hub = std::make_unique<PracticeHubWindowController>(
            m_state, m_scheduler, [this]() -> std::unique_ptr<HubPanelSurface> {
                return std::make_unique<HubWindow>(m_state, *m_hub, m_scheduler, m_windows);
            });
        m_needs = m_hub->neededHeightChanged.connect([this] { neededHeightChanged.send(); });
    }
    m_hub->show(exercise);
}

void PracticeHubHost::showChooser()
{
    if (m_hub)
        m_hub->setExercise(HubExercise::chooser);
}

void PracticeHubHost::hide()
{
    if (m_hub)
        m_hub->hide();
}

void PracticeHubHost::dock(const QRectF &overlayFrame, std::optional<QRectF> visibleFrame,
    const PracticeUnit::HubPlace &place)
{
    if (m_hub)
        m_hub->dock(overlayFrame, visibleFrame, place);
}

double PracticeHubHost::neededHeight() const
{
    return m_hub ? m_hub->neededHeight() : PracticeHubWindowController::panelHeight;
}

std::optional<QRectF> PracticeHubHost::panelFrame() const
{
    if (m_hub && m_hub->panel())
        return m_hub->panel()->frame();
    return std::nullopt;
}

} // namespace fingora
