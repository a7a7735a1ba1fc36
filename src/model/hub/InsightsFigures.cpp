#include "model/hub/InsightsFigures.h"

#include "model/practice/PracticeStats.h"

#include <cmath>

namespace fingora::InsightsFigures {

int xpLevel(int xp, int perLevel)
{
    return std::max(xp, 0) / std::max(perLevel, 1) + 1;
}

double xpShare(int xp, int perLevel)
{
    const int per = std::max(perLevel, 1);
    return double(std::max(xp, 0) % per) / per;
}

TargetStatus targetStatus(std::optional<int> etaDays, const QList<int> &dayBests, int targetWPM)
{
    if (etaDays)
        return {TargetStatus::eta, *etaDays};
    int best = 0;
    for (int b : dayBests)
        best = std::max(best, b);
    const int bestWPM = int(std::lround(best / 5.0));
    return targetWPM > bestWPM ? TargetStatus {TargetStatus::noEstimate, 0}
                               : TargetStatus {TargetStatus::reached, 0};
}

TargetStatus targetStatus(const PracticeStats &stats)
{
    return targetStatus(stats.etaDaysToTarget(), stats.dayBestKPM().values(), stats.targetWPM());
}

std::vector<SessionRecord> recentSessions(const std::vector<SessionRecord> &sessions)
{
    std::vector<SessionRecord> out;
    for (auto it = sessions.rbegin(); it != sessions.rend() && out.size() < 6; ++it)
        out.push_back(*it);
    return out;
}

QString modeIcon(const QString &mode)
{
    if (mode == QLatin1String("timed"))
        return QStringLiteral("timer");
    if (mode == QLatin1String("arcade"))
        return QStringLiteral("gamecontroller.fill");
    if (mode == QLatin1String("sushi"))
        return QStringLiteral("fish.fill");
    return QStringLiteral("text.cursor");
}

QString modeNameKey(const QString &mode)
{
    if (mode == QLatin1String("timed"))
        return QStringLiteral("hub.exercise.timed");
    if (mode == QLatin1String("arcade"))
        return QStringLiteral("arcade.title");
    if (mode == QLatin1String("sushi"))
        return QStringLiteral("sushi.title");
    return QStringLiteral("tab.test");
}

} // namespace fingora::InsightsFigures
