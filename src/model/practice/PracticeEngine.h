#pragma once
// The ladder: the guided course of the practice hub. For the current input script it serves the
// stages of the plan one line at a time, checks each key press against the expected key, counts
// hits and misses, measures the speed, gives stars per line and per stage, lets the user into the
// next stage only past the accuracy and tempo gates, offers a skip test over a whole section and
// remembers position, unlocked stages, stars and best speed per script. Main thread only.

#include "model/keymodel/InputScript.h"
#include "model/keymodel/KeyEvent.h"
#include "model/practice/CJKLatinFlavor.h"
#include "model/practice/DrillRun.h"
#include "model/practice/EngineDelays.h"
#include "model/practice/PracticeDrill.h"
#include "model/practice/PracticeStage.h"
#include "model/practice/TypingRun.h"
#include "runtime/Published.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace fingora {

class PracticeStats;
class SettingsStore;

class PracticeEngine {
public:
    // Why the last stage attempt missed its gate.
    struct GateMiss {
        enum Kind { accuracy, tempo };
        Kind kind = accuracy;
        int got = 0;
        int need = 0;

        static GateMiss missedAccuracy(int got, int need) { return {accuracy, got, need}; }
        static GateMiss missedTempo(int got, int need) { return {tempo, got, need}; }
        bool operator==(const GateMiss &) const = default;
    };

    // The section a skip test would cover.
    struct SkipOffer {
        QString sectionTitleKey;
        QStringList sectionKeys;
        QStringList learned;
        int lastStage = 0;
        int targetStage = 0;
        bool operator==(const SkipOffer &) const = default;
    };

    static constexpr int stageGate = 90;
    static constexpr double engagementTimeout = 15.0;
    static constexpr double missFlashSeconds = 0.25;
    static constexpr double nextLineDelay = 0.6;
    static constexpr double stageCompletedSeconds = 1.2;
    static constexpr double stageRetrySeconds = 2.4;
    static constexpr double skipPassedSeconds = 1.6;
    static constexpr double skipFailedSeconds = 2.4;

    // Saved per script: each prefix followed by the script key.
    static inline const QString variantPrefix = QStringLiteral("practiceVariant_");
    static inline const QString stageIndexPrefix = QStringLiteral("practiceStageIndex_");
    static inline const QString runsInStagePrefix = QStringLiteral("practiceRunsInStage_");
    static inline const QString maxStagePrefix = QStringLiteral("practiceMaxStage_");
    static inline const QString stageStarsPrefix = QStringLiteral("practiceStageStars_");
    static inline const QString bestKPMPrefix = QStringLiteral("practiceBestKPM_");

    // An empty ladder until the first reload; reads nothing while constructed.
    PracticeEngine(SettingsStore &defaults, Scheduler &scheduler);
    PracticeEngine(const PracticeEngine &) = delete;
    PracticeEngine &operator=(const PracticeEngine &) = delete;

    Signal<> objectWillChange;
    Published<std::optional<PracticeDrill>> drill {std::nullopt, &objectWillChange};
    Published<int> index {0, &objectWillChange};
    Published<bool> missFlash {false, &objectWillChange};
    Published<int> missTick {0, &objectWillChange};
    Published<int> completedCount {0, &objectWillChange};
    Published<bool> engaged {false, &objectWillChange};
    Published<int> stageIndex {0, &objectWillChange};
    Published<int> lineIndex {0, &objectWillChange};
    Published<bool> stageJustCompleted {false, &objectWillChange};
    Published<int> liveKPM {0, &objectWillChange};
    Published<int> runAccuracy {100, &objectWillChange};
    Published<int> lastLineStars {0, &objectWillChange};
    Published<bool> stageRetry {false, &objectWillChange};
    Published<std::optional<GateMiss>> gateMiss {std::nullopt, &objectWillChange};
    Published<int> maxStageReached {0, &objectWillChange};
    Published<QList<int>> stageStars {QList<int> {}, &objectWillChange};
    Published<bool> skipTestActive {false, &objectWillChange};
    Published<bool> skipTestPassed {false, &objectWillChange};
    Published<bool> skipTestFailed {false, &objectWillChange};

    // Written by the application core.
    bool hangulActive = false;
    bool hardMode = false;
    int tempoGate = 0;
    std::weak_ptr<PracticeStats> stats;

    void reload(std::optional<InputScript> script, std::optional<CJKLatinFlavor> flavor);
    void handle(const KeyEvent &event);
    void jump(int toStage);
    std::optional<SkipOffer> skipOffer() const;
    void startSkipTest();
    void cancelSkipTest();
    void resetProgress();

    QString stageTitle() const;
    double progress() const;
    int totalStars() const;

    const QList<PracticeStage> &stages() const { return m_stages; }
    const QList<PracticeDrill> &stageLines() const { return m_stageLines; }
    const QString &scriptKey() const { return m_scriptKey; }
    std::optional<InputScript> script() const { return m_script; }
    std::optional<CJKLatinFlavor> flavor() const { return m_flavor; }
    int variant() const { return m_variant; }
    int skipTestTarget() const { return m_skipTestTarget; }
    const QString &skipTestTitleKey() const { return m_skipTestTitleKey; }

private:
    void rebuildStageLines();
    void disengage();
    std::optional<PracticeDrill> currentLine() const;
    void bumpVariant();
    void persistProgress();
    void clearStageCounters();
    void registerHit(
        const PracticeDrill &line, const QString &key, int units, std::optional<double> intervalMs);
    void finishLine();
    void advance();
    void finishSkipTest(int accuracy, int kpm);
    QString savedKey(const QString &prefix) const { return prefix + m_scriptKey; }

    SettingsStore &m_defaults;
    EngineDelays m_delays;

    int m_skipTestTarget = 0;
    QString m_skipTestTitleKey;
    QList<PracticeStage> m_stages;
    QString m_scriptKey = QStringLiteral("latin");
    std::optional<InputScript> m_script;
    std::optional<CJKLatinFlavor> m_flavor;
    int m_variant = 0;
    QList<PracticeDrill> m_stageLines;
    // The line in progress, abandoned by a reload, jump, reset, skip test start or cancel and
    // every disengagement: a pending next-line step of an older generation does nothing.
    TypingRun m_run;
    DrillRun m_drillRun {m_run, index, engaged, missFlash, liveKPM, runAccuracy};
    // The attempt at the current stage, over all its lines.
    TypingTally m_stage;
};

} // namespace fingora
