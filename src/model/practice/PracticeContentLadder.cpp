// The ladder's stage plan, built-in lines, remixes, test-out and endurance lines.
#include "model/practice/Corpus.h"
#include "model/practice/PracticeContent.h"
#include "model/practice/SeededRNG.h"

#include "model/keymodel/L10n.h"

#include <algorithm>

namespace fingora::PracticeContent {

namespace {

constexpr qsizetype firstStageKeys = 4;
constexpr qsizetype largeUniverse = 30;
constexpr int clustersPerKeyLine = 5;
constexpr int randomLinesPerKeyStage = 2;
constexpr double newKeyChance = 0.6;
constexpr double weakKeyChance = 0.35;
constexpr double sectionKeyChance = 0.7;
constexpr std::int64_t keyStageSeedBase = 101;
constexpr std::int64_t wordStageSeedBase = 4001;
constexpr std::int64_t sentenceStageSeed = 5001;
constexpr std::int64_t speedStageSeed = 6001;
constexpr std::int64_t listFreeSeedBase = 7001;
constexpr std::int64_t remixSeedStep = 7919;
constexpr int enduranceWords = 60;
constexpr qsizetype enduranceMinimumList = 10;
constexpr qsizetype enduranceBuiltInLines = 12;


std::uint64_t bits(std::int64_t seed)
{
    return static_cast<std::uint64_t>(seed);
}

const QString &pick(SeededRNG &rng, const QStringList &pool)
{
    return pool[static_cast<qsizetype>(rng.next(std::uint64_t(pool.size())))];
}

qsizetype clusterLength(SeededRNG &rng)
{
    return 2 + static_cast<qsizetype>(rng.next(3));
}

StageCategory categoryOf(const QStringList &newKeys)
{
    int highest = -1;
    for (const QString &k : newKeys)
        highest = std::max(highest, keyPriority(k));
    if (highest <= 11)
        return StageCategory::home;
    if (highest >= 24 && highest <= 39)
        return StageCategory::bottom;
    return StageCategory::reach;
}

PracticeDrill introductionLine(const QStringList &newKeys, const KeyTable *table)
{
    QList<QStringList> clusters;
    for (const QString &k : newKeys)
        clusters.append({k, k, k});
    return line(clusters, table);
}

// A key line whose keys are new keys with the given chance, else learned ones (or, with weak
// keys, weak ones at the weak chance).
PracticeDrill mixedLine(SeededRNG &rng, const QStringList &newKeys, const QStringList &learned,
    const QStringList &weak, const KeyTable *table)
{
    QList<QStringList> clusters;
    for (int c = 0; c < clustersPerKeyLine; ++c) {
        QStringList cluster;
        const qsizetype length = clusterLength(rng);
        for (qsizetype k = 0; k < length; ++k) {
            const QStringList *pool = &learned;
            if (rng.nextDouble() < newKeyChance)
                pool = &newKeys;
            else if (!weak.isEmpty() && rng.nextDouble() < weakKeyChance)
                pool = &weak;
            cluster.append(pick(rng, *pool));
        }
        clusters.append(cluster);
    }
    return line(clusters, table);
}

// Lines of random clusters of 2 to 4 keys, each key drawn from the given pool.
PracticeDrill uniformLine(
    SeededRNG &rng, int clusterCount, const QStringList &pool, const KeyTable *table)
{
    QList<QStringList> clusters;
    for (int c = 0; c < clusterCount; ++c) {
        QStringList cluster;
        const qsizetype length = clusterLength(rng);
        for (qsizetype k = 0; k < length; ++k)
            cluster.append(pick(rng, pool));
        clusters.append(cluster);
    }
    return line(clusters, table);
}

PracticeStage corpusStage(
    const char *titleKey, StageCategory category, QList<PracticeDrill> lines, std::int64_t seed)
{
    PracticeStage s;
    s.titleKey = QString::fromUtf8(titleKey);
    s.category = category;
    s.lines = std::move(lines);
    s.seed = seed;
    return s;
}

QList<PracticeStage> buildStages(
    std::optional<InputScript> script, std::optional<CJKLatinFlavor> flavor)
{
    const KeyTable *table = scriptTable(script);
    const QStringList keys = keyUniverse(script, flavor, table);
    if (keys.isEmpty())
        return {};

    QList<PracticeStage> plan;
    const qsizetype n = keys.size();
    const qsizetype chunk = n > largeUniverse ? 3 : 2;
    qsizetype start = 0;
    for (std::int64_t i = 0; start < n; ++i) {
        const qsizetype end = std::min(n, start + (i == 0 ? std::min(firstStageKeys, n) : chunk));
        PracticeStage s;
        s.newKeys = keys.mid(start, end - start);
        s.learned = keys.mid(0, end);
        s.seed = keyStageSeedBase + i;
        s.category = categoryOf(s.newKeys);
        s.titleKey = s.category == StageCategory::home ? QStringLiteral("practice.stage.home")
                                                       : QStringLiteral("practice.stage.reaches");
        QStringList labels;
        for (const QString &k : s.newKeys)
            labels.append(table && table->contains(k) ? table->value(k) : k.toLower());
        s.subtitle = labels.join(QLatin1Char(' '));
        s.lines.append(introductionLine(s.newKeys, table));
        SeededRNG rng(bits(s.seed));
        for (int l = 0; l < randomLinesPerKeyStage; ++l)
            s.lines.append(mixedLine(rng, s.newKeys, s.learned, {}, table));
        plan.append(std::move(s));
        start = end;
    }

    if (const auto route = corpusRoute(script, flavor)) {
        for (std::size_t j = 0; j < PracticeLevels::allCases.size(); ++j) {
            const PracticeLevel level = PracticeLevels::allCases[j];
            const std::int64_t seed = wordStageSeedBase + std::int64_t(j);
            QList<PracticeDrill> lines = generatedWords(*route, level, 4, seed);
            if (lines.isEmpty())
                continue;
            PracticeStage s
                = corpusStage("practice.stage.words", StageCategory::words, std::move(lines), seed);
            s.subtitle = L10n::shared().string(PracticeLevels::nameKey(level));
            s.wordLevel = level;
            plan.append(std::move(s));
        }
        QList<PracticeDrill> sentences = sentenceLines(*route, 8, 3, sentenceStageSeed);
        if (!sentences.isEmpty())
            plan.append(corpusStage("practice.stage.sentences", StageCategory::sentences,
                std::move(sentences), sentenceStageSeed));
        QList<PracticeDrill> speed = sentenceLines(*route, 12, 2, speedStageSeed);
        if (!speed.isEmpty())
            plan.append(corpusStage(
                "practice.stage.speed", StageCategory::speed, std::move(speed), speedStageSeed));
    } else {
        for (int j = 0; j < 3; ++j) {
            const std::int64_t seed = listFreeSeedBase + j;
            SeededRNG rng(bits(seed));
            QList<PracticeDrill> lines;
            for (int l = 0; l < 3; ++l)
                lines.append(uniformLine(rng, 4 + j, keys, table));
            const bool speedStage = j == 2;
            PracticeStage s = corpusStage(
                speedStage ? "practice.stage.speed" : "practice.stage.words",
                speedStage ? StageCategory::speed : StageCategory::words, std::move(lines), seed);
            s.learned = keys;
            plan.append(std::move(s));
        }
    }
    return plan;
}

} // namespace

QList<PracticeStage> stages(std::optional<InputScript> script, std::optional<CJKLatinFlavor> flavor)
{
    // Building the plan converts whole word lists; every reload asks for it again. A plan is kept
    // for as long as everything it is made of is the same: the script, the content language, the
    // word list behind it and the level names shown in it.
    struct Plan {
        std::optional<InputScript> script;
        std::optional<CJKLatinFlavor> flavor;
        QString contentLanguage;
        QStringList words;
        QStringList levelNames;
        QList<PracticeStage> stages;
    };
    QStringList levelNames;
    for (const PracticeLevel level : PracticeLevels::allCases)
        levelNames.append(L10n::shared().string(PracticeLevels::nameKey(level)));
    const auto route = corpusRoute(script, flavor);
    const QStringList words = route ? Corpus::lines(route->id) : QStringList();
    const QString language = latinContentLanguage();
    const auto same = [&](const Plan &p) {
        return p.script == script && p.flavor == flavor && p.contentLanguage == language
            && p.words == words && p.levelNames == levelNames;
    };
    // Built and read on the main thread only, like the word lists it is made of.
    static QList<Plan> kept;
    for (const Plan &p : std::as_const(kept)) {
        if (same(p))
            return p.stages;
    }
    QList<PracticeStage> plan = buildStages(script, flavor);
    kept.removeIf([&](const Plan &p) { return p.script == script && p.flavor == flavor; });
    kept.append({script, flavor, language, words, levelNames, plan});
    return plan;
}

QList<PracticeDrill> drills(std::optional<InputScript> script, std::optional<CJKLatinFlavor> flavor)
{
    QList<PracticeDrill> out;
    for (const PracticeStage &s : stages(script, flavor))
        out.append(s.lines);
    return out;
}

QList<PracticeDrill> fallbackCycle(std::optional<InputScript> script,
    std::optional<CJKLatinFlavor> flavor, int count, std::int64_t seed)
{
    if (count <= 0)
        return {};
    QList<PracticeDrill> pool = drills(script, flavor);
    if (pool.isEmpty())
        return {};
    if (pool.size() >= 2) {
        SeededRNG rng(bits(seed == 0 ? 1 : seed));
        rng.shuffle(pool);
    }
    QList<PracticeDrill> out;
    out.reserve(count);
    for (int k = 0; k < count; ++k)
        out.append(pool[k % pool.size()]);
    return out;
}

std::optional<PracticeDrill> enduranceDrill(
    PracticeLevel, std::optional<InputScript> script, std::optional<CJKLatinFlavor> flavor)
{
    if (const auto route = corpusRoute(script, flavor)) {
        const QList<PracticeDrill> words = convertedEntries(*route);
        if (words.size() >= enduranceMinimumList) {
            SeededRNG rng(1);
            QList<PracticeDrill> picked;
            for (int i = 0; i < enduranceWords; ++i)
                picked.append(words[static_cast<qsizetype>(rng.next(std::uint64_t(words.size())))]);
            return joinDrills(picked);
        }
    }
    if (!script)
        return drill(enduranceSentences().join(QLatin1Char(' ')));

    const QList<PracticeDrill> builtIn = drills(script, flavor);
    if (builtIn.isEmpty())
        return std::nullopt;
    PracticeDrill out;
    const qsizetype count = std::min(enduranceBuiltInLines, builtIn.size());
    for (qsizetype i = 0; i < count; ++i) {
        if (i > 0) {
            out.display.append(QStringLiteral(" "));
            out.keys.append(kSpace);
        }
        out.display.append(builtIn[i].display);
        out.keys.append(builtIn[i].keys);
    }
    return out;
}

QList<PracticeDrill> remixFallback(const PracticeStage &stage, int wordsPerLine,
    const KeyTable *table, const QStringList &weak, std::int64_t seed)
{
    if (stage.learned.isEmpty())
        return stage.lines;
    SeededRNG rng(bits(seed));
    QList<PracticeDrill> out;
    for (qsizetype l = 0; l < stage.lines.size(); ++l) {
        QList<QStringList> clusters;
        for (int c = 0; c < wordsPerLine; ++c) {
            QStringList cluster;
            const qsizetype length = clusterLength(rng);
            for (qsizetype k = 0; k < length; ++k) {
                const QStringList *pool = &stage.learned;
                if (!weak.isEmpty() && rng.nextDouble() < weakKeyChance)
                    pool = &weak;
                cluster.append(pick(rng, *pool));
            }
            clusters.append(cluster);
        }
        out.append(line(clusters, table));
    }
    return out;
}

QList<PracticeDrill> remixedLines(const PracticeStage &stage, std::optional<InputScript> script,
    std::optional<CJKLatinFlavor> flavor, int variant, const QStringList &weakKeys)
{
    QStringList weak;
    for (const QString &k : weakKeys) {
        if (stage.learned.contains(k))
            weak.append(k);
    }
    if (variant <= 0 && weak.isEmpty())
        return stage.lines;

    const KeyTable *table = scriptTable(script);
    const std::int64_t seed = stage.seed + std::int64_t(variant) * remixSeedStep;
    const auto route = corpusRoute(script, flavor);

    switch (stage.category) {
    case StageCategory::home:
    case StageCategory::reach:
    case StageCategory::bottom: {
        if (stage.newKeys.isEmpty() || stage.learned.isEmpty())
            return stage.lines;
        QList<PracticeDrill> out {introductionLine(stage.newKeys, table)};
        SeededRNG rng(bits(seed));
        const qsizetype randomLines = std::max<qsizetype>(stage.lines.size(), 2) - 1;
        for (qsizetype l = 0; l < randomLines; ++l)
            out.append(mixedLine(rng, stage.newKeys, stage.learned, weak, table));
        return out;
    }
    case StageCategory::words:
        if (route && stage.wordLevel) {
            auto lines = generatedWords(
                *route, *stage.wordLevel, static_cast<int>(stage.lines.size()), seed);
            if (!lines.isEmpty())
                return lines;
        }
        return remixFallback(stage, 5, table, weak, seed);
    case StageCategory::sentences:
    case StageCategory::speed: {
        const bool speed = stage.category == StageCategory::speed;
        if (route) {
            auto lines
                = sentenceLines(*route, speed ? 12 : 8, static_cast<int>(stage.lines.size()), seed);
            if (!lines.isEmpty())
                return lines;
        }
        return remixFallback(stage, speed ? 6 : 8, table, weak, seed);
    }
    }
    return stage.lines;
}

std::optional<PracticeDrill> skipTestDrill(std::optional<InputScript> script,
    std::optional<CJKLatinFlavor>, const QStringList &sectionKeys, const QStringList &learned,
    std::int64_t seed)
{
    if (sectionKeys.isEmpty() || learned.isEmpty())
        return std::nullopt;
    SeededRNG rng(bits(seed));
    QList<QStringList> clusters;
    for (int c = 0; c < 8; ++c) {
        QStringList cluster;
        const qsizetype length = clusterLength(rng);
        for (qsizetype k = 0; k < length; ++k) {
            const QStringList &pool = rng.nextDouble() < sectionKeyChance ? sectionKeys : learned;
            cluster.append(pick(rng, pool));
        }
        clusters.append(cluster);
    }
    return line(clusters, scriptTable(script));
}

QSet<QString> availableKeys(std::optional<InputScript> script, std::optional<CJKLatinFlavor> flavor)
{
    QSet<QString> keys;
    if (const auto route = corpusRoute(script, flavor)) {
        for (const PracticeDrill &d : convertedEntries(*route)) {
            for (const QString &k : d.keys) {
                if (k != kSpace)
                    keys.insert(k);
            }
        }
    }
    if (!keys.isEmpty())
        return keys;
    for (const PracticeDrill &d : drills(script, flavor)) {
        for (const QString &k : d.keys) {
            if (k != kSpace)
                keys.insert(k);
        }
    }
    return keys;
}

} // namespace fingora::PracticeContent
