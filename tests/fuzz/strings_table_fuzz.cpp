// A string table as a translator or an editor may leave it, and its texts used as formats.

#include "FuzzApplication.h"
#include "model/keymodel/CheckedFormat.h"
#include "model/keymodel/StringsFile.h"

using namespace fingora;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::ensureApplication();
    const StringsFile table = StringsFile::parse(fuzz::bytesOf(data, size));
    for (const QString &text : table.entries()) {
        (void)CheckedFormat::fill(text, {});
        (void)CheckedFormat::fill(text, {FormatArg(QStringLiteral("x")), FormatArg(3), FormatArg(2.5)});
        (void)CheckedFormat::fill(text, {FormatArg(7LL)});
    }
    return 0;
}
