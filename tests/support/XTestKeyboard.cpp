#include "support/XTestKeyboard.h"

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <cstdlib>
#include <vector>

namespace fingora {

XTestKeyboard::XTestKeyboard(const QString &display)
{
    int screenNumber = 0;
    m_c = xcb_connect(display.toLocal8Bit().constData(), &screenNumber);
    if (!m_c || xcb_connection_has_error(m_c)) {
        if (m_c)
            xcb_disconnect(m_c);
        m_c = nullptr;
        return;
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(m_c));
    for (int i = 0; i < screenNumber && it.rem; ++i)
        xcb_screen_next(&it);
    m_root = it.data->root;
    auto *version = xcb_test_get_version_reply(m_c, xcb_test_get_version(m_c, 2, 2), nullptr);
    if (!version) {
        xcb_disconnect(m_c);
        m_c = nullptr;
        return;
    }
    std::free(version);
}

XTestKeyboard::~XTestKeyboard()
{
    if (m_c)
        xcb_disconnect(m_c);
}

void XTestKeyboard::fake(int type, int detail)
{
    if (!m_c)
        return;
    xcb_test_fake_input(m_c, static_cast<std::uint8_t>(type), static_cast<std::uint8_t>(detail),
        XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
}

void XTestKeyboard::sync()
{
    if (!m_c)
        return;
    // A round trip: the server has handled everything sent before it.
    std::free(xcb_get_input_focus_reply(m_c, xcb_get_input_focus(m_c), nullptr));
}

void XTestKeyboard::press(int evdevKey)
{
    fake(XCB_KEY_PRESS, evdevKey + 8);
    sync();
}

void XTestKeyboard::release(int evdevKey)
{
    fake(XCB_KEY_RELEASE, evdevKey + 8);
    sync();
}

void XTestKeyboard::tap(int evdevKey, std::initializer_list<int> modifiers)
{
    for (int m : modifiers)
        fake(XCB_KEY_PRESS, m + 8);
    fake(XCB_KEY_PRESS, evdevKey + 8);
    fake(XCB_KEY_RELEASE, evdevKey + 8);
    std::vector<int> reversed(modifiers);
    for (auto it = reversed.rbegin(); it != reversed.rend(); ++it)
        fake(XCB_KEY_RELEASE, *it + 8);
    sync();
}

void XTestKeyboard::pressButton(int button)
{
    fake(XCB_BUTTON_PRESS, button);
    sync();
}

void XTestKeyboard::releaseButton(int button)
{
    fake(XCB_BUTTON_RELEASE, button);
    sync();
}

void XTestKeyboard::click(int button)
{
    fake(XCB_BUTTON_PRESS, button);
    fake(XCB_BUTTON_RELEASE, button);
    sync();
}

void XTestKeyboard::movePointer(int x, int y)
{
    if (!m_c)
        return;
    xcb_test_fake_input(m_c, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, m_root,
        static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), 0);
    sync();
}

} // namespace fingora
