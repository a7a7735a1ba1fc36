// An update feed as any server, or anyone between it and the program, may send it.

#include "FuzzApplication.h"
#include "model/app/AppcastReader.h"
#include "model/app/VersionComparator.h"

using namespace fingora;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::ensureApplication();
    const auto items = AppcastReader::read(fuzz::bytesOf(data, size));
    if (!items)
        return 0;
    for (const AppcastReader::Item &item : *items) {
        (void)VersionComparator::compareVersion(item.version, QStringLiteral("1.2.3"));
        if (item.minimumSystemVersion)
            (void)VersionComparator::compareVersion(*item.minimumSystemVersion, item.version);
    }
    return 0;
}
