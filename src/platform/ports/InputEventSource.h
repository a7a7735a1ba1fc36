#pragma once
// A source of system-wide raw input events. The handler runs on the source's own thread.

#include "platform/ports/RawInputEvent.h"

#include <functional>

namespace fingora {

class InputEventSource {
public:
    using Handler = std::function<void(const RawInputEvent &)>;

    virtual ~InputEventSource() = default;
    // False when the source cannot be created (no display, no permission).
    virtual bool start(Handler handler) = 0;
    virtual void stop() = 0;
    virtual bool isRunning() const = 0;
};

} // namespace fingora
