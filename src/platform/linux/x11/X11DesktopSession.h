#pragma once
// The X11 desktop session through Qt: the pointer as the X server reports it, flipped by the
// primary screen's height; the quit through the application's event loop; the program's file
// shown through the session bus's file manager. Main thread.

#include "platform/ports/DesktopSession.h"

namespace fingora {

class X11DesktopSession final : public DesktopSession {
public:
    QPointF mouseLocation() const override;
    void quitApplication() override;
    void revealApplication() override;
};

} // namespace fingora
