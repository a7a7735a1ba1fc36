#include "model/input/PermissionPolling.h"

namespace fingora {

PermissionPolling::PermissionPolling(
    Scheduler &mainQueue, std::function<void()> refresh, std::function<bool()> allGranted)
    : m_refresh(std::move(refresh))
    , m_allGranted(std::move(allGranted))
    , m_timer(mainQueue)
{ }

void PermissionPolling::startPermissionPolling()
{
    if (m_timer.isActive())
        return;
    m_timer.start(1.5, [this] { tick(); });
}

void PermissionPolling::tick()
{
    m_refresh();
    if (m_allGranted())
        m_timer.stop();
}

void PermissionPolling::appBecameActive()
{
    m_refresh();
    if (!m_allGranted())
        startPermissionPolling();
}

} // namespace fingora
