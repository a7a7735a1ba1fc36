#pragma once
// The elements of other applications' accessibility trees: the focused element, its frame, its
// caret, its role and states, its parent, the element under a point, and the changes of focus,
// caret and window that one application reports. Frames are in "AX" coordinates (origin at the
// top left of the primary screen, y down) and in the toolkit's logical pixels.
//
// Every read blocks its caller until the other application answers or `timeout` seconds have
// passed for each message it sends (a failed read is absent, never an error), so reads belong
// on a worker queue, never on the main thread. Reads may run on any thread.

#include "runtime/Subscription.h"

#include <QPointF>
#include <QRectF>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace fingora {

// One element of another application's tree: where it lives on the bus and its path there.
// Two handles are equal when they name the same element.
struct AccessibilityElement {
    QString service;
    QString path;
    bool operator==(const AccessibilityElement &) const = default;
};

// A text selection: its start and its length in characters (0: the insertion point).
struct AccessibilityTextRange {
    std::int64_t location = 0;
    std::int64_t length = 0;
    bool operator==(const AccessibilityTextRange &) const = default;
};

class AccessibilityElements {
public:
    virtual ~AccessibilityElements() = default;

    // The element that has the keyboard focus inside process `pid`; with no pid, the one that
    // has it on the whole desktop.
    virtual std::optional<AccessibilityElement> focusedElement(
        std::optional<std::int64_t> pid, double timeout)
        = 0;
    // The element's position and size.
    virtual std::optional<QRectF> frame(const AccessibilityElement &element, double timeout) = 0;
    // The selected text range, or the insertion point as an empty range.
    virtual std::optional<AccessibilityTextRange> selectedTextRange(
        const AccessibilityElement &element, double timeout)
        = 0;
    // The bounds of a range of the element's text; an empty range gives the insertion point.
    virtual std::optional<QRectF> boundsForRange(
        const AccessibilityElement &element, AccessibilityTextRange range, double timeout)
        = 0;
    // The line the insertion point is on; none where the service does not say.
    virtual std::optional<std::int64_t> insertionPointLineNumber(
        const AccessibilityElement &element, double timeout)
        = 0;
    // The process that serves the element.
    virtual std::optional<std::int64_t> processId(
        const AccessibilityElement &element, double timeout)
        = 0;
    // The element's role in the names "AXTextField", "AXTextArea", "AXComboBox",
    // "AXSearchField", "AXWindow", ...; empty when unknown or unreadable.
    virtual QString role(const AccessibilityElement &element, double timeout) = 0;
    // Whether the element says it can be edited; none when it does not say.
    virtual std::optional<bool> editable(const AccessibilityElement &element, double timeout) = 0;
    // Whether the element's text value can be set; false when that cannot be read.
    virtual bool valueSettable(const AccessibilityElement &element, double timeout) = 0;
    virtual std::optional<AccessibilityElement> parent(
        const AccessibilityElement &element, double timeout)
        = 0;
    // The deepest element at a point of the screen, whichever application shows it.
    virtual std::optional<AccessibilityElement> elementAtPoint(QPointF pointAX, double timeout) = 0;

    // Calls `changed` on the main thread whenever process `pid` itself reports that its focus,
    // its text selection or caret, or its focused window changed; events that other processes
    // send in its name are dropped. None when the service cannot be reached. Main thread.
    virtual std::optional<Subscription> observeApplication(
        std::int64_t pid, std::function<void()> changed)
        = 0;
};

} // namespace fingora
