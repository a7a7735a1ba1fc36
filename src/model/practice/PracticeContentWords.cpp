// Word-list routes and the seeded word and sentence lines drawn from them.
#include "model/practice/Corpus.h"
#include "model/practice/PracticeContent.h"
#include "model/practice/SeededRNG.h"

#include "model/keymodel/NativeKeyLabels.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace fingora::PracticeContent {

namespace {

constexpr int wordsPerGeneratedLine = 5;
constexpr qsizetype minimumBandWidth = 8;
constexpr qsizetype minimumSentenceWords = 6;

bool hasValidComposition(const PracticeDrill &d)
{
    return d.segments && d.segmentOfKey && d.partialAt && d.segmentOfKey->size() == d.keys.size()
        && d.partialAt->size() == d.keys.size();
}

} // namespace

std::optional<CorpusRoute> corpusRoute(
    std::optional<InputScript> script, std::optional<CJKLatinFlavor> flavor)
{
    if (script) {
        switch (*script) {
        case InputScript::hangul:
            return CorpusRoute {QStringLiteral("ko"), CorpusKind::hangul()};
        case InputScript::kana:
            return CorpusRoute {
                QStringLiteral("ja-kana"), CorpusKind::plain(&NativeKeyLabels::jisKana())};
        case InputScript::zhuyin:
            return std::nullopt;
        }
        return std::nullopt;
    }
    if (flavor == CJKLatinFlavor::romaji)
        return CorpusRoute {QStringLiteral("ja-romaji"), CorpusKind::pairs()};
    if (flavor == CJKLatinFlavor::pinyin)
        return CorpusRoute {QStringLiteral("zh-hanzi"), CorpusKind::pairs()};
    return CorpusRoute {latinContentLanguage(), CorpusKind::plain()};
}

QList<PracticeDrill> convertedEntries(const CorpusRoute &route)
{
    // A script switch reloads every engine, and each asks for its words: the lists are
    // converted once and shared (the lists themselves never change while the program runs).
    struct Converted {
        CorpusKind kind;
        QList<PracticeDrill> drills;
    };
    static QHash<QString, QList<Converted>> cache;
    static int cacheGeneration = -1;
    if (cacheGeneration != Corpus::generation()) {
        cache.clear();
        cacheGeneration = Corpus::generation();
    }
    QList<Converted> &forList = cache[route.id];
    for (const Converted &c : std::as_const(forList)) {
        if (c.kind == route.kind)
            return c.drills;
    }

    QList<PracticeDrill> out;
    for (const QString &entry : Corpus::lines(route.id)) {
        std::optional<PracticeDrill> d;
        switch (route.kind.type) {
        case CorpusKind::Type::plain:
            d = drill(entry, route.kind.table);
            break;
        case CorpusKind::Type::pairs:
            d = pairDrill(entry);
            break;
        case CorpusKind::Type::hangul:
            d = hangulDrill(entry);
            break;
        }
        // An entry that makes no keys (a lone control character, say) is no word.
        if (d && !d->keys.isEmpty())
            out.append(std::move(*d));
    }
    forList.append({route.kind, out});
    return out;
}

WordBand levelBand(PracticeLevel level, qsizetype n)
{
    if (n <= 0)
        return {};
    const LevelSpec row = PracticeLevels::tuning(level);
    // std::llround rounds halves away from zero.
    qsizetype lo = std::clamp<qsizetype>(std::llround(row.bandLo * double(n)), 0, n);
    lo = std::min(lo, n - 1);
    qsizetype hi = std::min<qsizetype>(std::llround(row.bandHi * double(n)), n);
    hi = std::max(hi, lo + minimumBandWidth);
    hi = std::min(hi, n);
    return {lo, hi};
}

