#pragma once
// The shortcut overlays in the running program: their policy, with the windows it asks for (the
// hidden-shortcut hint and the shortcut pocket, each made on its first show) and the tool key
// press (made on the first tool focus, where the desktop lets keys be pressed). Main thread.

#include "model/shortcuts/ShortcutOverlayPolicy.h"
#include "model/shortcuts/ShortcutWindows.h"

#include <QRect>

#include <memory>
#include <optional>

namespace fingora {

class AppState;
class ApplicationKeyPress;
class FrontApplication;
class HintWindowController;
class KeyboardLayoutSource;
class NotificationCenter;
class OverlayControl;
class PanelWindowSystem;
class Scheduler;
class ShortcutPocketController;
class ToolKeyPress;
class WindowList;

class ShortcutsHost final : private ShortcutWindows {
public:
    struct Services {
        AppState &state;
        Scheduler &scheduler;
        PanelWindowSystem &windows;
        const KeyboardLayoutSource &layout;
        NotificationCenter &center;
        // The front application as the program follows it; none: none is known.
        FrontApplication *front = nullptr;
        // Where the front application's windows are listed and a tool's key is pressed; either
        // none: tool focus only picks the tool, and the pocket follows no window.
        WindowList *windowList = nullptr;
        ApplicationKeyPress *keyPress = nullptr;
    };

    // Everything passed in must outlive this object.
    ShortcutsHost(const Services &services, OverlayControl &overlay);
    ~ShortcutsHost() override;

    ShortcutOverlayPolicy &policy() { return *m_policy; }
    // The hidden-shortcut hint, made on its first show.
    HintWindowController *hint() const { return m_hint.get(); }
    // The shortcut pocket, made on its first show.
    ShortcutPocketController *pocket() const { return m_pocket.get(); }

private:
    bool showPocket() override;
    void hidePocket() override;
    void showHint() override;
    void hideHint() override;
    QImage iconOf(const RunningApplication &app) const override;
    void pressToolKey(const RunningApplication &app, const QString &keyName) override;

    // The front application's largest window, from the window list.
    std::optional<QRect> frontWindowFrame() const;

    Services m_services;
    OverlayControl &m_overlay;
    std::unique_ptr<HintWindowController> m_hint;
    std::unique_ptr<ToolKeyPress> m_toolKeys;
    std::unique_ptr<ShortcutPocketController> m_pocket;
    std::unique_ptr<ShortcutOverlayPolicy> m_policy;
};

} // namespace fingora
