#pragma once
// The four difficulty levels of practice (stored as 0 to 3) and the tuning row of each.

#include "model/practice/LevelSpec.h"

#include <QString>

#include <array>
#include <optional>

namespace fingora {

enum class PracticeLevel : int {
    beginner = 0,
    intermediate = 1,
    advanced = 2,
    master = 3,
};

namespace PracticeLevels {
// In teaching order; the ladder's word stages follow it.
inline constexpr std::array<PracticeLevel, 4> allCases = {PracticeLevel::beginner,
    PracticeLevel::intermediate, PracticeLevel::advanced, PracticeLevel::master};

constexpr int rawValue(PracticeLevel level)
{
    return static_cast<int>(level);
}
// A stored value outside 0...3 gives no level; the caller then uses its default.
constexpr std::optional<PracticeLevel> fromRaw(long long raw)
{
    if (raw < 0 || raw > 3)
        return std::nullopt;
    return static_cast<PracticeLevel>(raw);
}

// Text keys of the level's name, one-line description and speed label.
QString nameKey(PracticeLevel level);
QString descKey(PracticeLevel level);
QString speedLabelKey(PracticeLevel level);

// The level's tuning row; computed on every call, nothing is shared.
LevelSpec tuning(PracticeLevel level);
} // namespace PracticeLevels

} // namespace fingora
