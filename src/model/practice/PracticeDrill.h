#pragma once
// One line to type: a display unit and an expected key name per keystroke, plus, for content
// composed from several keystrokes (Hangul syllables, Japanese and Chinese words typed through
// their readings), the groups the user reads.
//
// Key names: letters in upper case and "SPACE" for the gap between words. In drills of the
// native scripts (Hangul, kana, zhuyin) every key other than "SPACE" is the position name of the
// key on the built-in Norwegian layout (the names KeyEvent::physicalKey() gives), so an engine
// compares those drills with the typed key's position, not with what the active layout typed.

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace fingora {

struct PracticeDrill {
    QStringList display;
    QStringList keys;
    // The groups the user reads: syllables, native words and " " for each gap.
    std::optional<QStringList> segments;
    // For each key, the index of its segment.
    std::optional<QList<int>> segmentOfKey;
    // For each key, its segment as composed before the key is typed ("" when nothing is yet).
    std::optional<QStringList> partialAt;

    bool isEmpty() const { return keys.isEmpty(); }
    bool operator==(const PracticeDrill &) const = default;
};

} // namespace fingora
