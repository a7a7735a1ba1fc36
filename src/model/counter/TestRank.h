#pragma once
// The five ranks of a typing test, from a speed in characters per minute. Korean input counts
// keystrokes of composed syllables, so its thresholds are higher.

#include "model/keymodel/InputScript.h"

#include <QString>

#include <optional>

namespace fingora {

enum class TestRank : int { beginner = 0, novice = 1, intermediate = 2, advanced = 3, master = 4 };

namespace TestRanks {

TestRank forCPM(int cpm, std::optional<InputScript> script);
// "test.rank." followed by the rank's name.
QString nameKey(TestRank rank);
constexpr int index(TestRank rank)
{
    return static_cast<int>(rank);
}

} // namespace TestRanks

} // namespace fingora
