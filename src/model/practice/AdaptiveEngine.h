#pragma once
// The adaptive drill: lines built from words that hold the user's weakest keys (key focus) or
// from the key pairs the user misses most (pair focus), checked key by key. It keeps nothing of
// its own between launches: its memory is the practice record it reads and reports to. Main
// thread only.

#include "model/keymodel/InputScript.h"
#include "model/keymodel/KeyEvent.h"
#include "model/practice/CJKLatinFlavor.h"
#include "model/practice/DrillRun.h"
#include "model/practice/EngineDelays.h"
#include "model/practice/PracticeDrill.h"
#include "model/practice/PracticeLevel.h"
#include "model/practice/TypingRun.h"
#include "runtime/Published.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <utility>

namespace fingora {

class PracticeStats;

class AdaptiveEngine {
public:
    enum class Focus { keys, bigrams };

    static constexpr double engagementTimeout = 15.0;
    static constexpr double missFlashSeconds = 0.25;
    static constexpr double nextLineDelay = 0.6;
    static constexpr int linesPerQueue = 8;
    static constexpr int wordsPerLine = 5;
    static constexpr int chunksPerLine = 4;
    static constexpr int maxFocusItems = 6;
    static constexpr int poolLines = 14;

    explicit AdaptiveEngine(Scheduler &scheduler);
    AdaptiveEngine(const AdaptiveEngine &) = delete;
    AdaptiveEngine &operator=(const AdaptiveEngine &) = delete;

    Signal<> objectWillChange;
    // Set by the engine to the first line of the queue; the hub sets it when it opens the drill.
    Published<std::optional<PracticeDrill>> drill {std::nullopt, &objectWillChange};
    Published<int> index {0, &objectWillChange};
    Published<bool> missFlash {false, &objectWillChange};
    Published<int> missTick {0, &objectWillChange};
    Published<bool> engaged {false, &objectWillChange};
    Published<int> completedCount {0, &objectWillChange};
    Published<int> liveKPM {0, &objectWillChange};
    Published<int> runAccuracy {100, &objectWillChange};
    Published<int> lastLineStars {0, &objectWillChange};
    Published<QStringList> focusLabels {QStringList {}, &objectWillChange};
    Published<bool> usingFallback {false, &objectWillChange};
    Published<Focus> focus {Focus::keys, &objectWillChange};

    // Written by the application core.
    std::weak_ptr<PracticeStats> stats;
    bool hangulActive = false;
    PracticeLevel level = PracticeLevel::beginner;
    bool hardMode = false;

    void reload(std::optional<InputScript> script, std::optional<CJKLatinFlavor> flavor);
    void setFocus(Focus newFocus);
    void disengage();
    // Builds a new queue for the current focus; `drill` is left to the caller.
    void rebuildQueue();
    void handle(const KeyEvent &event);
    double progress() const;

    // The built-in key pairs of Latin content, in order.
    static const QList<std::pair<QString, QString>> &builtInPairs();

    const QList<PracticeDrill> &queue() const { return m_queue; }
    const QList<PracticeDrill> &pool() const { return m_pool; }
    const QSet<QString> &availableKeys() const { return m_availableKeys; }
    int seedCounter() const { return m_seedCounter; }
    std::optional<InputScript> script() const { return m_script; }
    std::optional<CJKLatinFlavor> flavor() const { return m_flavor; }

private:
    QString label(const QString &key) const;
    QList<PracticeDrill> bandWords() const;
    QList<PracticeDrill> bigramLines();
    void registerHit(
        const PracticeDrill &line, const QString &key, const KeyEvent &event, Date now);
    void advance();

    EngineDelays m_delays;
    QList<PracticeDrill> m_pool;
    QSet<QString> m_availableKeys;
    std::optional<InputScript> m_script;
    std::optional<CJKLatinFlavor> m_flavor;
    QList<PracticeDrill> m_queue;
    int m_seedCounter = 0;
    // The line in progress, abandoned by every disengagement: a pending next-line step of an
    // older generation does nothing, so a reload, focus change or hub opening within the pause
    // skips no line.
    TypingRun m_run;
    DrillRun m_drillRun {m_run, index, engaged, missFlash, liveKPM, runAccuracy};
};

} // namespace fingora
