#include "model/hub/PanelMoveMemory.h"

#include "platform/ports/SettingsStore.h"

namespace fingora {

PanelMoveMemory::PanelMoveMemory(SettingsStore &store, QString key)
    : m_store(store)
    , m_key(std::move(key))
{ }

void PanelMoveMemory::setFrame(HubPanelSurface &panel, const QRectF &frame)
{
    m_ownFrames.note(frame);
    m_isProgrammaticMove = true;
    panel.setFrame(frame);
    m_isProgrammaticMove = false;
}

bool PanelMoveMemory::panelDidMove(const HubPanelSurface &panel)
{
    if (m_isProgrammaticMove)
        return false;
    // A late report of a move of our own, and of the ones before it, is no user's move.
    if (m_ownFrames.consume(panel.frame()))
        return false;
    save(panel);
    return true;
}

void PanelMoveMemory::save(const HubPanelSurface &panel)
{
    const std::optional<HubScreen> screen = panel.screenHoldingCentre();
    if (!screen)
        return;
    if (const auto rel = PanelPosition::fractions(panel.frame(), screen->visibleFrame))
        m_store.setObject(m_key, QVariantList {rel->x(), rel->y()});
}

std::optional<QPointF> PanelMoveMemory::saved() const
{
    return PanelPosition::saved(m_store, m_key);
}

} // namespace fingora
