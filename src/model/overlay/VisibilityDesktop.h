#pragma once
// What the overlay's visibility policy asks of the desktop and of this program's own windows.
// The program answers from the toolkit and the accessibility layer; a test answers as it sets.

#include "model/input/MouseClickSnapshot.h"
#include "model/placement/ClickVisibility.h"
#include "platform/ports/RunningApplication.h"

#include <QPointF>
#include <QString>

#include <cstdint>

namespace fingora {

class VisibilityDesktop {
public:
    virtual ~VisibilityDesktop() = default;
    // Whether this program is the active application (one of its windows has the focus).
    virtual bool programIsActive() const = 0;
    // Whether a shown window of this program contains the point (NS).
    virtual bool ownWindowContains(QPointF pointNS) const = 0;
    // The height of the primary screen; 0 without one.
    virtual double primaryScreenHeight() const = 0;
    virtual std::int64_t ownProcessId() const = 0;
    // What a click hit. Asked on the click queue, off the main thread; `unavailable` where the
    // accessibility layer gives no answer.
    virtual ClickVisibility::Target classifyClick(const MouseClickSnapshot &click) const = 0;
    // Asks the user to confirm hiding the overlay in an application (a modal dialog).
    virtual bool confirmExclusion(const QString &appName, const RunningApplication &app) = 0;
};

} // namespace fingora
