// The settings file as another program or a broken disk may leave it: the store reads it from disk,
// and a settings state then loads every setting and record it holds. The same bytes are read as
// the changes file beside a small settings file too (an integer "n" and a dictionary "d");
// "@BASE@" in them stands for that file's digest, so an input can reach past the check that the
// changes belong to it.

#include "FuzzApplication.h"
#include "platform/linux/xdg/JsonFileSettingsStore.h"
#include "platform/ports/StoreCodec.h"
#include "unit/app/AppStateHarness.h"

#include <QCryptographicHash>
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
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("settings.json"));
        const QByteArray small = R"({"format":"fingora-settings","values":{"n":{"int":1},)"
                                 R"("d":{"dict":{"a":{"int":1}}}},"version":1})";
        QFile file(path);
        QFile changes(path + QStringLiteral(".changes"));
        if (file.open(QIODevice::WriteOnly) && file.write(small) == small.size()
            && changes.open(QIODevice::WriteOnly)) {
            file.close();
            changes.write(QByteArray(bytes).replace(
                "@BASE@", QCryptographicHash::hash(small, QCryptographicHash::Sha256).toHex()));
            changes.close();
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
