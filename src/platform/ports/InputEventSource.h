#pragma once
// A source of system-wide raw input events. The handler runs on the source's own thread and
// answers whether the event may go on to other applications. A source that cannot hold events
// back one by one (X11 sees them after delivery) keeps keys away by the two standing requests
// below instead: the toggle chord always, every key press while the keyboard is captured.

#include "platform/ports/RawInputEvent.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace fingora {

// A key (mac virtual key code) with exactly these modifier flags (shift, control, option,
// command); caps lock and num lock do not matter.
struct KeyChord {
    std::uint16_t keyCode = 0;
    std::uint64_t modifierFlags = 0;
    bool operator==(const KeyChord &) const = default;
};

class InputEventSource {
public:
    using Handler = std::function<bool(const RawInputEvent &)>; // true: let it through

    virtual ~InputEventSource() = default;
    // False when the source cannot be created (no display, no permission).
    virtual bool start(Handler handler) = 0;
    // Stops delivering; when it returns, the handler is not running and will not run again.
    virtual void stop() = 0;
    // False once stopped, or once the source lost its connection and could not get it back.
    virtual bool isRunning() const = 0;
    // Called from the handler after a SourceLost event: tries to get the connection back.
    virtual bool reenable() { return false; }
    // Keeps this chord from reaching applications; none releases it. Main thread.
    virtual void setSwallowedChord(std::optional<KeyChord> chord) { (void)chord; }
    // While on, no key press reaches other applications. Main thread.
    virtual void setKeyboardCaptured(bool captured) { (void)captured; }
    // This program is about to type these keys itself (each one press and one release): their
    // events come marked as its own. Main thread.
    virtual void expectOwnKeys(const std::vector<std::uint16_t> &keyCodes) { (void)keyCodes; }
    // The keyboard is of the ANSI form (the key left of "1" then has a code of its own). Main
    // thread.
    virtual void setAnsiForm(bool ansi) { (void)ansi; }
    // Device pixels per point of the screen: click locations are reported in points. Main
    // thread.
    virtual void setPointScale(double scale) { (void)scale; }
};

} // namespace fingora
