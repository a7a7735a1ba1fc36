#pragma once
// One step of the key route: it sees, in its turn, every key the router lets through, and may
// end the route there (the steps after it do not see the key). The router calls its consumers in
// the order they were added to it (KeyRoute holds that order). Main thread.

#include "model/keymodel/KeyEvent.h"
#include "runtime/Date.h"

namespace fingora {

struct RoutedKey {
    const KeyEvent &event;
    // When the router took the key.
    Date now;
    // The key's text may be shown: the secure input monitor allows its echo.
    bool mayEcho = true;
};

class KeyConsumer {
public:
    enum class Next { goOn, stop };

    virtual ~KeyConsumer() = default;
    virtual Next takeKey(const RoutedKey &key) = 0;
};

// A step that hands every key to one member of its owner and lets the route go on.
template<class Owner, void (Owner::*take)(const KeyEvent &)>
class KeyStepOf final : public KeyConsumer {
public:
    explicit KeyStepOf(Owner &owner)
        : m_owner(owner)
    { }
    Next takeKey(const RoutedKey &key) override
    {
        (m_owner.*take)(key.event);
        return Next::goOn;
    }

private:
    Owner &m_owner;
};

} // namespace fingora
