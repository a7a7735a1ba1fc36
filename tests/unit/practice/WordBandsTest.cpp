#include "CorpusFixture.h"

#include "model/practice/Corpus.h"
#include "model/practice/PracticeContent.h"
#include "model/practice/SeededRNG.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace fingora;
namespace PC = PracticeContent;

namespace {

const PC::CorpusRoute english {QStringLiteral("en"), PC::CorpusKind::plain()};

// The list positions of the words of some lines (words spell their index, see indexedWords).
QList<int> positions(const QList<PracticeDrill> &lines)
{
    QList<int> out;
    for (const auto &line : lines) {
        for (const auto &w : PC::splitIntoWords(line)) {
            int v = 0;
            for (const QString &u : w.display)
                v = v * 10 + (u.front().unicode() - u'a');
            out.append(v);
        }
    }
    return out;
}

class WordLists : public CorpusFixture { };

} // namespace

TEST(Corpus, ParseEntries)
{
    const QString file
        = QString::fromUtf8("# comment\n  \nthe \r\n\u00A0 the \rcat\n\n#x\n  # also\n");
    EXPECT_EQ(Corpus::parse(file), (QStringList {"the", "the", "cat"}));
    EXPECT_EQ(
        Corpus::parse(QStringLiteral("# a list\n  \n the \ncat")), (QStringList {"the", "cat"}));
}

TEST_F(WordLists, LoadingAndCache)
{
    writeList(QStringLiteral("en"), QByteArray("\xEF\xBB\xBFone\ntwo\n"));
    EXPECT_EQ(Corpus::load(QStringLiteral("en")), (QStringList {"one", "two"}));
    writeList(QStringLiteral("nb"), QByteArray("ok\n\xFF\xFEnot utf8\n"));
    EXPECT_TRUE(Corpus::load(QStringLiteral("nb")).isEmpty());
    EXPECT_TRUE(Corpus::load(QStringLiteral("ko")).isEmpty()); // missing

    // The first lookup is kept for the life of the process, an empty one included.
    EXPECT_TRUE(Corpus::lines(QStringLiteral("ko")).isEmpty());
    QFile f(path() + QStringLiteral("/Corpora/ko.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QString::fromUtf8("한국\n").toUtf8());
    f.close();
    EXPECT_TRUE(Corpus::lines(QStringLiteral("ko")).isEmpty());
    EXPECT_EQ(Corpus::load(QStringLiteral("ko")).size(), 1);
}

TEST(WordBands, BandsFollowTheLevelTable)
{
    const struct {
        qsizetype n;
        PracticeLevel level;
        PC::WordBand band;
    } cases[] = {
        {1000, PracticeLevel::beginner, {0, 180}},
        {1000, PracticeLevel::intermediate, {0, 500}},
        {1000, PracticeLevel::advanced, {120, 850}},
        {1000, PracticeLevel::master, {300, 1000}},
        {10, PracticeLevel::beginner, {0, 8}}, // widened to eight words
        {10, PracticeLevel::master, {3, 10}},
        {5, PracticeLevel::master, {2, 5}}, // never past the end
        {1, PracticeLevel::master, {0, 1}}, // lo stays below n
        {25, PracticeLevel::advanced, {3, 21}}, // 0.12 * 25 = 3, 0.85 * 25 = 21.25
        {50, PracticeLevel::master, {15, 50}},
    };
    for (const auto &c : cases) {
        const PC::WordBand band = PC::levelBand(c.level, c.n);
        EXPECT_EQ(band.lo, c.band.lo) << c.n << " " << int(c.level);
        EXPECT_EQ(band.hi, c.band.hi) << c.n << " " << int(c.level);
    }
}

TEST_F(WordLists, GeneratedWordsDrawFromTheBand)
{
    writeList(QStringLiteral("en"), indexedWords(1000));
    for (PracticeLevel level : PracticeLevels::allCases) {
        const auto lines = PC::generatedWords(english, level, 6, 77);
        ASSERT_EQ(lines.size(), 6);
        const PC::WordBand band = PC::levelBand(level, 1000);
        for (int p : positions(lines)) {
            EXPECT_GE(p, band.lo);
            EXPECT_LT(p, band.hi);
        }
        for (const auto &l : lines)
            EXPECT_EQ(PC::splitIntoWords(l).size(), 5);
    }
    // Seeds 0 and 1 are the same generator; 2 is another.
    EXPECT_EQ(PC::generatedWords(english, PracticeLevel::master, 3, 0),
        PC::generatedWords(english, PracticeLevel::master, 3, 1));
    EXPECT_NE(PC::generatedWords(english, PracticeLevel::master, 3, 2),
        PC::generatedWords(english, PracticeLevel::master, 3, 1));
    EXPECT_TRUE(PC::generatedWords(english, PracticeLevel::master, 0, 1).isEmpty());
}

TEST_F(WordLists, BeginnerPrefersShortWords)
{
    // 20 words: the beginner band is 0..<8 (widened).
    QStringList list;
    for (int i = 0; i < 20; ++i)
        list.append(
            i % 2 == 0 || i >= 8 ? QString(3, QChar(u'a' + i)) : QString(7, QChar(u'a' + i)));
    writeList(QStringLiteral("en"), list);
    // Positions 0..7 hold 4 short words (even) and 4 long: fewer than 8 short, so the whole band.
    QSet<int> lengths;
    for (const auto &line : PC::generatedWords(english, PracticeLevel::beginner, 10, 5))
        for (const auto &w : PC::splitIntoWords(line))
            lengths.insert(int(w.keys.size()));
    EXPECT_EQ(lengths, (QSet<int> {3, 7}));

    // A list of 50 has the beginner band 0..<9; with eight short words in it the long one at
    // position 4 is left out.
    QStringList withLong;
    for (int i = 0; i < 50; ++i)
        withLong.append(i < 9 ? QString(2, QChar(u'a' + i)) : QString(9, QChar(u'a' + i % 26)));
    withLong[4] = QStringLiteral("abcdefg");
    writeList(QStringLiteral("en"), withLong);
    QSet<QString> seen;
    for (const auto &line : PC::generatedWords(english, PracticeLevel::beginner, 10, 5))
        for (const auto &w : PC::splitIntoWords(line))
            seen.insert(text(w));
    EXPECT_EQ(seen.size(), 8);
    EXPECT_FALSE(seen.contains(QStringLiteral("abcdefg")));
}

TEST_F(WordLists, SmallPoolIsUsedUpBeforeRepeating)
{
    // The intermediate band of a list of four is the whole list.
    writeList(QStringLiteral("en"), QStringList {"aa", "bb", "cc", "dd"});
    const auto lines = PC::generatedWords(english, PracticeLevel::intermediate, 2, 9);
    ASSERT_EQ(lines.size(), 2);
    QStringList taken;
    for (const auto &l : lines)
        for (const auto &w : PC::splitIntoWords(l))
            taken.append(text(w));
    ASSERT_EQ(taken.size(), 10);
    for (int shuffle = 0; shuffle < 2; ++shuffle) {
        QStringList block = taken.mid(shuffle * 4, 4);
        block.sort();
        EXPECT_EQ(block, (QStringList {"aa", "bb", "cc", "dd"}));
    }
}

TEST_F(WordLists, SentenceLines)
{
    writeList(QStringLiteral("en"), indexedWords(5));
    EXPECT_TRUE(PC::sentenceLines(english, 8, 3, 5001).isEmpty());
    writeList(QStringLiteral("en"), indexedWords(6));
    const auto lines = PC::sentenceLines(english, 8, 3, 5001);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(PC::splitIntoWords(lines[0]).size(), 8);
    EXPECT_TRUE(PC::sentenceLines(english, 0, 3, 5001).isEmpty());

    // Seed 0 is its own generator here, not seed 1.
    writeList(QStringLiteral("en"), indexedWords(1000));
    SeededRNG zero(0);
    const auto fromZero = PC::sentenceLines(english, 3, 1, 0);
    ASSERT_EQ(fromZero.size(), 1);
    QList<int> expected;
    for (int i = 0; i < 3; ++i)
        expected.append(int(zero.next(1000)));
    EXPECT_EQ(positions(fromZero), expected);
    EXPECT_NE(fromZero, PC::sentenceLines(english, 3, 1, 1));
}

TEST_F(WordLists, EntriesThatDoNotFitAreSkipped)
{
    writeList(QStringLiteral("ja-romaji"),
        QStringList {QString::fromUtf8("日本 語|nihon"), QString::fromUtf8("日本|nihon"),
            QString::fromUtf8("本|"), QString::fromUtf8("語|go")});
    const auto entries
        = PC::convertedEntries({QStringLiteral("ja-romaji"), PC::CorpusKind::pairs()});
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0].segments, (QStringList {QString::fromUtf8("日本")}));

    writeList(QStringLiteral("ko"),
        QStringList {QString::fromUtf8("한국"), QString::fromUtf8("한 국"), "abc",
            QString::fromUtf8("ㄱ"), QString::fromUtf8("사랑")});
    const auto korean = PC::convertedEntries(*PC::corpusRoute(InputScript::hangul, std::nullopt));
    EXPECT_EQ(korean.size(), 2);

    writeList(QStringLiteral("ja-kana"),
        QStringList {QString::fromUtf8("さくら"), QString::fromUtf8("がっこう"), "abc"});
    const auto kana = PC::convertedEntries(*PC::corpusRoute(InputScript::kana, std::nullopt));
    ASSERT_EQ(kana.size(), 1);
    EXPECT_EQ(kana[0].keys, (QStringList {"X", "H", "O"}));
}

