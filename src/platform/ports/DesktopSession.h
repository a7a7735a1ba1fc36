#pragma once
// The desktop session the program runs in, as the program's own steps reach it: where the
// pointer is, ending the program, and showing the program's file in the file manager. Main
// thread.

#include <QPointF>

namespace fingora {

class DesktopSession {
public:
    virtual ~DesktopSession() = default;
    // The pointer in screen coordinates with y upwards (NS), in logical pixels.
    virtual QPointF mouseLocation() const = 0;
    // Ends the application's event loop; the quit order runs as the loop ends.
    virtual void quitApplication() = 0;
    // Shows the running program in the desktop's file manager.
    virtual void revealApplication() = 0;
};

} // namespace fingora
