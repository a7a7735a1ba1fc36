#include "model/keymodel/TouchIDHardware.h"

namespace fingora::TouchIDHardware {

bool isPresent()
{
    static const bool present = false;
    return present;
}

} // namespace fingora::TouchIDHardware
