#pragma once
// What the insights screen works out of the practice record: the experience level and its
// share, the target card's status line, the recent sessions and how each exercise is named.

#include "model/practice/SessionRecord.h"

#include <QList>
#include <QString>

#include <optional>
#include <vector>

namespace fingora {

class PracticeStats;

namespace InsightsFigures {

// Level 1 from 0 XP, one more every `xpPerLevel`; the share of the level reached.
int xpLevel(int xp, int perLevel);
double xpShare(int xp, int perLevel);

// The target card's status: days to the target, none known yet, or reached.
struct TargetStatus {
    enum Kind { eta, noEstimate, reached };
    Kind kind = noEstimate;
    int days = 0;
    bool operator==(const TargetStatus &) const = default;
};
TargetStatus targetStatus(std::optional<int> etaDays, const QList<int> &dayBests, int targetWPM);
TargetStatus targetStatus(const PracticeStats &stats);

// The newest six sessions, newest first.
std::vector<SessionRecord> recentSessions(const std::vector<SessionRecord> &sessions);
// The symbol and text key of an exercise by its session mode.
QString modeIcon(const QString &mode);
QString modeNameKey(const QString &mode);

} // namespace InsightsFigures

} // namespace fingora
