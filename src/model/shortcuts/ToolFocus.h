#pragma once
// Tool focus as the delegate's command reaches it: the tool named in the request is picked, and
// its key pressed in the application whose shortcut profile offers it. The shortcut overlays'
// policy implements it. Main thread.

namespace fingora {

struct Notification;

class ToolFocus {
public:
    virtual ~ToolFocus() = default;
    virtual void handleToolFocusRequested(const Notification &notification) = 0;
};

} // namespace fingora
