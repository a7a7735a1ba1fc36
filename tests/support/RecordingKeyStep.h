#pragma once
// A step of the key route that keeps every key it is handed, for tests that read back what the
// router let through. Main thread.

#include "model/input/KeyConsumer.h"

#include <vector>

namespace fingora::testing {

class RecordingKeyStep : public KeyConsumer {
public:
    std::vector<KeyEvent> keys;

    Next takeKey(const RoutedKey &key) override
    {
        keys.push_back(key.event);
        return Next::goOn;
    }
};

} // namespace fingora::testing
