// Drills to the single words the games deal.

#include "model/games/GameWords.h"

#include <gtest/gtest.h>

using namespace fingora;

namespace {

PracticeDrill drill(const QStringList &keys, const QStringList &display)
{
    PracticeDrill d;
    d.keys = keys;
    d.display = display;
    return d;
}

QStringList keyRuns(const QList<PracticeDrill> &words)
{
    QStringList out;
    for (const PracticeDrill &w : words)
        out.append(w.keys.join(QString()) + QLatin1Char('=') + w.display.join(QString()));
    return out;
}

} // namespace

TEST(GameWords, SplitsAtSpacesDropsRepeatsAndLinesWithMissingDisplayUnits)
{
    const QString S = QStringLiteral("SPACE");
    struct Case {
        const char *name;
        QList<PracticeDrill> lines;
        QStringList expected;
    };
    const Case cases[] = {
        {"two words, the repeat dropped",
            {drill({"A", "B", S, "C", "D", S, "A", "B"}, {"a", "b", " ", "c", "d", " ", "a", "b"})},
            {"AB=ab", "CD=cd"}},
        {"display units follow their keys",
            {drill({"R", "K", S, "T"}, {"가", "", " ", "ㅅ"})}, {"RK=가", "T=ㅅ"}},
        {"runs of spaces give no empty word", {drill({S, "A", S, S, "B", S}, {" ", "a", " ", " ", "b", " "})},
            {"A=a", "B=b"}},
        {"a short display list drops its line, not the next",
            {drill({"A", "B", S, "C"}, {"a", "b", " "}), drill({"E", "F"}, {"e", "f"})},
            {"EF=ef"}},
        {"a trailing space needs no unit", {drill({"G", "H", S}, {"g", "h"})}, {"GH=gh"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(keyRuns(GameWords::split(c.lines)), c.expected) << c.name;
}

TEST(GameWords, WordsCarryNoCompositionData)
{
    PracticeDrill line = drill({"A", "SPACE", "B"}, {"a", " ", "b"});
    line.segments = QStringList {"a", " ", "b"};
    line.segmentOfKey = QList<int> {0, 1, 2};
    line.partialAt = QStringList {"", "", ""};
    for (const PracticeDrill &w : GameWords::split({line})) {
        EXPECT_FALSE(w.segments.has_value());
        EXPECT_FALSE(w.segmentOfKey.has_value());
        EXPECT_FALSE(w.partialAt.has_value());
    }
}
