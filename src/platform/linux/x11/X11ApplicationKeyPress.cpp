#include "platform/linux/x11/X11ApplicationKeyPress.h"

#include "platform/linux/x11/X11WindowProperties.h"

#include <xcb/xtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace fingora {

X11ApplicationKeyPress::X11ApplicationKeyPress(QByteArray display)
{
    const auto connected = x11::connectToDisplay(display);
    if (!connected)
        return;
    m_c = connected->connection;
    m_root = connected->root;
    m_activeAtom = x11::internAtom(m_c, "_NET_ACTIVE_WINDOW");
    const xcb_query_extension_reply_t *xtest = xcb_get_extension_data(m_c, &xcb_test_id);
    m_xtest = xtest && xtest->present;
}

X11ApplicationKeyPress::~X11ApplicationKeyPress()
{
    if (m_c)
        xcb_disconnect(m_c);
}

std::optional<xcb_keycode_t> X11ApplicationKeyPress::keycodeFor(const QString &keyName)
{
    if (!m_c || keyName.size() != 1 || !keyName.at(0).isLetter())
        return std::nullopt;
    // Latin letters' keysyms are their lower-case code points.
    const xcb_keysym_t wanted = keyName.toLower().at(0).unicode();
    const xcb_setup_t *setup = xcb_get_setup(m_c);
    const int first = setup->min_keycode;
    const int count = setup->max_keycode - setup->min_keycode + 1;
    std::unique_ptr<xcb_get_keyboard_mapping_reply_t, decltype(&std::free)> map(
        xcb_get_keyboard_mapping_reply(
            m_c, xcb_get_keyboard_mapping(m_c, xcb_keycode_t(first), std::uint8_t(count)), nullptr),
        &std::free);
    if (!map)
        return std::nullopt;
    const xcb_keysym_t *syms = xcb_get_keyboard_mapping_keysyms(map.get());
    const int per = map->keysyms_per_keycode;
    std::optional<xcb_keycode_t> anyLevel;
    for (int k = 0; k < count; ++k) {
        for (int level = 0; level < per; ++level) {
            if (syms[k * per + level] != wanted)
                continue;
            if (level == 0)
                return xcb_keycode_t(first + k);
            if (!anyLevel)
                anyLevel = xcb_keycode_t(first + k);
        }
    }
    return anyLevel;
}

void X11ApplicationKeyPress::pressCode(xcb_keycode_t key)
{
    // The modifier keys down now are let go for the press and held again after it.
    std::vector<xcb_keycode_t> held;
    std::unique_ptr<xcb_get_modifier_mapping_reply_t, decltype(&std::free)> mods(
        xcb_get_modifier_mapping_reply(m_c, xcb_get_modifier_mapping(m_c), nullptr), &std::free);
    std::unique_ptr<xcb_query_keymap_reply_t, decltype(&std::free)> keymap(
        xcb_query_keymap_reply(m_c, xcb_query_keymap(m_c), nullptr), &std::free);
    if (mods && keymap) {
        const xcb_keycode_t *codes = xcb_get_modifier_mapping_keycodes(mods.get());
        const int total = xcb_get_modifier_mapping_keycodes_length(mods.get());
        for (int i = 0; i < total; ++i) {
            const xcb_keycode_t code = codes[i];
            if (code && (keymap->keys[code / 8] & (1 << (code % 8))))
                held.push_back(code);
        }
    }
    for (const xcb_keycode_t code : held)
        xcb_test_fake_input(m_c, XCB_KEY_RELEASE, code, XCB_CURRENT_TIME, m_root, 0, 0, 0);
    xcb_test_fake_input(m_c, XCB_KEY_PRESS, key, XCB_CURRENT_TIME, m_root, 0, 0, 0);
    xcb_test_fake_input(m_c, XCB_KEY_RELEASE, key, XCB_CURRENT_TIME, m_root, 0, 0, 0);
    for (const xcb_keycode_t code : held)
        xcb_test_fake_input(m_c, XCB_KEY_PRESS, code, XCB_CURRENT_TIME, m_root, 0, 0, 0);
    xcb_flush(m_c);
}

void X11ApplicationKeyPress::activate(std::uint32_t id)
{
    if (!m_c)
        return;
    xcb_client_message_event_t e {};
    e.response_type = XCB_CLIENT_MESSAGE;
    e.format = 32;
    e.window = id;
    e.type = m_activeAtom;
    e.data.data32[0] = 2; // on the user's behalf, as a pager or task bar asks
    e.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(m_c, 0, m_root,
        XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
        reinterpret_cast<const char *>(&e));
    xcb_flush(m_c);
}

bool X11ApplicationKeyPress::press(const QString &keyName)
{
    if (!m_c || !m_xtest)
        return false;
    const auto key = keycodeFor(keyName);
    if (!key)
        return false;
    pressCode(*key);
    return true;
}

} // namespace fingora
