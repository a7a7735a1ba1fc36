#pragma once
// Puts the settings panel together for the application: the refresh hub that follows the
// settings state, the navigation, the anchor registry, the panel window with its root view
// (built on first opening) and the controller that opens, places and closes it beside the
// overlay as `showSettingsPanel` says. Main thread.

#include "model/settings/SettingsNav.h"
#include "model/settings/SettingsPanelController.h"
#include "ui/settings/AnchorRegistry.h"
#include "ui/settings/SettingsContext.h"

#include <QObject>
#include <QPointer>

#include <memory>
#include <optional>

namespace fingora {

class AppState;
class KeyboardHolderWatch;
class NotificationCenter;
class OverlayWindow;
class PanelWindowSystem;
class RefreshHub;
class RunningApplicationList;
class Scheduler;
class SettingsPanelWindow;
class UpdateStatus;
class Workspace;

class SettingsPanelHost : public QObject, private SettingsPanelController::Host {
public:
    struct Services {
        AppState &state;
        Scheduler &scheduler;
        NotificationCenter &notifications;
        PanelWindowSystem &windows;
        UpdateStatus *updateStatus = nullptr;
        // The running applications the add menus offer, and the installed applications'
        // names and icons; none: no applications to add, stored names without icons.
        RunningApplicationList *runningApps = nullptr;
        const Workspace *workspace = nullptr;
    };

    explicit SettingsPanelHost(Services services, QObject *parent = nullptr);
    ~SettingsPanelHost() override;

    // Follows the flag from now on.
    void setup();
    // The overlay the panel sits beside; null while it is closed for a reload.
    void setOverlay(OverlayWindow *overlay);

    // The window, once it was built.
    SettingsPanelWindow *window() const;
    SettingsNav &nav() { return m_nav; }
    SettingsContext &context() { return m_context; }
    SettingsPanelController &controller() { return *m_controller; }

private:
    // SettingsPanelController::Host.
    SettingsPanelSurface *ensureWindow() override;
    // The screens as the toolkit reports them: the visible frame for a rectangle, in NS.
    std::optional<QRectF> visibleFrameNear(const QRectF &rect) const override;
    void setOverlayLevel(int level) override;

    Services m_services;
    std::unique_ptr<RefreshHub> m_hub;
    AnchorRegistry m_anchors;
    SettingsNav m_nav;
    SettingsContext m_context;
    std::unique_ptr<SettingsPanelWindow> m_window;
    std::unique_ptr<SettingsPanelController> m_controller;
    // Escape typed into a window of ours (a dialog, menu or popover) leaves the panel open.
    std::unique_ptr<KeyboardHolderWatch> m_keyboardHolders;
    QPointer<OverlayWindow> m_overlay;
};

} // namespace fingora
