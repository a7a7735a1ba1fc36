#pragma once
// The pure, deterministic functions that make practice content: drills from texts, paired lines,
// Hangul words and key clusters; the teaching order of keys; word-list routes and the seeded
// word and sentence lines drawn from them; and the ladder's stage plan with its built-in lines,
// remixes, test-out and endurance lines. The same script, flavour, content language, word lists
// and seed always give the same result; nothing here fails loudly: a builder that cannot make a
// drill gives none and its caller falls back to built-in lines.

#include "model/keymodel/InputScript.h"
#include "model/practice/CJKLatinFlavor.h"
#include "model/practice/PracticeDrill.h"
#include "model/practice/PracticeLevel.h"
#include "model/practice/PracticeStage.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace fingora::PracticeContent {

// Key name (position on the built-in layout) to the character printed on that key.
using KeyTable = QHash<QString, QString>;

// The key between words.
inline const QString kSpace = QStringLiteral("SPACE");

// ---- Content language of Latin practice ----

// The word list of Latin content: "en" or "nb". Main thread only.
QString latinContentLanguage();
// Any value other than "nb" is stored as "en": the value names a file, so nothing else may
// reach the corpus lookup.
void setLatinContentLanguage(const QString &code);

// ---- Drill building ----

// Teaching order of keys: lower comes first; a key without an entry counts as 999.
int keyPriority(const QString &key);
const QHash<QString, int> &keyPriorityTable();

// The letter keys of Latin content in teaching order (26, or 29 with Æ, Ø, Å).
const QStringList &latinLetterUniverse(bool includeNordic);

// The legend table of an input script; none for Latin content.
const KeyTable *scriptTable(std::optional<InputScript> script);

// Longest text, in characters, that becomes one drill; longer texts are cut.
inline constexpr qsizetype maxTextLength = 5000;

// A text typed character by character: every white space and line break is a gap ("SPACE"),
// control and format characters are dropped. With a table each character must be one of its
// labels (a small kana counts as the full-size kana its key prints, typed with Shift), else
// there is no drill. An empty text gives an empty drill.
std::optional<PracticeDrill> drill(const QString &from, const KeyTable *table = nullptr);
// A paired line "native words|readings" (same number of items on each side) to a composed
// drill whose keys are the readings' letters.
std::optional<PracticeDrill> pairDrill(const QString &fromLine);
// A word of precomposed Hangul syllables to its 2-set keystrokes, composed per syllable.
std::optional<PracticeDrill> hangulDrill(const QString &fromWord);
// Clusters of key names separated by gaps, each key shown by its table label or in lower case.
PracticeDrill line(const QList<QStringList> &clusters, const KeyTable *table = nullptr);
// Drills joined with gaps; composed only when every drill is. Nothing for an empty list or no
// keys.
std::optional<PracticeDrill> joinDrills(const QList<PracticeDrill> &drills);
// The user's own text: every white space and line break is a gap (runs stay runs), control
// and format characters are dropped, gaps at both ends are removed, the text is capped.
std::optional<PracticeDrill> customDrill(const QString &from);
// The key names of a script in teaching order.
QStringList keyUniverse(
    std::optional<InputScript> script, std::optional<CJKLatinFlavor> flavor, const KeyTable *table);

// ---- Word lists ----

struct CorpusKind {
    enum class Type { plain, pairs, hangul };
    Type type = Type::plain;
    // Plain lists only: each character must be one of these labels.
    const KeyTable *table = nullptr;

    static CorpusKind plain(const KeyTable *table = nullptr) { return {Type::plain, table}; }
    static CorpusKind pairs() { return {Type::pairs, nullptr}; }
    static CorpusKind hangul() { return {Type::hangul, nullptr}; }
    bool operator==(const CorpusKind &) const = default;
};

struct CorpusRoute {
    QString id;
    CorpusKind kind;
    bool operator==(const CorpusRoute &) const = default;
};

std::optional<CorpusRoute> corpusRoute(
    std::optional<InputScript> script, std::optional<CJKLatinFlavor> flavor);
// Every entry of the route's list that converts, in list order. Converted once per list and
// kind, then kept.
QList<PracticeDrill> convertedEntries(const CorpusRoute &route);

// The part of a list of n converted entries that a level draws from: entries lo..<hi.
struct WordBand {
    qsizetype lo = 0;
    qsizetype hi = 0;
    bool operator==(const WordBand &) const = default;
};
WordBand levelBand(PracticeLevel level, qsizetype n);

// Up to count lines of five words from the level's band; seeds 0 and 1 are the same.
QList<PracticeDrill> generatedWords(
    const CorpusRoute &route, PracticeLevel level, int count, std::int64_t seed);
// lineCount lines of random words from the whole list; empty for lists under six entries.
QList<PracticeDrill> sentenceLines(
    const CorpusRoute &route, int wordsPerLine, int lineCount, std::int64_t seed);
// The unique single-word drills of a script's built-in lines, in first-seen order.
QList<PracticeDrill> words(std::optional<InputScript> script, std::optional<CJKLatinFlavor> flavor);
// One drill to the drills of its words ("SPACE" separates them).
QList<PracticeDrill> splitIntoWords(const PracticeDrill &drill);

// The four English sentences of the Latin endurance line.
const QStringList &enduranceSentences();

// ---- Ladder plan and built-in lines ----

QList<PracticeStage> stages(
    std::optional<InputScript> script, std::optional<CJKLatinFlavor> flavor);
// Every line of every stage, in order.
QList<PracticeDrill> drills(
    std::optional<InputScript> script, std::optional<CJKLatinFlavor> flavor);
// count lines taken cyclically from the shuffled built-in lines; seeds 0 and 1 are the same.
QList<PracticeDrill> fallbackCycle(std::optional<InputScript> script,
    std::optional<CJKLatinFlavor> flavor, int count, std::int64_t seed);
// One long line; the level does not change it.
std::optional<PracticeDrill> enduranceDrill(
    PracticeLevel level, std::optional<InputScript> script, std::optional<CJKLatinFlavor> flavor);
// The lines to practise a stage now: its own lines for variant 0 without weak learned keys,
// otherwise a fresh variant that leans on the weak keys.
QList<PracticeDrill> remixedLines(const PracticeStage &stage, std::optional<InputScript> script,
    std::optional<CJKLatinFlavor> flavor, int variant, const QStringList &weakKeys);
QList<PracticeDrill> remixFallback(const PracticeStage &stage, int wordsPerLine,
    const KeyTable *table, const QStringList &weak, std::int64_t seed);
// The line that tests a whole section before skipping it.
std::optional<PracticeDrill> skipTestDrill(std::optional<InputScript> script,
    std::optional<CJKLatinFlavor> flavor, const QStringList &sectionKeys,
    const QStringList &learned, std::int64_t seed);
// The key names a script's content uses ("SPACE" excluded).
QSet<QString> availableKeys(
    std::optional<InputScript> script, std::optional<CJKLatinFlavor> flavor);

} // namespace fingora::PracticeContent
