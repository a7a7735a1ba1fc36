#pragma once
// One process-wide switch that tells continuously animated views to hold still: on while the
// system saves power, runs hot, or the user has asked for less motion. Beside it, whether the
// overlay and the speed counter panels are currently hidden behind other windows.

#include "runtime/Published.h"
#include "runtime/Scheduler.h"
#include "runtime/Subscription.h"

#include <atomic>
#include <memory>
#include <thread>

namespace fingora {

class MotionPreference;
class PowerState;

class PerformanceProfile {
public:
    // Reads the inputs at once and follows their change notices. Create it on the main thread;
    // the three dependencies must outlive it.
    PerformanceProfile(PowerState &power, MotionPreference &motion, Scheduler &mainQueue);
    ~PerformanceProfile();
    PerformanceProfile(const PerformanceProfile &) = delete;
    PerformanceProfile &operator=(const PerformanceProfile &) = delete;

    // The instance the views consult: the one installed by the program (or a test), otherwise
    // one that sees none of the inputs and so never asks to reduce motion.
    static PerformanceProfile &shared();
    // Makes `profile` the shared instance (none: back to the quiet one).
    static void install(std::shared_ptr<PerformanceProfile> profile);

    // Fires before any field below changes.
    Signal<> objectWillChange;

    const Published<bool> &reduceMotion() const { return m_reduceMotion; }
    Published<bool> overlayOccluded {false, &objectWillChange};
    Published<bool> counterOccluded {false, &objectWillChange};

    // Computes the switch from the inputs; safe to call from any thread (the field itself is
    // only written on the main thread).
    void recompute();

private:
    PerformanceProfile();
    bool inputsAskForStillness() const;

    PowerState *m_power = nullptr;
    MotionPreference *m_motion = nullptr;
    Scheduler *m_mainQueue = nullptr;
    std::thread::id m_mainThread = std::this_thread::get_id();
    Published<bool> m_reduceMotion {false, &objectWillChange};
    std::atomic<bool> m_stored {false};
    // Posted updates hold this weakly and do nothing once the instance is gone.
    std::shared_ptr<int> m_lifetime = std::make_shared<int>(0);
    SubscriptionBag m_notices;
};

} // namespace fingora
