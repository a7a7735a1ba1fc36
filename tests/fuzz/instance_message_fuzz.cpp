// A message on the single-instance socket, which any program of the user can connect to.

#include "FuzzApplication.h"
#include "app/SingleInstance.h"

using namespace fingora;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::ensureApplication();
    (void)SingleInstance::argumentsOfMessage(fuzz::bytesOf(data, size));
    return 0;
}