QList<PracticeDrill> generatedWords(
    const CorpusRoute &route, PracticeLevel level, int count, std::int64_t seed)
{
    if (count <= 0)
        return {};
    const QList<PracticeDrill> words = convertedEntries(route);
    const qsizetype n = words.size();
    if (n == 0)
        return {};
    const LevelSpec row = PracticeLevels::tuning(level);
    const WordBand band = levelBand(level, n);
    QList<PracticeDrill> pool = words.mid(band.lo, band.hi - band.lo);
    if (row.maxWordLen > 0) {
        QList<PracticeDrill> shortWords;
        for (const auto &w : pool) {
            if (w.keys.size() <= row.maxWordLen)
                shortWords.append(w);
        }
        if (shortWords.size() >= minimumBandWidth)
            pool = shortWords;
    }
    if (pool.isEmpty())
        return {};
    if (row.longBias) {
        const QList<PracticeDrill> upper = pool.mid(pool.size() / 2);
        pool.append(upper);
        pool.append(upper);
    }

    SeededRNG rng(std::max<std::uint64_t>(static_cast<std::uint64_t>(seed), 1));
    rng.shuffle(pool);
    QList<PracticeDrill> lines;
    qsizetype cursor = 0;
    for (int l = 0; l < count; ++l) {
        QList<PracticeDrill> picked;
        for (int w = 0; w < wordsPerGeneratedLine; ++w) {
            if (cursor >= pool.size()) {
                if (pool.size() >= 2)
                    rng.shuffle(pool);
                cursor = 0;
            }
            picked.append(pool[cursor++]);
        }
        if (auto joined = joinDrills(picked))
            lines.append(std::move(*joined));
    }
    return lines;
}

QList<PracticeDrill> sentenceLines(
    const CorpusRoute &route, int wordsPerLine, int lineCount, std::int64_t seed)
{
    const QList<PracticeDrill> words = convertedEntries(route);
    if (words.size() < minimumSentenceWords || wordsPerLine <= 0)
        return {};
    SeededRNG rng(static_cast<std::uint64_t>(seed));
    QList<PracticeDrill> lines;
    for (int l = 0; l < lineCount; ++l) {
        QList<PracticeDrill> picked;
        for (int w = 0; w < wordsPerLine; ++w)
            picked.append(words[static_cast<qsizetype>(rng.next(std::uint64_t(words.size())))]);
        if (auto joined = joinDrills(picked))
            lines.append(std::move(*joined));
    }
    return lines;
}

QList<PracticeDrill> splitIntoWords(const PracticeDrill &source)
{
    QList<PracticeDrill> out;
    const bool composed = hasValidComposition(source);
    auto addWord = [&](qsizetype from, qsizetype to) {
        if (to <= from)
            return;
        PracticeDrill word;
        word.display = source.display.mid(from, to - from);
        word.keys = source.keys.mid(from, to - from);
        if (composed) {
            const QList<int> indices = source.segmentOfKey->mid(from, to - from);
            const auto [lo, hi] = std::minmax_element(indices.cbegin(), indices.cend());
            if (*lo >= 0 && *hi < source.segments->size()) {
                word.segments = source.segments->mid(*lo, *hi - *lo + 1);
                QList<int> shifted;
                for (int s : indices)
                    shifted.append(s - *lo);
                word.segmentOfKey = shifted;
                word.partialAt = source.partialAt->mid(from, to - from);
            }
        }
        out.append(std::move(word));
    };
    qsizetype start = 0;
    // A drill whose display is shorter than its keys is cut to the units it has.
    const qsizetype n = std::min(source.keys.size(), source.display.size());
    for (qsizetype i = 0; i < n; ++i) {
        if (source.keys[i] == QStringLiteral("SPACE")) {
            addWord(start, i);
            start = i + 1;
        }
    }
    addWord(start, n);
    return out;
}

QList<PracticeDrill> words(std::optional<InputScript> script, std::optional<CJKLatinFlavor> flavor)
{
    QList<PracticeDrill> out;
    QSet<QString> seen;
    for (const PracticeDrill &line : drills(script, flavor)) {
        for (PracticeDrill &word : splitIntoWords(line)) {
            const QString identity = word.keys.join(QChar(0x00B7));
            if (seen.contains(identity))
                continue;
            seen.insert(identity);
            out.append(std::move(word));
        }
    }
    return out;
}

const QStringList &enduranceSentences()
{
    static const QStringList sentences = {
        QStringLiteral("the quick brown fox jumps over the lazy dog while the sun sets slowly"),
        QStringLiteral("practice every day and your fingers will learn the keys without looking"),
        QStringLiteral("good habits are built one small step at a time with steady patient effort"),
        QStringLiteral(
            "speed follows precision so type calmly and let accuracy lead the way first"),
    };
    return sentences;
}

} // namespace fingora::PracticeContent
