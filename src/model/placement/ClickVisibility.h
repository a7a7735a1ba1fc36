#pragma once
// What a mouse click hit: an element that takes text, something else in another application,
// this program's own windows, or a place the accessibility service cannot describe in time.
// Answers from a hit test and a short walk up the element tree within a fixed time budget; it
// blocks its caller for up to about 0.4 s, so it runs on a worker queue. No state.

#include "model/input/MouseClickSnapshot.h"

#include <QRectF>

#include <cstdint>
#include <functional>
#include <optional>

namespace fingora {

class AccessibilityElements;
struct AccessibilityElement;

namespace ClickVisibility {

enum class Target { editable, outside, overlay, unavailable };

inline constexpr double hitTestTimeout = 0.1;
inline constexpr double elementTimeout = 0.08;
inline constexpr double budget = 0.4;
inline constexpr int maxExamined = 8;

// `ownPid` is this program's process; `uptime` reads a steady clock in seconds.
Target target(const MouseClickSnapshot &click, AccessibilityElements &accessibility,
    std::int64_t ownPid, const std::function<double()> &uptime);

// Role in the text roles, else the element's own editable flag, else a text selection with a
// value that can be set.
bool isEditable(AccessibilityElements &accessibility, const AccessibilityElement &element);
std::optional<QRectF> frame(
    AccessibilityElements &accessibility, const AccessibilityElement &element);

} // namespace ClickVisibility

} // namespace fingora
