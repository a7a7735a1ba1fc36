#pragma once
// The practice hub's fixed colours: one tint per exercise, one colour per skill grade, and the
// shared greens, blues, golds and reds of its screens. They do not follow the practice palette.

#include "model/practice/PracticeLevel.h"
#include "model/renderer/Color.h"

namespace fingora {

namespace HubTint {
inline constexpr Color ladder {0.30, 0.70, 0.96};
inline constexpr Color adaptive {0.65, 0.55, 0.98};
inline constexpr Color arcade {0.96, 0.45, 0.71};
inline constexpr Color sushi {0.98, 0.57, 0.24};
inline constexpr Color fixed {0.18, 0.83, 0.75};
inline constexpr Color timed {0.98, 0.75, 0.28};
} // namespace HubTint

namespace HubColors {
inline constexpr Color good {0.25, 0.78, 0.45};
inline constexpr Color accent {0.30, 0.70, 0.96};
// The blue of the adaptive, fixed-text, timed-test and insights screens and the statistics strip.
inline constexpr Color accent95 {0.30, 0.70, 0.95};
inline constexpr Color star {0.96, 0.74, 0.30};
inline constexpr Color warn {0.97, 0.62, 0.22};
inline constexpr Color bad {0.95, 0.35, 0.32};
} // namespace HubColors

// The colour of a skill grade.
constexpr Color gradeColor(PracticeLevel level)
{
    switch (level) {
    case PracticeLevel::beginner:
        return {0.25, 0.78, 0.45};
    case PracticeLevel::intermediate:
        return {0.30, 0.70, 0.96};
    case PracticeLevel::advanced:
        return {0.65, 0.55, 0.98};
    case PracticeLevel::master:
        return {0.96, 0.74, 0.30};
    }
    return {0.25, 0.78, 0.45};
}

// The symbol of a skill grade ("leaf.fill", "hare.fill", "bolt.fill", "crown.fill").
const char *gradeSymbol(PracticeLevel level);

} // namespace fingora
