#pragma once
// Turns one precomposed Hangul syllable into the jamo keystrokes of the 2-set layout and, for
// each keystroke, the partial syllable the input method shows after it (Unicode's conjoining
// jamo rule: syllable = 0xAC00 + (L * 21 + V) * 28 + T).

#include <QHash>
#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace fingora::HangulComposer {

struct Stroke {
    QString jamo; // one compatibility jamo, as printed on the key
    QString partialAfter; // what the composition shows once this stroke is typed

    bool operator==(const Stroke &) const = default;
};

// Compatibility jamo in the order of the Unicode initial, medial and final indices; entry k of
// `finals` is final index k + 1 (0 means no final).
extern const std::array<QChar, 19> initials;
extern const std::array<QChar, 21> medials;
extern const std::array<QChar, 27> finals;

struct Split {
    QChar compound, first, second;
};
// Compound vowels and finals typed as two keys; doubled consonants and ㅒ ㅖ are single
// shifted keys and are not split.
extern const std::array<Split, 7> vowelSplit;
extern const std::array<Split, 11> tailSplit;

// Jamo to the 2-set key that types it; a shifted jamo expects the same letter key as its
// unshifted partner (ㅃ and ㅂ both "Q").
const QHash<QChar, QString> &keyForJamo();

// The syllable of (L, V, T); an out-of-range combination gives "".
QString syllable(int L, int V, int T);
// Likewise with the final given as a jamo; a jamo that is not a final means no final.
QString syllable(int L, int V, QChar tail);

// The strokes of one syllable in U+AC00...U+D7A3; anything else (a lone jamo, a Latin letter,
// several characters) gives nothing.
std::optional<QList<Stroke>> strokes(const QString &forSyllable);

} // namespace fingora::HangulComposer
