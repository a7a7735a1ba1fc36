#include "platform/ports/KeyInputGap.h"

#include <QString>

namespace fingora {

bool keysFromInputDevices()
{
    return !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        || qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland");
}

} // namespace fingora
