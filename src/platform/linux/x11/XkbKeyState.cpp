#include "platform/linux/x11/XkbKeyState.h"

#include "platform/linux/evdev/EvdevKeyCodes.h"
#include "platform/ports/RawInputEvent.h"

#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit
#include <xcb/xcb.h>
#include <xkbcommon/xkbcommon-keysyms.h>
#include <xkbcommon/xkbcommon-x11.h>
#include <xkbcommon/xkbcommon.h>

#include <algorithm>
#include <cstdlib>

namespace fingora {

using namespace EventFlags;

std::uint64_t XkbKeyState::deviceBit(std::uint16_t mac)
{
    switch (mac) {
    case 54:
        return deviceRightCommand;
    case 55:
        return deviceLeftCommand;
    case 56:
        return deviceLeftShift;
    case 60:
        return deviceRightShift;
    case 58:
        return deviceLeftAlternate;
    case 61:
        return deviceRightAlternate;
    case 59:
        return deviceLeftControl;
    case 62:
        return deviceRightControl;
    default:
        return 0;
    }
}

void XkbKeyState::releaseKeymap()
{
    if (state)
        xkb_state_unref(state);
    if (keymap)
        xkb_keymap_unref(keymap);
    if (ctx)
        xkb_context_unref(ctx);
    state = nullptr;
    keymap = nullptr;
    ctx = nullptr;
    held.clear();
}

bool XkbKeyState::loadKeymap()
{
    if (!c)
        return false;
    if (coreKeyboard < 0)
        coreKeyboard = xkb_x11_get_core_keyboard_device_id(c);
    if (!ctx)
        ctx = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    if (coreKeyboard < 0 || !ctx)
        return false;
    xkb_keymap *map
        = xkb_x11_keymap_new_from_device(ctx, c, coreKeyboard, XKB_KEYMAP_COMPILE_NO_FLAGS);
    if (!map)
        return false;
    xkb_state *fresh = nullptr;
    if (state) {
        // A new keymap arrives while keys go on: the server's present state may already
        // include keys whose events are still queued here, so the state built so far carries
        // over and the state notices keep it in step from there.
        fresh = xkb_state_new(map);
        if (fresh)
            xkb_state_update_mask(fresh, xkb_state_serialize_mods(state, XKB_STATE_MODS_DEPRESSED),
                xkb_state_serialize_mods(state, XKB_STATE_MODS_LATCHED),
                xkb_state_serialize_mods(state, XKB_STATE_MODS_LOCKED),
                xkb_state_serialize_layout(state, XKB_STATE_LAYOUT_DEPRESSED),
                xkb_state_serialize_layout(state, XKB_STATE_LAYOUT_LATCHED),
                xkb_state_serialize_layout(state, XKB_STATE_LAYOUT_LOCKED));
    } else {
        fresh = xkb_x11_state_new_from_device(map, c, coreKeyboard);
    }
    if (!fresh) {
        xkb_keymap_unref(map);
        return false;
    }
    if (state)
        xkb_state_unref(state);
    if (keymap)
        xkb_keymap_unref(keymap);
    keymap = map;
    state = fresh;
    readModifierMapping();
    return true;
}

void XkbKeyState::selectEvents(std::uint16_t stateDetails)
{
    const std::uint16_t events = XCB_XKB_EVENT_TYPE_NEW_KEYBOARD_NOTIFY
        | XCB_XKB_EVENT_TYPE_MAP_NOTIFY | XCB_XKB_EVENT_TYPE_STATE_NOTIFY
        | XCB_XKB_EVENT_TYPE_CONTROLS_NOTIFY;
    const std::uint16_t nknDetails = XCB_XKB_NKN_DETAIL_KEYCODES;
    const std::uint16_t mapParts = XCB_XKB_MAP_PART_KEY_TYPES | XCB_XKB_MAP_PART_KEY_SYMS
        | XCB_XKB_MAP_PART_MODIFIER_MAP | XCB_XKB_MAP_PART_EXPLICIT_COMPONENTS
        | XCB_XKB_MAP_PART_KEY_ACTIONS | XCB_XKB_MAP_PART_VIRTUAL_MODS
        | XCB_XKB_MAP_PART_VIRTUAL_MOD_MAP;
    xcb_xkb_select_events_details_t details = {};
    details.affectNewKeyboard = nknDetails;
    details.newKeyboardDetails = nknDetails;
    details.affectState = stateDetails;
    details.stateDetails = stateDetails;
    details.affectCtrls = std::uint32_t {XCB_XKB_BOOL_CTRL_REPEAT_KEYS}
        | std::uint32_t {XCB_XKB_CONTROL_PER_KEY_REPEAT}
        | std::uint32_t {XCB_XKB_CONTROL_CONTROLS_ENABLED};
    details.ctrlDetails = details.affectCtrls;
    xcb_xkb_select_events_aux(c, static_cast<xcb_xkb_device_spec_t>(coreKeyboard), events, 0, 0,
        mapParts, mapParts, &details);
}

void XkbKeyState::pressKey(std::uint32_t xKeycode, bool down)
{
    if (down)
        held.insert(xKeycode);
    else
        held.erase(xKeycode);
    if (state)
        xkb_state_update_key(state, xKeycode, down ? XKB_KEY_DOWN : XKB_KEY_UP);
}

void XkbKeyState::releaseAll()
{
    const std::set<std::uint32_t> down = held;
    for (std::uint32_t code : down)
        pressKey(code, false);
}

// Which real modifiers Alt, Super, the third level and Num Lock sit on.
void XkbKeyState::readModifierMapping()
{
    altMask = superMask = level3Mask = numLockMask = 0;
    auto *reply = xcb_get_modifier_mapping_reply(c, xcb_get_modifier_mapping(c), nullptr);
    if (reply) {
        const xcb_keycode_t *codes = xcb_get_modifier_mapping_keycodes(reply);
        const int perModifier = reply->keycodes_per_modifier;
        for (int mod = 0; mod < 8; ++mod) {
            for (int i = 0; i < perModifier; ++i) {
                const xcb_keycode_t code = codes[mod * perModifier + i];
                if (!code)
                    continue;
                const xkb_keysym_t *syms = nullptr;
                const int n = xkb_keymap_key_get_syms_by_level(keymap, code, 0, 0, &syms);
                for (int s = 0; s < n; ++s) {
                    const std::uint16_t bit = static_cast<std::uint16_t>(1u << mod);
                    switch (syms[s]) {
                    case XKB_KEY_Alt_L:
                    case XKB_KEY_Alt_R:
                    case XKB_KEY_Meta_L:
                    case XKB_KEY_Meta_R:
                        altMask |= bit;
                        break;
                    case XKB_KEY_Super_L:
                    case XKB_KEY_Super_R:
                        superMask |= bit;
                        break;
                    case XKB_KEY_ISO_Level3_Shift:
                    case XKB_KEY_Mode_switch:
                        level3Mask |= bit;
                        break;
                    case XKB_KEY_Num_Lock:
                        numLockMask |= bit;
                        break;
                    default:
                        break;
                    }
                }
            }
        }
        std::free(reply);
    }
    // The usual places when the map names none.
    if (!altMask)
        altMask = XCB_MOD_MASK_1;
    if (!superMask)
        superMask = XCB_MOD_MASK_4;
}

bool XkbKeyState::realModsActive(std::uint16_t mask, int which) const
{
    static const char *const names[8] = {XKB_MOD_NAME_SHIFT, XKB_MOD_NAME_CAPS,
        XKB_MOD_NAME_CTRL, "Mod1", "Mod2", "Mod3", "Mod4", "Mod5"};
    for (int i = 0; i < 8; ++i) {
        if ((mask & (1u << i))
            && xkb_state_mod_name_is_active(state, names[i], static_cast<xkb_state_component>(which))
                > 0)
            return true;
    }
    return false;
}

std::uint16_t XkbKeyState::macCode(std::uint32_t xKeycode, bool ansi) const
{
    const int evdev = static_cast<int>(xKeycode) - EvdevKeyCodes::x11KeycodeOffset;
    return EvdevKeyCodes::macKeyCode(evdev, ansi).value_or(noKey);
}

std::uint64_t XkbKeyState::flags(bool ansi) const
{
    std::uint64_t f = 0;
    if (realModsActive(XCB_MOD_MASK_SHIFT, XKB_STATE_MODS_EFFECTIVE))
        f |= shift;
    if (realModsActive(XCB_MOD_MASK_CONTROL, XKB_STATE_MODS_EFFECTIVE))
        f |= control;
    if (realModsActive(altMask | level3Mask, XKB_STATE_MODS_EFFECTIVE))
        f |= alternate;
    if (realModsActive(superMask, XKB_STATE_MODS_EFFECTIVE))
        f |= command;
    if (realModsActive(XCB_MOD_MASK_LOCK, XKB_STATE_MODS_LOCKED))
        f |= alphaShift;
    for (std::uint32_t code : held)
        f |= deviceBit(macCode(code, ansi));
    return f;
}

QString XkbKeyState::text(std::uint32_t xKeycode) const
{
    char buffer[64];
    // With Control held, xkbcommon turns a letter into a control character (U+0003 for
    // Control+C), which names no key: take the character of the key's symbol instead.
    if (xkb_state_mod_name_is_active(state, XKB_MOD_NAME_CTRL, XKB_STATE_MODS_EFFECTIVE) > 0) {
        const int n
            = xkb_keysym_to_utf8(xkb_state_key_get_one_sym(state, xKeycode), buffer, sizeof buffer);
        // The count includes the terminating byte.
        return n > 1 ? QString::fromUtf8(buffer, n - 1) : QString();
    }
    const int n = xkb_state_key_get_utf8(state, xKeycode, buffer, sizeof buffer);
    if (n <= 0)
        return {};
    return QString::fromUtf8(buffer, std::min<int>(n, sizeof buffer - 1));
}

} // namespace fingora
