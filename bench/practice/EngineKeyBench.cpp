// The cost of handling one key press in each practice engine, with the practice record attached
// as in the program (its periodic saves included). The steps between lines run on a virtual
// clock outside the timed part.

#include "model/keymodel/KeyEvent.h"
#include "model/practice/AdaptiveEngine.h"
#include "model/practice/FixedTextEngine.h"
#include "model/practice/PracticeEngine.h"
#include "model/practice/PracticeStats.h"
#include "model/practice/TypingTest.h"
#include "platform/ports/MemorySettingsStore.h"
#include "runtime/VirtualScheduler.h"

#include <QHash>

#include <benchmark/benchmark.h>

#include <memory>

using namespace fingora;

namespace {

// The press that types a key name: the space bar, or the key at that position of the built-in
// layout typing the name in lower case.
KeyEvent pressFor(const QString &name)
{
    static QHash<QString, KeyEvent> cache;
    if (auto it = cache.constFind(name); it != cache.cend())
        return *it;
    KeyEvent e;
    if (name == QLatin1String("SPACE")) {
        e = KeyEvent::make(49, QStringLiteral(" "), {}, Date {});
    } else {
        std::uint16_t code = 0xFFFF;
        for (const auto &[c, position] : KeyEvent::physicalKeysInRowOrder()) {
            if (position == name)
                code = c;
        }
        e = KeyEvent::make(code, name.toLower(), {}, Date {});
    }
    cache.insert(name, e);
    return e;
}

struct Setup {
    VirtualScheduler clock;
    MemorySettingsStore store;
    std::shared_ptr<PracticeStats> stats = std::make_shared<PracticeStats>(store, clock);
};

// Types the expected key of a line-based engine; between lines the clock runs the next-line
// step untimed.
template<class Engine> void typeExpected(benchmark::State &state, Setup &s, Engine &engine)
{
    for (auto _ : state) {
        if (engine.index() >= engine.drill()->keys.size()) {
            state.PauseTiming();
            s.clock.advance(1.0);
            state.ResumeTiming();
        }
        engine.handle(pressFor(engine.drill()->keys[engine.index()]));
    }
    s.stats->drainPersistQueue();
}

void ladderKey(benchmark::State &state)
{
    Setup s;
    PracticeEngine ladder(s.store, s.clock);
    ladder.stats = s.stats;
    ladder.reload(state.range(0) ? std::optional(InputScript::hangul) : std::nullopt, std::nullopt);
    typeExpected(state, s, ladder);
}
BENCHMARK(ladderKey)->ArgName("hangul")->Arg(0)->Arg(1);

void adaptiveKey(benchmark::State &state)
{
    Setup s;
    AdaptiveEngine adaptive(s.clock);
    adaptive.stats = s.stats;
    adaptive.reload(std::nullopt, std::nullopt);
    typeExpected(state, s, adaptive);
}
BENCHMARK(adaptiveKey);

void fixedTextKey(benchmark::State &state)
{
    Setup s;
    FixedTextEngine fixed(s.store, s.clock);
    fixed.stats = s.stats;
    fixed.reload(std::nullopt, std::nullopt);
    fixed.mode = FixedTextEngine::Mode::endurance;
    fixed.rebuildPassage();
    fixed.start();
    for (auto _ : state) {
        if (fixed.phase() != FixedTextEngine::Phase::running) {
            state.PauseTiming();
            s.clock.advance(FixedTextEngine::restartLockSeconds);
            fixed.start();
            state.ResumeTiming();
        }
        fixed.handle(pressFor(fixed.drill()->keys[fixed.index()]));
    }
    s.stats->drainPersistQueue();
}
BENCHMARK(fixedTextKey);

void timedTestKey(benchmark::State &state)
{
    Setup s;
    TypingTest test(s.store, s.clock);
    test.stats = s.stats;
    test.durationSec = 180;
    const KeyEvent key = pressFor(QStringLiteral("A"));
    int typed = 0;
    for (auto _ : state) {
        // A fresh test every 1,800 characters, as many as a fast three-minute test holds.
        if (typed % 1800 == 0) {
            state.PauseTiming();
            test.start();
            s.clock.advance(TypingTest::countdownSeconds);
            state.ResumeTiming();
        }
        test.handle(key);
        ++typed;
    }
}
BENCHMARK(timedTestKey);

} // namespace
