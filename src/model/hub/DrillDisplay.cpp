#include "model/hub/DrillDisplay.h"

#include "model/keymodel/L10n.h"
#include "model/practice/PracticeEngine.h"

#include <cmath>

namespace fingora::DrillDisplay {

namespace {

const QString kSpace = QStringLiteral(" ");

PassageRun::State stateOf(int j, int current)
{
    if (j < current)
        return PassageRun::State::typed;
    if (j == current)
        return PassageRun::State::current;
    return PassageRun::State::toCome;
}

PassageRun unitRun(const QString &unit, PassageRun::State state, bool marks)
{
    if (unit == kSpace && marks)
        return {state == PassageRun::State::current ? openBox : middleDot, state, true};
    return {unit, state, unit == kSpace};
}

} // namespace

bool usesComposedLayout(const PracticeDrill &drill)
{
    return drill.segments && drill.segmentOfKey && !drill.segments->isEmpty()
        && drill.segmentOfKey->size() == drill.keys.size();
}

QList<PassageRun> passageRuns(
    const std::optional<PracticeDrill> &drill, int index, PassageStyle style)
{
    QList<PassageRun> runs;
    if (!drill)
        return runs;
    const qsizetype keyCount = drill->keys.size();
    if (usesComposedLayout(*drill)) {
        const QStringList &segments = *drill->segments;
        const int c = index < keyCount && index >= 0 ? drill->segmentOfKey->at(index)
                                                     : int(segments.size());
        for (int j = 0; j < segments.size(); ++j) {
            const PassageRun::State state = stateOf(j, c);
            QString text = segments[j];
            if (state == PassageRun::State::current && text != kSpace && drill->partialAt
                && index >= 0 && index < drill->partialAt->size()
                && !drill->partialAt->at(index).isEmpty())
                text = drill->partialAt->at(index);
            runs.append(unitRun(text, state, true));
        }
        if (index >= keyCount)
            runs.append({endTick, PassageRun::State::done, false});
        return runs;
    }
    for (int j = 0; j < drill->display.size(); ++j)
        runs.append(unitRun(drill->display[j], stateOf(j, index), style.plainMarks));
    if (style.plainMarks && index >= keyCount)
        runs.append({endTick, PassageRun::State::done, false});
    return runs;
}

std::optional<Banner> banner(bool skipPassed, bool skipFailed, bool stageClear, bool stageRetry)
{
    if (skipPassed)
        return Banner::skipPassed;
    if (skipFailed)
        return Banner::skipFailed;
    if (stageClear)
        return Banner::stageClear;
    if (stageRetry)
        return Banner::stageRetry;
    return std::nullopt;
}

std::optional<Banner> banner(const PracticeEngine &e)
{
    return banner(e.skipTestPassed(), e.skipTestFailed(), e.stageJustCompleted(), e.stageRetry());
}

QString retryText(const PracticeEngine &engine)
{
    const L10n &l = L10n::shared();
    QString text = l.string(QStringLiteral("practice.stageRetry"));
    const auto &miss = engine.gateMiss();
    if (!miss)
        return text;
    const QString key = miss->kind == PracticeEngine::GateMiss::accuracy
        ? QStringLiteral("practice.gate.acc")
        : QStringLiteral("practice.gate.tempo");
    return text + QStringLiteral(" \u00B7 ") + l.format(key, {miss->got, miss->need});
}

Progress progress(const std::optional<PracticeDrill> &drill, int index, double fraction)
{
    const int n = drill ? std::max(1, int(drill->keys.size())) : 1;
    return {std::min(std::max(index, 0), n), n, int(std::lround(fraction * 100))};
}

} // namespace fingora::DrillDisplay