TEST(WordSplitting, Cases)
{
    PracticeDrill plain {{"t", "o", " ", " ", "b", "e"}, {"T", "O", "SPACE", "SPACE", "B", "E"}};
    auto words = PC::splitIntoWords(plain);
    ASSERT_EQ(words.size(), 2);
    EXPECT_EQ(words[0].keys, (QStringList {"T", "O"}));
    EXPECT_EQ(words[1].keys, (QStringList {"B", "E"}));

    PracticeDrill leading {{" ", "a"}, {"SPACE", "A"}};
    EXPECT_EQ(PC::splitIntoWords(leading).size(), 1);
    EXPECT_TRUE(PC::splitIntoWords(PracticeDrill {}).isEmpty());

    // Composition is kept and re-based per word.
    const auto joined = *PC::joinDrills(
        {*PC::hangulDrill(QString::fromUtf8("한국")), *PC::hangulDrill(QString::fromUtf8("사랑"))});
    words = PC::splitIntoWords(joined);
    ASSERT_EQ(words.size(), 2);
    EXPECT_EQ(words[1], *PC::hangulDrill(QString::fromUtf8("사랑")));

    // Broken composition reads as plain.
    PracticeDrill broken = *PC::hangulDrill(QString::fromUtf8("한"));
    broken.segmentOfKey = QList<int> {0, 0, 5};
    words = PC::splitIntoWords(broken);
    ASSERT_EQ(words.size(), 1);
    EXPECT_FALSE(words[0].segments || words[0].segmentOfKey || words[0].partialAt);
    broken.segmentOfKey = QList<int> {0, 0};
    EXPECT_FALSE(PC::splitIntoWords(broken)[0].segments);
}
