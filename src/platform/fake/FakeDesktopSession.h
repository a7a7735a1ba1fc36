#pragma once
// The desktop session as a test sets it: the pointer where the test puts it, and a count of the
// quits and reveals asked for.

#include "platform/ports/DesktopSession.h"

namespace fingora {

class FakeDesktopSession : public DesktopSession {
public:
    QPointF mouseLocation() const override { return pointer; }
    void quitApplication() override { ++quits; }
    void revealApplication() override { ++reveals; }

    QPointF pointer;
    int quits = 0;
    int reveals = 0;
};

} // namespace fingora
