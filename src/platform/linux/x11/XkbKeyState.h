#pragma once
// The keyboard state both system-wide key sources keep themselves: the X server's keymap read
// through xkbcommon-x11, an xkbcommon state driven by the keys seen, and what it makes of a key
// in the key listener's terms (mac virtual key code by position, event flags with device bits,
// the typed text). Used on one source thread only.

#include <QString>

#include <cstdint>
#include <set>

struct xcb_connection_t;
struct xkb_context;
struct xkb_keymap;
struct xkb_state;

namespace fingora {

class XkbKeyState {
public:
    XkbKeyState() = default;
    ~XkbKeyState() { releaseKeymap(); }
    XkbKeyState(const XkbKeyState &) = delete;
    XkbKeyState &operator=(const XkbKeyState &) = delete;

    static constexpr std::uint16_t noKey = 0xFFFF;
    // The mac codes of the modifier keys (54 ... 63).
    static bool isModifierKeyCode(std::uint16_t mac) { return mac >= 54 && mac <= 63; }
    // The left/right device bit of a modifier key's mac code; 0 for other keys.
    static std::uint64_t deviceBit(std::uint16_t mac);

    // Reads the core keyboard's keymap from `c` (its core keyboard device id is looked up once).
    // A state built so far carries its modifiers and group over to the new keymap.
    bool loadKeymap();
    void releaseKeymap();
    // Asks the server to tell of keymap changes, auto-repeat setting changes and the state
    // changes named (XKB state parts).
    void selectEvents(std::uint16_t stateDetails);
    void pressKey(std::uint32_t xKeycode, bool down);
    // Forgets every key held (modifiers held included); locks stay.
    void releaseAll();

    std::uint16_t macCode(std::uint32_t xKeycode, bool ansi) const;
    // The event flags of the present state: modifiers by meaning, sides by the keys held.
    std::uint64_t flags(bool ansi) const;
    QString text(std::uint32_t xKeycode) const;
    bool realModsActive(std::uint16_t mask, int which) const;

    xcb_connection_t *c = nullptr;
    std::int32_t coreKeyboard = -1;
    xkb_context *ctx = nullptr;
    xkb_keymap *keymap = nullptr;
    xkb_state *state = nullptr;
    // Real modifier masks of the keys by meaning.
    std::uint16_t altMask = 0, superMask = 0, level3Mask = 0, numLockMask = 0;
    std::set<std::uint32_t> held; // X key codes down

private:
    void readModifierMapping();
};

} // namespace fingora
