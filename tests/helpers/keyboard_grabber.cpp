// Holds the keyboard grabbed the way screen lockers and popups do, on a small override-redirect
// window of its own, without taking the focus. Commands on standard input, one a line: "grab"
// and "release"; each is answered with "ok <command>" once done ("failed grab" when the server
// refused). Its window class is on no list of known prompts.

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main()
{
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c))
        return 1;
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t window = xcb_generate_id(c);
    const std::uint32_t values[] = {1}; // override-redirect
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 8, 8, 0,
        XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_OVERRIDE_REDIRECT, values);
    const char windowClass[] = "keyboard-grabber\0Keyboard-grabber";
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8,
        sizeof windowClass, windowClass);
    xcb_map_window(c, window);
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr)); // mapped by now

    char line[64];
    while (std::fgets(line, sizeof line, stdin)) {
        line[std::strcspn(line, "\r\n")] = '\0';
        if (std::strcmp(line, "grab") == 0) {
            auto *reply = xcb_grab_keyboard_reply(c,
                xcb_grab_keyboard(c, 0, window, XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC,
                    XCB_GRAB_MODE_ASYNC),
                nullptr);
            const bool ok = reply && reply->status == XCB_GRAB_STATUS_SUCCESS;
            std::free(reply);
            std::printf(ok ? "ok grab\n" : "failed grab\n");
        } else if (std::strcmp(line, "release") == 0) {
            xcb_ungrab_keyboard(c, XCB_CURRENT_TIME);
            std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
            std::printf("ok release\n");
        }
        std::fflush(stdout);
    }
    xcb_disconnect(c);
    return 0;
}
