// A word list file as it may be found beside the program.

#include "FuzzApplication.h"
#include "model/practice/Corpus.h"

using namespace fingora;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::ensureApplication();
    (void)Corpus::parse(QString::fromUtf8(fuzz::bytesOf(data, size)));
    return 0;
}
