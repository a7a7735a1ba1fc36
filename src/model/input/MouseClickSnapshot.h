#pragma once
// A mouse-button press seen by the key listener.

#include <QPointF>

#include <cstdint>
#include <optional>

namespace fingora {

struct MouseClickSnapshot {
    QPointF locationAX; // global, origin at the top left of the main screen
    std::optional<std::int32_t>
        targetPID; // the process the click goes to, when the event names one
    bool operator==(const MouseClickSnapshot &) const = default;
};

} // namespace fingora
