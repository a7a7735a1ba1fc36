// What a save of a large settings store costs: a store of about 50 MB (per-key counts and a
// long list of records) written after one small change, as the quit's save is, and saved
// again unchanged; and what typing and the save at quit cost over key counts of about 10 MB.

#include "model/keymodel/KeyStatistics.h"
#include "platform/linux/xdg/JsonFileSettingsStore.h"
#include "runtime/VirtualScheduler.h"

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

// A settings file whose key counts ("keyStatistics") take about 10 MB.
QString writeLargeCounts(const QTemporaryDir &dir)
{
    const QString path = dir.filePath(QStringLiteral("settings.json"));
    QVariantMap counts;
    for (int i = 0; i < 320000; ++i)
        counts.insert(QStringLiteral("MADEUP%1").arg(i, 7, 10, QLatin1Char('0')),
            QVariant(qlonglong(1000 + i % 977)));
    JsonFileSettingsStore store(path);
    store.setDictionary(QStringLiteral("keyStatistics"), counts);
    return path;
}

KeyEvent letter(int i, Date when)
{
    const QString chars(QChar(u'a' + i % 9));
    return KeyEvent::make(0, chars, {}, when);
}

// One key counted on the main thread (every 100th hands a save to the statistics' queue).
void countKeyWithLargeCounts(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = writeLargeCounts(dir);
    JsonFileSettingsStore store(path);
    VirtualScheduler clock;
    KeyStatistics stats(store, clock);
    int i = 0;
    for (auto _ : state) {
        clock.advance(0.2);
        stats.recordKeyPress(letter(i++, clock.now()), clock.now());
    }
    stats.saveNow();
}
BENCHMARK(countKeyWithLargeCounts)->Unit(benchmark::kMicrosecond);

// The save at quit after 150 keys typed over the counts: the statistics' and the store's.
void saveAtQuitWithLargeCounts(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = writeLargeCounts(dir);
    JsonFileSettingsStore store(path);
    VirtualScheduler clock;
    KeyStatistics stats(store, clock);
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (int n = 0; n < 150; ++n) {
            clock.advance(0.2);
            stats.recordKeyPress(letter(i++, clock.now()), clock.now());
        }
        store.flush();
        state.ResumeTiming();
        stats.saveNow();
    }
}
BENCHMARK(saveAtQuitWithLargeCounts)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
