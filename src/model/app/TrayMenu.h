#pragma once
// The tray menu as the features that change what it shows reach it: built anew for a new toggle
// chord, and its cancel-snooze entry following the snooze. Before the tray exists both do
// nothing. Main thread.

namespace fingora {

class TrayMenu {
public:
    virtual ~TrayMenu() = default;
    virtual void rebuildStatusMenu() = 0;
    virtual void updateSnoozeMenuState() = 0;
};

} // namespace fingora
