// The settings file as another program or a broken disk may leave it: the store reads it from disk,
// and a settings state then loads every setting and record it holds.

#include "FuzzApplication.h"
#include "platform/ports/StoreCodec.h"
#include "platform/x11/JsonFileSettingsStore.h"
#include "unit/app/AppStateHarness.h"

#include <QFile>
#include <QTemporaryDir>

using namespace fingora;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::ensureApplication();
    const QByteArray bytes = fuzz::bytesOf(data, size);
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("settings.json"));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size()) {
            file.close();
            JsonFileSettingsStore store(path);
            for (const QString &key : store.keys())
                (void)store.object(key);
        }
    }
    const auto values = StoreCodec::decodeDocument(bytes);
    if (!values)
        return 0;
    fingora::testing::AppStateHarness harness(*values);
    auto state = harness.launched();
    harness.clock.advance(2.0);
    return 0;
}
