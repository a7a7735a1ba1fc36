// What a save of a large settings store costs: a store of about 50 MB (per-key counts and a
// long list of records) written after one small change, as the quit's save is, and saved
// again unchanged.

#include "platform/linux/xdg/JsonFileSettingsStore.h"

#include <QTemporaryDir>
#include <QVariantList>
#include <QVariantMap>

#include <benchmark/benchmark.h>

using namespace fingora;

namespace {

void fillLarge(SettingsStore &store)
{
    QVariantMap counts;
    for (int i = 0; i < 60000; ++i)
        counts.insert(QStringLiteral("K%1").arg(i), QVariant(qlonglong(i * 7 % 10000)));
    store.setDictionary(QStringLiteral("keyPressCount"), counts);
    QVariantList records;
    for (int i = 0; i < 160000; ++i)
        records << QVariantMap {{QStringLiteral("app"), QStringLiteral("org.example.app%1").arg(i)},
            {QStringLiteral("n"), QVariant(qlonglong(i))}};
    store.setObject(QStringLiteral("archive"), records);
}

void saveAfterOneChange(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("settings.json"));
    {
        JsonFileSettingsStore store(path);
        fillLarge(store);
        store.flush();
    }
    JsonFileSettingsStore store(path); // as after a start: read from the file
    store.flush();
    qint64 n = 0;
    for (auto _ : state) {
        store.setInteger(QStringLiteral("overlayVisible"), ++n);
        store.flush();
    }
}
BENCHMARK(saveAfterOneChange)->Unit(benchmark::kMillisecond)->UseRealTime();

void saveUnchanged(benchmark::State &state)
{
    QTemporaryDir dir;
    JsonFileSettingsStore store(dir.filePath(QStringLiteral("settings.json")));
    fillLarge(store);
    store.flush();
    for (auto _ : state) {
        fillLarge(store);
        store.flush();
    }
}
BENCHMARK(saveUnchanged)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
