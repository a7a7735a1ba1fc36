#pragma once
// What the overlay's own controls reach: the settings state, the notification centre their
// commands go to, the root view they float in, the front application (for the snooze menu's
// exclude row), whether typed keys must be held back, and the panel's reveal of the row.

#include "platform/ports/RunningApplication.h"

#include <functional>
#include <optional>

namespace fingora {

class AppState;
class NotificationCenter;
class OverlayContentView;
class Workspace;

struct OverlayChromeContext {
    AppState &state;
    NotificationCenter &center;
    OverlayContentView &root;
    // The front application; none when unknown.
    std::function<std::optional<RunningApplication>()> frontmost;
    // Keys may not be shown or echoed (a secure-input lock holds or is not yet ruled out).
    std::function<bool()> keysHeld;
    // Names installed applications (the excluded-app banner); may be none.
    const Workspace *workspace = nullptr;
    // Lifts the panel until the quick-controls row is on screen.
    std::function<void()> revealQuickControls;
};

} // namespace fingora
