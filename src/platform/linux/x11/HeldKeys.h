#pragma once
// The keys held down, as both system-wide key sources tell them to the key listener, on top of
// the keyboard state they keep: a key report becomes a key down, a key up or a change of
// modifiers; a press of a key already down is an auto-repeat; modifier keys never repeat, and a
// release never seen going down is stale. Every key held can be let go at once, for a gap in
// the reports cannot say what was let go during it.
//
// Neither source gets the auto-repeats the desktop makes: XInput 2 raw events carry none, and
// an input device repeats on the kernel's timing, if at all. So while the key pressed last is
// held, its repeats are made here on the X server's delay and interval, which follow the
// desktop's settings (a Wayland compositor hands its own to XWayland), and a held key stays lit
// for as long as it is held on either source. Used on one source thread only.

#include "platform/ports/RawInputEvent.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace fingora {

class XkbKeyState;

class HeldKeys {
public:
    explicit HeldKeys(XkbKeyState &xkb)
        : m_xkb(xkb)
    { }

    // Reads the server's auto-repeat settings: at start and after each change.
    void readRepeatControls();

    // A key went down or up at `now` (steady seconds): what the listener is told, if anything.
    // `mayRepeat`: the key repeats while held if the server's settings say so.
    std::optional<RawInputEvent> key(
        std::uint32_t xKeycode, bool press, bool ansi, double now, bool mayRepeat = true);
    // Every key still held goes up: what the listener is told.
    std::vector<RawInputEvent> releaseAll(bool ansi, double now);

    // Milliseconds until the held key's next repeat is due; -1 while none repeats.
    int msUntilRepeat(double now) const;
    // The held key's repeat, once it is due.
    std::optional<RawInputEvent> repeatIfDue(bool ansi, double now);

private:
    bool repeats(std::uint32_t xKeycode) const;

    XkbKeyState &m_xkb;
    bool m_repeatEnabled = true;
    double m_repeatDelay = 0.66;
    double m_repeatInterval = 0.04;
    std::uint8_t m_perKeyRepeat[32] = {};
    std::optional<std::uint32_t> m_repeatingKey;
    double m_nextRepeatAt = 0;
};

} // namespace fingora
