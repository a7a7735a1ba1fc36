#pragma once
// What every part of the settings window is built with: the settings state it reads and
// writes, the main queue, the notification centre its command buttons post on, the refresh hub
// that redraws the panel after the state changed, the anchors of deep links, the column's
// scroll tracking, the window system (for the popovers' stacking) and the update status.

#include <QString>

#include <functional>

namespace fingora {

class AnchorRegistry;
class AppState;
class NotificationCenter;
class PanelWindowSystem;
class RefreshHub;
class RunningApplicationList;
class Scheduler;
class SettingsScrollTracking;
class UpdateStatus;
class Workspace;

struct SettingsContext {
    AppState &state;
    Scheduler &scheduler;
    NotificationCenter &notifications;
    RefreshHub &refresh;
    // Where deep links find the views that carry their anchors.
    AnchorRegistry &anchors;
    // The column's measurements; none outside the settings column (previews always on).
    SettingsScrollTracking *tracking = nullptr;
    // None in offscreen use: popovers then keep to the toolkit's own stacking.
    PanelWindowSystem *windows = nullptr;
    // The version views' status; none leaves them out.
    UpdateStatus *updateStatus = nullptr;
    // Asks the reset question; true when the user confirms. None: the modal alert.
    std::function<bool()> confirmReset;
    // The running applications the add menus offer; none: they offer none.
    RunningApplicationList *runningApps = nullptr;
    // Where the names and icons of other applications come from; none: stored names, no icons.
    const Workspace *workspace = nullptr;

    // A command notification with no object and no payload.
    void post(const QString &name) const;
};

} // namespace fingora
