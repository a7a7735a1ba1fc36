#include "model/placement/FieldPlacement.h"

namespace fingora {

FieldPlacement::FieldPlacement(Factory *factory)
    : m_factory(factory)
{ }

const std::shared_ptr<OverlayFieldTracker> &FieldPlacement::attach(OverlayPanel &panel)
{
    if (m_factory)
        m_tracker = m_factory->makeTracker(panel);
    return m_tracker;
}

void FieldPlacement::detach()
{
    if (m_tracker)
        m_tracker->stop();
    m_tracker.reset();
}

void FieldPlacement::start()
{
    if (m_tracker)
        m_tracker->start();
}

void FieldPlacement::stop()
{
    if (m_tracker)
        m_tracker->stop();
}

void FieldPlacement::stopForQuit()
{
    if (m_tracker)
        m_tracker->stopForQuit();
}

void FieldPlacement::giveBackRoomNow()
{
    if (m_tracker)
        m_tracker->giveBackRoomNow();
}

void FieldPlacement::overlayRestorationReadinessChanged()
{
    if (m_tracker)
        m_tracker->overlayRestorationReadinessChanged();
}

void FieldPlacement::cancelPendingRoomRestoration()
{
    if (m_tracker)
        m_tracker->cancelPendingRoomRestoration();
}

void FieldPlacement::setUserDidManuallyReposition(bool value)
{
    if (m_tracker)
        m_tracker->setUserDidManuallyReposition(value);
}

void FieldPlacement::clearPendingClick()
{
    if (m_tracker)
        m_tracker->clearPendingClick();
}

void FieldPlacement::restoreAllRoom(bool duringDismissal)
{
    if (m_tracker)
        m_tracker->restoreAllRoom(duringDismissal);
}

void FieldPlacement::restoreRoomAfterDismissal()
{
    if (m_tracker)
        m_tracker->restoreRoomAfterDismissal();
}

bool FieldPlacement::hasShrunkWindows() const
{
    return m_tracker && m_tracker->hasShrunkWindows();
}

void FieldPlacement::pauseRoomForClick()
{
    if (m_tracker)
        m_tracker->pauseRoomForClick();
}

void FieldPlacement::finishRoomClick(
    ClickVisibility::Target target, bool insideOverlay, bool hiding)
{
    if (m_tracker)
        m_tracker->finishRoomClick(target, insideOverlay, hiding);
}

void FieldPlacement::applySettingChange()
{
    if (m_tracker)
        m_tracker->applySettingChange();
}

void FieldPlacement::reapplyPlacementForFrontApp()
{
    if (m_tracker)
        m_tracker->reapplyPlacementForFrontApp();
}

void FieldPlacement::keyboardShapeChanged()
{
    if (m_tracker)
        m_tracker->keyboardShapeChanged();
}

void FieldPlacement::updateCaretPosition()
{
    if (m_tracker)
        m_tracker->updateCaretPosition();
}

std::optional<PlacementScreen> FieldPlacement::focusedFieldScreen() const
{
    return m_tracker ? m_tracker->focusedFieldScreen() : std::nullopt;
}

} // namespace fingora
