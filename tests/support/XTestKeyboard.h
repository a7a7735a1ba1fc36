#pragma once
// Types on a test's X server through the XTEST extension, key by key in evdev codes (the
// server's key codes less 8), as a user at the keyboard would. Every call returns once the
// server has taken the keys in.

#include <QString>

#include <initializer_list>

struct xcb_connection_t;

namespace fingora {

class XTestKeyboard {
public:
    explicit XTestKeyboard(const QString &display);
    ~XTestKeyboard();
    XTestKeyboard(const XTestKeyboard &) = delete;
    XTestKeyboard &operator=(const XTestKeyboard &) = delete;

    bool isConnected() const { return m_c != nullptr; }

    void press(int evdevKey);
    void release(int evdevKey);
    // Presses the modifiers in order, taps the key, releases the modifiers in reverse order.
    void tap(int evdevKey, std::initializer_list<int> modifiers = {});
    // Mouse buttons 1 to 3, where the pointer is.
    void pressButton(int button);
    void releaseButton(int button);
    void click(int button);
    void movePointer(int x, int y);

private:
    void fake(int type, int detail);
    void sync();

    xcb_connection_t *m_c = nullptr;
    unsigned m_root = 0;
};

} // namespace fingora
