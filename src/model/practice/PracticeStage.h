#pragma once
// One stage of the ladder: its title, built-in lines, the keys it introduces and the seed of its
// generated lines.

#include "model/practice/PracticeDrill.h"
#include "model/practice/PracticeLevel.h"
#include "model/practice/StageCategory.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace fingora {

struct PracticeStage {
    QString titleKey;
    // Shown verbatim under the title (not a text key).
    std::optional<QString> subtitle;
    QList<PracticeDrill> lines;
    StageCategory category = StageCategory::home;
    // Key names this stage introduces; empty for word, sentence and speed stages.
    QStringList newKeys;
    // Key names introduced so far, this stage's included.
    QStringList learned;
    // The level whose word band a word stage draws from.
    std::optional<PracticeLevel> wordLevel;
    std::int64_t seed = 0;

    bool operator==(const PracticeStage &) const = default;
};

} // namespace fingora
