// A picture the user imports as a key legend. The first byte picks the file's name ending, the
// rest is the file; the import copies it into the picture folder, and the stored copy is read back.

#include "FuzzApplication.h"
#include "model/keymodel/KeyLegendImageStore.h"

#include <QFile>
#include <QTemporaryDir>

#include <variant>

using namespace fingora;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::ensureApplication();
    if (size == 0)
        return 0;
    static const char *const endings[] = {"svg", "png", "jpg", "gif", "bmp", "webp", "svgz", "ico"};
    const char *ending = endings[data[0] % std::size(endings)];
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("legend.") + QLatin1String(ending));
    QFile file(source);
    if (!file.open(QIODevice::WriteOnly))
        return 0;
    file.write(fuzz::bytesOf(data + 1, size - 1));
    file.close();
    KeyLegendImageStore::overrideDirectory(dir.filePath(QStringLiteral("KeyImages")));
    const auto result = KeyLegendImageStore::importImage(source);
    if (const QString *name = std::get_if<QString>(&result))
        (void)KeyLegendImageStore::image(*name);
    return 0;
}
