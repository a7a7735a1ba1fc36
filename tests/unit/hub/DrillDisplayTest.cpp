// What the drill screens draw of a line: the passage's runs in both layouts (plain units with
// their substitute glyphs, composed syllables with the partial composition), the session banner's
// precedence, and the progress figures.

#include "model/hub/DrillDisplay.h"

#include <gtest/gtest.h>

using namespace fingora;
using S = PassageRun::State;

namespace {

PracticeDrill plain(const QStringList &units)
{
    PracticeDrill d;
    d.display = units;
    for (const QString &u : units)
        d.keys << (u == QLatin1String(" ") ? QStringLiteral("SPACE") : u.toUpper());
    return d;
}

// 한 국 as typed on the two-set layout: ㅎ ㅏ ㄴ, space, ㄱ ㅜ ㄱ.
PracticeDrill hangul()
{
    PracticeDrill d;
    d.display = {"ㅎ", "ㅏ", "ㄴ", " ", "ㄱ", "ㅜ", "ㄱ"};
    d.keys = {"G", "K", "S", "SPACE", "R", "N", "R"};
    d.segments = QStringList {"한", " ", "국"};
    d.segmentOfKey = QList<int> {0, 0, 0, 1, 2, 2, 2};
    d.partialAt = QStringList {"", "ㅎ", "하", "", "", "ㄱ", "구"};
    return d;
}

QString texts(const QList<PassageRun> &runs)
{
    QString out;
    for (const PassageRun &r : runs)
        out += r.text + QLatin1Char('|');
    return out;
}

} // namespace

TEST(PassageRuns, PlainUnitsWithSubstituteSpacesAndTheEndTick)
{
    struct Case {
        int index;
        QString texts;
        QList<S> states;
    };
    const PracticeDrill d = plain({"a", " ", "b"});
    const Case cases[] = {
        {0, "a|·|b|", {S::current, S::toCome, S::toCome}},
        {1, "a|␣|b|", {S::typed, S::current, S::toCome}},
        {3, "a|·|b|  ✓|", {S::typed, S::typed, S::typed, S::done}},
    };
    for (const Case &c : cases) {
        const auto runs = DrillDisplay::passageRuns(d, c.index);
        EXPECT_EQ(texts(runs), c.texts) << c.index;
        QList<S> states;
        for (const PassageRun &r : runs)
            states << r.state;
        EXPECT_EQ(states, c.states) << c.index;
        EXPECT_TRUE(runs[1].space);
    }
    // The fixed text shows its units as they are and adds no tick.
    EXPECT_EQ(texts(DrillDisplay::passageRuns(d, 3, {false})), "a| |b|");
    // An empty line is only the tick; no drill is nothing.
    EXPECT_EQ(texts(DrillDisplay::passageRuns(PracticeDrill {}, 0)), "  ✓|");
    EXPECT_TRUE(DrillDisplay::passageRuns(std::nullopt, 0).isEmpty());
}

TEST(PassageRuns, ComposedSyllablesShowWhatIsComposedSoFar)
{
    const PracticeDrill d = hangul();
    struct Case {
        int index;
        QString texts;
    };
    const Case cases[] = {
        {0, "한|·|국|"}, // a syllable's first key: the whole target syllable on the highlight
        {2, "하|·|국|"}, // two keys of three typed: the partial composition
        {3, "한|␣|국|"},
        {6, "한|·|구|"},
        {7, "한|·|국|  ✓|"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(texts(DrillDisplay::passageRuns(d, c.index)), c.texts) << c.index;
    EXPECT_EQ(DrillDisplay::passageRuns(d, 2)[0].state, S::current);
    EXPECT_EQ(DrillDisplay::passageRuns(d, 4)[0].state, S::typed);

    // A segment list that does not match the keys falls back to the plain units.
    PracticeDrill broken = d;
    broken.segmentOfKey = QList<int> {0, 0, 1};
    EXPECT_FALSE(DrillDisplay::usesComposedLayout(broken));
    EXPECT_EQ(texts(DrillDisplay::passageRuns(broken, 0)), "ㅎ|ㅏ|ㄴ|·|ㄱ|ㅜ|ㄱ|");
    broken = d;
    broken.segments = QStringList {};
    EXPECT_FALSE(DrillDisplay::usesComposedLayout(broken));
}

TEST(SessionBanner, TheFirstFlagThatHoldsWins)
{
    using B = DrillDisplay::Banner;
    struct Case {
        bool passed, failed, clear, retry;
        std::optional<B> expected;
    };
    const Case cases[] = {
        {false, false, false, false, std::nullopt},
        {true, true, true, true, B::skipPassed},
        {false, true, true, true, B::skipFailed},
        {false, false, true, true, B::stageClear},
        {false, false, false, true, B::stageRetry},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DrillDisplay::banner(c.passed, c.failed, c.clear, c.retry), c.expected);
}

TEST(DrillProgress, CountsAndPercentage)
{
    EXPECT_EQ(DrillDisplay::progress(PracticeDrill {}, 0, 0), (DrillDisplay::Progress {0, 1, 0}));
    EXPECT_EQ(DrillDisplay::progress(plain({"a", "b", "c"}), 2, 2.0 / 3.0),
        (DrillDisplay::Progress {2, 3, 67}));
    EXPECT_EQ(
        DrillDisplay::progress(plain({"a", "b"}), 5, 1.0), (DrillDisplay::Progress {2, 2, 100}));
    EXPECT_EQ(DrillDisplay::progress(plain({"a", "b", "c", "d", "e", "f", "g", "h"}), 1, 0.125),
        (DrillDisplay::Progress {1, 8, 13}))
        << "halves round away from zero";
}
