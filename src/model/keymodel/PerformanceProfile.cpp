#include "model/keymodel/PerformanceProfile.h"

#include "platform/ports/MotionPreference.h"
#include "platform/ports/PowerState.h"

#include <mutex>

namespace fingora {

namespace {

std::mutex g_sharedMutex;
std::shared_ptr<PerformanceProfile> g_installed;

} // namespace

PerformanceProfile::PerformanceProfile() = default;

PerformanceProfile::PerformanceProfile(
    PowerState &power, MotionPreference &motion, Scheduler &mainQueue)
    : m_power(&power)
    , m_motion(&motion)
    , m_mainQueue(&mainQueue)
{
    recompute();
    m_notices += power.onPowerStateChange([this] { recompute(); });
    m_notices += power.onThermalStateChange([this] { recompute(); });
    m_notices += motion.onChange([this] { recompute(); });
}

PerformanceProfile::~PerformanceProfile() = default;

PerformanceProfile &PerformanceProfile::shared()
{
    std::lock_guard lock(g_sharedMutex);
    if (g_installed)
        return *g_installed;
    static PerformanceProfile quiet;
    return quiet;
}

void PerformanceProfile::install(std::shared_ptr<PerformanceProfile> profile)
{
    std::lock_guard lock(g_sharedMutex);
    g_installed = std::move(profile);
}

bool PerformanceProfile::inputsAskForStillness() const
{
    if (m_power && m_power->isLowPowerModeEnabled())
        return true;
    if (m_power) {
        const ThermalState thermal = m_power->thermalState();
        if (thermal == ThermalState::serious || thermal == ThermalState::critical)
            return true;
    }
    return m_motion && m_motion->reduceMotion();
}

void PerformanceProfile::recompute()
{
    const bool v = inputsAskForStillness();
    if (v == m_stored.load())
        return;
    if (std::this_thread::get_id() == m_mainThread || !m_mainQueue) {
        m_reduceMotion = v;
        m_stored = v;
        return;
    }
    std::weak_ptr<int> alive = m_lifetime;
    m_mainQueue->post([this, alive, v] {
        if (!alive.lock())
            return;
        m_reduceMotion = v;
        m_stored = v;
    });
}

} // namespace fingora
