#pragma once
// The user's grade per input script, one of the four practice levels. Re-evaluation never lowers
// it: it is promoted from the share of the ladder climbed and the speed proven in timed tests and
// long fixed-text runs at a required accuracy. A promotion is saved for the script, switches the
// practice level and is celebrated in the practice hub, at once when the hub shows, otherwise the
// next time its chooser comes on screen. Main thread only.

#include "model/practice/EngineDelays.h"
#include "model/practice/PracticeLevel.h"
#include "runtime/Published.h"

#include <QString>

#include <memory>
#include <optional>

namespace fingora {

class PracticeEngine;
class PracticeStats;
class SettingsStore;

class SkillGrade {
public:
    // The requirements of the next grade and the progress toward them.
    struct NextProgress {
        PracticeLevel level = PracticeLevel::intermediate;
        double ladderNeed = 0;
        int cpmNeed = 0;
        int minAccuracy = 0;
        bool needsBoth = false;
        int stagesDone = 0;
        int stagesNeeded = 1;
        int cpmDone = 0;
        double ladderProgress = 0;
        double speedProgress = 0;
        bool operator==(const NextProgress &) const = default;
    };

    static constexpr double celebrationSeconds = 3.2;
    static constexpr double pendingCelebrationDelay = 0.5;
    static constexpr int minProofSeconds = 30;
    static inline const QString gradePrefix = QStringLiteral("skillGrade_");

    // What a promotion reaches beyond the grade: the practice level it switches, and the hub
    // that celebrates it while on screen.
    class Owner {
    public:
        virtual ~Owner() = default;
        virtual void gradePromoted(PracticeLevel level) = 0;
        virtual bool isHubVisible() const = 0;
    };

    // At beginner for "latin"; reads nothing while constructed. `owner` must outlive the grade.
    SkillGrade(SettingsStore &defaults, Scheduler &scheduler, Owner &owner);
    SkillGrade(const SkillGrade &) = delete;
    SkillGrade &operator=(const SkillGrade &) = delete;

    Signal<> objectWillChange;
    Published<PracticeLevel> grade {PracticeLevel::beginner, &objectWillChange};
    Published<std::optional<PracticeLevel>> justPromoted {std::nullopt, &objectWillChange};

    // Set by the application core.
    std::weak_ptr<PracticeStats> stats;
    std::weak_ptr<PracticeEngine> practice;

    void reload(const QString &scriptKey);
    void reevaluate(bool celebrate);
    void resetAll();
    void consumePendingCelebration();

    std::optional<NextProgress> nextProgress() const;
    int pips() const;
    double ladderFraction() const;
    int bestProvenCPM(int minAcc) const;

    const QString &scriptKey() const { return m_scriptKey; }
    std::optional<PracticeLevel> pendingCelebration() const { return m_pendingCelebration; }

private:
    void fireCelebration(PracticeLevel level);

    SettingsStore &m_defaults;
    Owner &m_owner;
    EngineDelays m_delays;
    QString m_scriptKey = QStringLiteral("latin");
    std::optional<PracticeLevel> m_pendingCelebration;
    // Raised by a reset and a change of script, so a celebration consumed just before either
    // does not show afterwards.
    quint64 m_celebrationGeneration = 0;
};

} // namespace fingora
