#pragma once
// Why keys typed in other applications cannot be read now, when they cannot: what the user
// sees named in the banner, the primer, the settings and the console.

namespace fingora {

enum class KeyInputGap {
    none, // keys can be read
    noXInput, // the X server offers no XInput 2.2
    noKeyDevice, // Wayland: no keyboard of this session's seat opens for reading
    noLoginManager, // Wayland: no login manager (logind) answers on the system bus
    noLoginSession, // Wayland: the login manager names no session for this program
    noSeat, // Wayland: the login session sits at no seat (a remote login): no keyboard is its own
    keyStreamRefused, // the key stream named in place of the devices is served by another user
};

// Something that can tell why keys cannot be read. Main thread; never waits long.
class KeyInputAccess {
public:
    virtual ~KeyInputAccess() = default;
    virtual KeyInputGap keyInputGap() const = 0;
};

// Whether this is a Wayland session, where keys are read from the input devices and Input
// Monitoring is granted by membership of the `input` group, not asked for.
bool keysFromInputDevices();

} // namespace fingora
