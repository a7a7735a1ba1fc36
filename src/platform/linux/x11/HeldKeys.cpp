#include "platform/linux/x11/HeldKeys.h"

#include "platform/linux/x11/XkbKeyState.h"

#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit
#include <xcb/xcb.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>

namespace fingora {

void HeldKeys::readRepeatControls()
{
    if (!m_xkb.c || m_xkb.coreKeyboard < 0)
        return;
    auto *reply = xcb_xkb_get_controls_reply(m_xkb.c,
        xcb_xkb_get_controls(m_xkb.c, static_cast<xcb_xkb_device_spec_t>(m_xkb.coreKeyboard)),
        nullptr);
    if (!reply)
        return;
    m_repeatEnabled = reply->enabledControls & XCB_XKB_BOOL_CTRL_REPEAT_KEYS;
    m_repeatDelay = reply->repeatDelay / 1000.0;
    m_repeatInterval = std::max(1, static_cast<int>(reply->repeatInterval)) / 1000.0;
    std::copy(std::begin(reply->perKeyRepeat), std::end(reply->perKeyRepeat), m_perKeyRepeat);
    std::free(reply);
    if (!m_repeatEnabled)
        m_repeatingKey.reset();
}

bool HeldKeys::repeats(std::uint32_t xKeycode) const
{
    return m_repeatEnabled && xKeycode < 256
        && (m_perKeyRepeat[xKeycode / 8] & (1u << (xKeycode % 8)));
}

std::optional<RawInputEvent> HeldKeys::key(
    std::uint32_t xKeycode, bool press, bool ansi, double now, bool mayRepeat)
{
    const std::uint16_t mac = m_xkb.macCode(xKeycode, ansi);
    const bool wasDown = m_xkb.held.count(xKeycode) > 0;
    RawInputEvent event;
    event.keyCode = mac;
    event.timestamp = now;

    if (XkbKeyState::isModifierKeyCode(mac)) {
        if (press == wasDown)
            return std::nullopt; // modifier keys do not repeat, and a stale release says nothing
        m_xkb.pressKey(xKeycode, press);
        event.type = RawEventType::FlagsChanged;
        event.flags = m_xkb.flags(ansi);
        return event;
    }
    if (press) {
        event.type = RawEventType::KeyDown;
        event.flags = m_xkb.flags(ansi);
        event.characters = m_xkb.text(xKeycode);
        event.isAutorepeat = wasDown;
        if (!wasDown) {
            m_xkb.pressKey(xKeycode, true);
            // As the server does: the key pressed last repeats while it is held.
            m_repeatingKey.reset();
            if (mayRepeat && repeats(xKeycode)) {
                m_repeatingKey = xKeycode;
                m_nextRepeatAt = now + m_repeatDelay;
            }
        }
        return event;
    }
    if (!wasDown)
        return std::nullopt;
    if (m_repeatingKey == xKeycode)
        m_repeatingKey.reset();
    m_xkb.pressKey(xKeycode, false);
    event.type = RawEventType::KeyUp;
    event.flags = m_xkb.flags(ansi);
    return event;
}

std::vector<RawInputEvent> HeldKeys::releaseAll(bool ansi, double now)
{
    std::vector<RawInputEvent> told;
    bool modifiers = false;
    const std::set<std::uint32_t> down = m_xkb.held;
    for (std::uint32_t code : down) {
        const std::uint16_t mac = m_xkb.macCode(code, ansi);
        if (XkbKeyState::isModifierKeyCode(mac)) {
            m_xkb.pressKey(code, false);
            modifiers = true;
        } else if (auto up = key(code, false, ansi, now)) {
            told.push_back(*up);
        }
    }
    m_repeatingKey.reset();
    if (modifiers) {
        // One change for all of them: the flags with every modifier up.
        RawInputEvent flags;
        flags.type = RawEventType::FlagsChanged;
        flags.flags = m_xkb.flags(ansi);
        flags.timestamp = now;
        told.push_back(flags);
    }
    return told;
}

int HeldKeys::msUntilRepeat(double now) const
{
    if (!m_repeatingKey)
        return -1;
    const double wait = m_nextRepeatAt - now;
    return wait <= 0 ? 0 : static_cast<int>(std::ceil(wait * 1000.0));
}

std::optional<RawInputEvent> HeldKeys::repeatIfDue(bool ansi, double now)
{
    if (!m_repeatingKey || now < m_nextRepeatAt || !m_xkb.state)
        return std::nullopt;
    RawInputEvent event;
    event.type = RawEventType::KeyDown;
    event.keyCode = m_xkb.macCode(*m_repeatingKey, ansi);
    event.flags = m_xkb.flags(ansi);
    event.characters = m_xkb.text(*m_repeatingKey);
    event.isAutorepeat = true;
    event.timestamp = now;
    // A late wake-up does not make up for missed repeats.
    m_nextRepeatAt = std::max(m_nextRepeatAt + m_repeatInterval, now + m_repeatInterval / 2);
    return event;
}

} // namespace fingora
