#pragma once
// Power mode and thermal state as a test sets them.

#include "platform/ports/PowerState.h"
#include "runtime/Signal.h"

#include <atomic>

namespace fingora {

class FakePowerState : public PowerState {
public:
    bool isLowPowerModeEnabled() const override { return lowPower; }
    ThermalState thermalState() const override { return thermal; }
    Subscription onPowerStateChange(std::function<void()> handler) override
    {
        return powerChanged.connect(std::move(handler));
    }
    Subscription onThermalStateChange(std::function<void()> handler) override
    {
        return thermalChanged.connect(std::move(handler));
    }

    // Sets the value and sends the system's notice, as a switch in the system settings does.
    void setLowPower(bool value)
    {
        lowPower = value;
        powerChanged.send();
    }
    void setThermal(ThermalState value)
    {
        thermal = value;
        thermalChanged.send();
    }

    std::atomic<bool> lowPower {false};
    std::atomic<ThermalState> thermal {ThermalState::nominal};
    Signal<> powerChanged;
    Signal<> thermalChanged;
};

} // namespace fingora
