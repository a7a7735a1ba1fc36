#include "model/games/GameWords.h"

#include "model/practice/ExerciseKeys.h"
#include "model/practice/PracticeContent.h"
#include "model/practice/SeededRNG.h"

#include <QSet>

#include <algorithm>

#include <cmath>

namespace fingora::GameWords {

namespace {

const QString kSpace = QStringLiteral("SPACE");
constexpr int kPoolSize = 24;

QList<PracticeDrill> generatedOrFallback(std::optional<InputScript> script,
    std::optional<CJKLatinFlavor> flavor, PracticeLevel level)
{
    QList<PracticeDrill> lines;
    if (const auto route = PracticeContent::corpusRoute(script, flavor))
        lines = PracticeContent::generatedWords(*route, level, kPoolSize, 0);
    if (lines.isEmpty())
        lines = PracticeContent::fallbackCycle(script, flavor, kPoolSize, 0);
    return split(lines);
}

} // namespace

QList<PracticeDrill> split(const QList<PracticeDrill> &lines)
{
    QList<PracticeDrill> out;
    QSet<QString> seen;
    for (const PracticeDrill &line : lines) {
        qsizetype lastKey = -1;
        for (qsizetype i = 0; i < line.keys.size(); ++i) {
            if (line.keys[i] != kSpace)
                lastKey = i;
        }
        if (line.display.size() <= lastKey)
            continue;
        PracticeDrill word;
        auto finish = [&] {
            if (word.keys.isEmpty())
                return;
            const QString identity = word.keys.join(QChar(0x00B7));
            if (!seen.contains(identity)) {
                seen.insert(identity);
                out.append(word);
            }
            word = PracticeDrill {};
        };
        for (qsizetype i = 0; i < line.keys.size(); ++i) {
            if (line.keys[i] == kSpace) {
                finish();
                continue;
            }
            word.keys.append(line.keys[i]);
            word.display.append(line.display[i]);
        }
        finish();
    }
    return out;
}

QList<PracticeDrill> pool(std::optional<InputScript> script,
    std::optional<CJKLatinFlavor> flavor, PracticeLevel level)
{
    QList<PracticeDrill> words = generatedOrFallback(script, flavor, level);
    if (!words.isEmpty())
        return words;
    words = generatedOrFallback(std::nullopt, std::nullopt, level);
    if (!words.isEmpty())
        return words;
    return split(PracticeContent::drills(script, flavor));
}

void shuffle(QList<PracticeDrill> &pool, std::int64_t seed)
{
    SeededRNG(static_cast<std::uint64_t>(seed)).shuffle(pool);
}

bool ignoredInPlay(const KeyEvent &event, std::optional<InputScript> script)
{
    if (event.modifiers.contains(KeyModifiers::command))
        return true;
    const QString name = event.normalizedKey();
    if (name == QLatin1String("BACKSPACE") || ExerciseKeys::isUncheckedName(name))
        return true;
    return !ExerciseKeys::isMatchable(event, script);
}

QString typedName(const KeyEvent &event, std::optional<InputScript> script)
{
    return ExerciseKeys::typedKeyName(event, script);
}

int accuracyPercent(int correct, int total)
{
    if (total == 0)
        return 100;
    return std::max(0, static_cast<int>(std::lround(100.0 * correct / total)));
}

int roundedPoints(double points)
{
    return static_cast<int>(std::lround(points));
}

void flash(Published<bool> &flag, EngineDelays &delays, double seconds)
{
    flag = true;
    delays.after(seconds, [&flag] { flag = false; });
}

Finish finish(int correctPresses, int totalPresses, int clearedKeys,
    std::optional<double> startedAt, double now)
{
    Finish f;
    f.accuracy = accuracyPercent(correctPresses, totalPresses);
    if (startedAt) {
        const double elapsed = std::max(1.0, now - *startedAt);
        f.cpm = static_cast<int>(std::lround(clearedKeys / elapsed * 60.0));
        f.seconds = static_cast<int>(std::lround(elapsed));
    }
    return f;
}

double spawnInterval(PracticeLevel level, double progress)
{
    const LevelSpec tuning = PracticeLevels::tuning(level);
    return tuning.arcadeSpawnStart + (tuning.arcadeSpawnFloor - tuning.arcadeSpawnStart) * progress;
}

double travelSpeed(PracticeLevel level, double progress, int keys)
{
    const LevelSpec tuning = PracticeLevels::tuning(level);
    const double base = tuning.arcadeBase + (tuning.arcadeCeiling - tuning.arcadeBase) * progress;
    return std::max(1.0 - 0.04 * keys, 0.78) * base;
}

} // namespace fingora::GameWords
