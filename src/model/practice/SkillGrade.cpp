#include "model/practice/SkillGrade.h"

#include "model/practice/PracticeEngine.h"
#include "model/practice/PracticeStats.h"
#include "model/practice/ScriptKey.h"
#include "platform/ports/SettingsStore.h"

#include <algorithm>
#include <cmath>

namespace fingora {

namespace {

struct Requirement {
    PracticeLevel level;
    double ladderShare;
    int hangulCPM;
    int otherCPM;
    int minAccuracy;
    bool needsBoth;
};

// The requirements of the grade after `current`, none after master.
std::optional<Requirement> nextRequirement(PracticeLevel current)
{
    switch (current) {
    case PracticeLevel::beginner:
        return Requirement {PracticeLevel::intermediate, 0.4, 200, 150, 90, false};
    case PracticeLevel::intermediate:
        return Requirement {PracticeLevel::advanced, 0.7, 380, 250, 92, true};
    case PracticeLevel::advanced:
        return Requirement {PracticeLevel::master, 1.0, 600, 375, 94, true};
    case PracticeLevel::master:
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace

SkillGrade::SkillGrade(SettingsStore &defaults, Scheduler &scheduler, Owner &owner)
    : m_defaults(defaults)
    , m_owner(owner)
    , m_delays(scheduler)
{ }

double SkillGrade::ladderFraction() const
{
    const auto ladder = practice.lock();
    if (!ladder || ladder->stages().size() < 2)
        return 0;
    return std::min(1.0,
        static_cast<double>(ladder->maxStageReached())
            / static_cast<double>(ladder->stages().size() - 1));
}

int SkillGrade::bestProvenCPM(int minAcc) const
{
    const auto record = stats.lock();
    if (!record)
        return 0;
    int best = 0;
    for (const SessionRecord &s : record->sessions()) {
        if (s.mode != QLatin1String("timed") && s.mode != QLatin1String("fixed"))
            continue;
        if (s.seconds < minProofSeconds || s.accuracy < minAcc)
            continue;
        if (s.script && *s.script != m_scriptKey)
            continue;
        best = std::max(best, s.kpm);
    }
    return best;
}

void SkillGrade::reevaluate(bool celebrate)
{
    bool promoted = false;
    while (const auto req = nextRequirement(grade())) {
        const double share = req->ladderShare - 0.0001;
        const int speedNeed
            = m_scriptKey == QLatin1String("hangul") ? req->hangulCPM : req->otherCPM;
        const bool ladderMet = ladderFraction() >= share;
        const bool speedMet = bestProvenCPM(req->minAccuracy) >= speedNeed;
        const bool met = req->needsBoth ? (ladderMet && speedMet) : (ladderMet || speedMet);
        if (!met)
            break;
        grade = req->level;
        promoted = true;
    }
    if (!promoted)
        return;
    const PracticeLevel reached = grade();
    m_defaults.setInteger(gradePrefix + m_scriptKey, PracticeLevels::rawValue(reached));
    m_owner.gradePromoted(reached);
    if (!celebrate)
        return;
    if (m_owner.isHubVisible())
        fireCelebration(reached);
    else
        m_pendingCelebration = reached;
}

void SkillGrade::reload(const QString &scriptKey)
{
    if (scriptKey != m_scriptKey) {
        // A celebration waiting for the hub belongs to the script it was earned on.
        m_pendingCelebration.reset();
        ++m_celebrationGeneration;
    }
    m_scriptKey = scriptKey;
    const qint64 saved = m_defaults.integerValue(gradePrefix + scriptKey).value_or(0);
    grade = *PracticeLevels::fromRaw(std::clamp<qint64>(saved, 0, 3));
    reevaluate(false);
}

void SkillGrade::resetAll()
{
    for (const QString &key : ScriptKey::all())
        m_defaults.remove(gradePrefix + key);
    grade = PracticeLevel::beginner;
    justPromoted = std::nullopt;
    // Nothing earned before the reset may still be celebrated.
    m_pendingCelebration.reset();
    ++m_celebrationGeneration;
}

void SkillGrade::fireCelebration(PracticeLevel level)
{
    justPromoted = level;
    m_delays.after(celebrationSeconds, [this, level] {
        if (justPromoted() == level)
            justPromoted = std::nullopt;
    });
}

void SkillGrade::consumePendingCelebration()
{
    if (!m_pendingCelebration)
        return;
    const PracticeLevel level = *m_pendingCelebration;
    m_pendingCelebration.reset();
    const quint64 generation = m_celebrationGeneration;
    m_delays.after(pendingCelebrationDelay, [this, level, generation] {
        if (generation == m_celebrationGeneration)
            fireCelebration(level);
    });
}

std::optional<SkillGrade::NextProgress> SkillGrade::nextProgress() const
{
    const auto req = nextRequirement(grade());
    if (!req)
        return std::nullopt;
    const auto ladder = practice.lock();
    const int steps = ladder ? std::max<int>(1, static_cast<int>(ladder->stages().size()) - 1) : 1;
    NextProgress p;
    p.level = req->level;
    p.ladderNeed = req->ladderShare;
    p.cpmNeed = m_scriptKey == QLatin1String("hangul") ? req->hangulCPM : req->otherCPM;
    p.minAccuracy = req->minAccuracy;
    p.needsBoth = req->needsBoth;
    // The small allowance keeps 0.7 × 10 from rounding up to 8 through binary fractions.
    p.stagesNeeded = std::max(1, static_cast<int>(std::ceil(p.ladderNeed * steps - 1e-9)));
    const int best = bestProvenCPM(p.minAccuracy);
    const int m = ladder ? ladder->maxStageReached() : 0;
    p.stagesDone = std::min(m, p.stagesNeeded);
    p.cpmDone = std::min(best, p.cpmNeed);
    p.ladderProgress = std::min(1.0, static_cast<double>(m) / p.stagesNeeded);
    p.speedProgress = std::min(1.0, static_cast<double>(best) / p.cpmNeed);
    return p;
}

int SkillGrade::pips() const
{
    const auto p = nextProgress();
    if (!p)
        return 3;
    const double v = p->needsBoth ? std::min(p->ladderProgress, p->speedProgress)
                                  : std::max(p->ladderProgress, p->speedProgress);
    return std::min(3, static_cast<int>(v * 3.0));
}

} // namespace fingora
