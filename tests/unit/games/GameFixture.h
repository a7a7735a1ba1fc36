#pragma once
// A game engine over a hand-made English word list, on a virtual clock, with a practice record
// and a random source the test scripts.

#include "unit/practice/CorpusFixture.h"
#include "unit/practice/PracticeKeys.h"

#include "model/practice/PracticeStats.h"
#include "platform/ports/MemorySettingsStore.h"
#include "runtime/VirtualScheduler.h"

#include <deque>

namespace fingora {

// Sixty distinct words of `length` letters, none with an A (the first two letters tell them
// apart).
inline QStringList wordsOfLength(int length)
{
    QStringList out;
    const QString letters = QStringLiteral("bcdfghjklmnpqrstvwxz");
    for (int i = 0; i < 60; ++i) {
        QString w;
        for (int k = 0; k < length; ++k) {
            const int at = k == 0 ? i % 20 : k == 1 ? i / 20 + 1 : (i + 3 * k) % 20;
            w.append(letters[at]);
        }
        out.append(w);
    }
    return out;
}

template<class Engine> class GameFixture : public CorpusFixture {
protected:
    void SetUp() override
    {
        CorpusFixture::SetUp();
        engine.stats = stats;
        engine.random = [this] {
            if (draws.empty())
                return 0.5;
            const double r = draws.front();
            draws.pop_front();
            return r;
        };
    }
    void useWords(const QStringList &words, PracticeLevel level = PracticeLevel::beginner)
    {
        writeList(QStringLiteral("en"), words);
        engine.practiceLevel = level;
        engine.reload(std::nullopt, std::nullopt);
        ASSERT_FALSE(engine.pool().isEmpty());
    }
    void press(const KeyEvent &event)
    {
        clock.advance(0.01);
        engine.handle(event);
    }
    void type(const QStringList &keys)
    {
        for (const QString &k : keys)
            press(testkeys::pressFor(k));
    }
    // Frame steps of `dt` until `done` holds, at most `limit` of them.
    template<class Pred> void tickUntil(Pred done, double dt = 0.05, int limit = 2000)
    {
        for (int i = 0; i < limit && !done(); ++i) {
            clock.advance(dt);
            engine.tick(dt);
        }
    }

    VirtualScheduler clock;
    MemorySettingsStore store;
    std::shared_ptr<PracticeStats> stats = std::make_shared<PracticeStats>(store, clock);
    std::deque<double> draws;
    Engine engine {store, clock};
};

} // namespace fingora
