#include "model/counter/TestRank.h"

namespace fingora::TestRanks {

TestRank forCPM(int cpm, std::optional<InputScript> script)
{
    const bool hangul = script == InputScript::hangul;
    const int limits[4] = {hangul ? 200 : 150, hangul ? 380 : 250, hangul ? 600 : 375,
        hangul ? 880 : 550};
    int rank = 0;
    while (rank < 4 && cpm >= limits[rank])
        ++rank;
    return static_cast<TestRank>(rank);
}

QString nameKey(TestRank rank)
{
    switch (rank) {
    case TestRank::beginner:
        return QStringLiteral("test.rank.beginner");
    case TestRank::novice:
        return QStringLiteral("test.rank.novice");
    case TestRank::intermediate:
        return QStringLiteral("test.rank.intermediate");
    case TestRank::advanced:
        return QStringLiteral("test.rank.advanced");
    case TestRank::master:
        return QStringLiteral("test.rank.master");
    }
    return QStringLiteral("test.rank.beginner");
}

} // namespace fingora::TestRanks
