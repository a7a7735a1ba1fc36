#include "model/hands/HomeRowCoachDetector.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace fingora {

const QList<QStringList> &HomeRowCoachDetector::rows()
{
    static const QList<QStringList> table = [] {
        const auto row = [](std::initializer_list<const char *> labels) {
            QStringList out;
            for (const char *l : labels)
                out << QString::fromUtf8(l);
            return out;
        };
        return QList<QStringList> {
            row({"Q", "W", "E", "R", "T", "Y", "U", "I", "O", "P", "Å", "¨"}),
            row({"A", "S", "D", "F", "G", "H", "J", "K", "L", "Ø", "Æ", "'"}),
            row({"Z", "X", "C", "V", "B", "N", "M", ",", ".", "-"}),
        };
    }();
    return table;
}

std::optional<HomeRowCoachDetector::Position> HomeRowCoachDetector::position(const QString &label)
{
    static const QHash<QString, Position> positions = [] {
        QHash<QString, Position> out;
        for (int r = 0; r < rows().size(); ++r) {
            for (int c = 0; c < rows()[r].size(); ++c)
                out.insert(rows()[r][c], Position {r, c});
        }
        return out;
    }();
    const auto it = positions.constFind(label);
    if (it == positions.cend())
        return std::nullopt;
    return *it;
}

std::optional<HomeRowCoachSignal> HomeRowCoachDetector::feed(const HomeRowCoachStroke &stroke)
{
    using S = HomeRowCoachStroke;
    if (const auto *c = std::get_if<S::Correction>(&stroke.kind))
        return correction(stroke.time, c->weight);
    if (std::holds_alternative<S::Text>(stroke.kind))
        return text(stroke);
    if (std::holds_alternative<S::Navigation>(stroke.kind)) {
        correctionRun = 0;
        deletedByRun.reset();
        lastTyped.reset();
        lastTextTime.reset();
    }
    return std::nullopt;
}

std::optional<HomeRowCoachSignal> HomeRowCoachDetector::correction(double t, int weight)
{
    if (correctionRun == 0) {
        runStart = t;
        runCounted = false;
        rushedAtRunStart = isRushing();
        deletedByRun = lastTyped;
    }
    correctionRun += std::max(weight, 1);
    afterCorrection = true;
    lastTyped.reset();
    if (runCounted || correctionRun < runWeightThreshold)
        return std::nullopt;
    // A run that did not begin rushed never counts, however long it grows.
    if (!rushedAtRunStart)
        return std::nullopt;
    runCounted = true;
    storms.removeIf([t](double s) { return t - s > stressWindow; });
    const bool partner = !storms.isEmpty();
    storms.append(t);
    if (!partner)
        return std::nullopt;
    storms.clear();
    return HomeRowCoachSignal::stress();
}

std::optional<HomeRowCoachSignal> HomeRowCoachDetector::text(const HomeRowCoachStroke &stroke)
{
    const double t = stroke.time;
    std::optional<HomeRowCoachSignal> result;
    if (correctionRun == 1 && deletedByRun && t - runStart < driftRetypeWindow) {
        const auto deleted = position(*deletedByRun);
        const auto typed = position(stroke.key);
        if (deleted && typed && deleted->row == typed->row
            && std::abs(deleted->col - typed->col) == 1) {
            const int hand = typed->col > 4 ? 1 : 0;
            const int direction = deleted->col - typed->col;
            drifts.removeIf([t](const Drift &d) { return t - d.time > driftWindow; });
            drifts.append(Drift {t, hand, direction});
            const auto same = std::count_if(drifts.cbegin(), drifts.cend(),
                [&](const Drift &d) { return d.hand == hand && d.direction == direction; });
            if (same >= driftRepairs) {
                drifts.clear();
                result = HomeRowCoachSignal::drift(direction);
            }
        }
    }
    correctionRun = 0;
    deletedByRun.reset();

    if (lastTextTime && !afterCorrection && !stroke.isAutorepeat) {
        const double d = t - *lastTextTime;
        if (d > 0 && d < maxInterval) {
            recentIntervals.append(d);
            if (recentIntervals.size() > recentCount)
                recentIntervals.removeFirst();
            baseline = baseline ? *baseline * 0.97 + d * 0.03 : d;
            ++baselineSamples;
        }
    }
    lastTextTime = t;
    afterCorrection = false;
    if (position(stroke.key))
        lastTyped = stroke.key;
    else
        lastTyped.reset();
    return result;
}

bool HomeRowCoachDetector::isRushing() const
{
    if (!baseline || baselineSamples < rushingSamples || recentIntervals.size() < rushingRecent)
        return false;
    QList<double> sorted = recentIntervals;
    std::sort(sorted.begin(), sorted.end());
    return sorted.at(sorted.size() / 2) < *baseline * rushingFactor;
}

} // namespace fingora
