#pragma once
// The machine's power and heat state as the animations care about it: whether a low-power
// mode is on and how hot the machine runs.

#include "runtime/Subscription.h"

#include <functional>

namespace fingora {

enum class ThermalState { nominal, fair, serious, critical };

class PowerState {
public:
    virtual ~PowerState() = default;
    // True while the system runs in its power-saving mode; false when it cannot tell.
    virtual bool isLowPowerModeEnabled() const = 0;
    // Nominal when the system reports no thermal state.
    virtual ThermalState thermalState() const = 0;
    // Called when the power mode may have changed (on the main thread for the real backends).
    virtual Subscription onPowerStateChange(std::function<void()> handler) = 0;
    // Called when the thermal state may have changed.
    virtual Subscription onThermalStateChange(std::function<void()> handler) = 0;
};

} // namespace fingora
