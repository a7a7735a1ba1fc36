#include "model/practice/Corpus.h"
#include "model/practice/PracticeContent.h"
#include "runtime/Resources.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QSet>

#include <algorithm>

using namespace fingora;
namespace PC = PracticeContent;

// The word lists shipped with the program: every entry fits the rules of its script, and every
// key they expect is one the script's ladder teaches, so no shipped line is untypeable.
TEST(ShippedCorpora, EveryEntryConvertsToTaughtKeys)
{
    Resources::overrideRoots({});
    Corpus::resetCache();
    const struct {
        const char *language;
        std::optional<InputScript> script;
        std::optional<CJKLatinFlavor> flavor;
        const char *id;
    } cases[] = {
        {"en", std::nullopt, std::nullopt, "en"},
        {"nb", std::nullopt, std::nullopt, "nb"},
        {"en", InputScript::hangul, std::nullopt, "ko"},
        {"en", InputScript::kana, std::nullopt, "ja-kana"},
        {"en", std::nullopt, CJKLatinFlavor::romaji, "ja-romaji"},
        {"en", std::nullopt, CJKLatinFlavor::pinyin, "zh-hanzi"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        PC::setLatinContentLanguage(QString::fromUtf8(c.language));
        const auto route = PC::corpusRoute(c.script, c.flavor);
        ASSERT_TRUE(route);
        EXPECT_EQ(route->id, QString::fromUtf8(c.id));
        const QStringList entries = Corpus::lines(route->id);
        EXPECT_GE(entries.size(), 2000);
        const QList<PracticeDrill> converted = PC::convertedEntries(*route);
        EXPECT_EQ(converted.size(), entries.size());

        const QStringList taught = PC::keyUniverse(c.script, c.flavor, PC::scriptTable(c.script));
        const QSet<QString> universe(taught.cbegin(), taught.cend());
        for (const auto &d : converted) {
            for (const QString &k : d.keys)
                ASSERT_TRUE(universe.contains(k))
                    << k.toStdString() << " in " << d.display.join(QString()).toStdString();
        }
        // The Norwegian letters the ladder teaches occur in the Norwegian words.
        if (QString::fromUtf8(c.id) == QLatin1String("nb")) {
            QSet<QString> used;
            for (const auto &d : converted)
                used.unite(QSet<QString>(d.keys.cbegin(), d.keys.cend()));
            for (const char *letter : {"Æ", "Ø", "Å"})
                EXPECT_TRUE(used.contains(QString::fromUtf8(letter))) << letter;
        }
        // The ladder has its word, sentence and speed stages.
        EXPECT_EQ(PC::stages(c.script, c.flavor).back().category, StageCategory::speed);
    }
    PC::setLatinContentLanguage(QStringLiteral("en"));
    Corpus::resetCache();
}

namespace {

// The word a drill spells: its native segments for composed and paired lists, else its units.
QString wordOf(const PracticeDrill &d)
{
    return d.segments ? d.segments->join(QString()) : d.display.join(QString());
}

} // namespace

// A typing teacher reading the first words of a list finds the everyday words of the language:
// each of these lies in the band that beginners draw from.
TEST(ShippedCorpora, EverydayWordsAreAmongTheBeginnersWords)
{
    Resources::overrideRoots({});
    Corpus::resetCache();
    const struct {
        const char *language;
        std::optional<InputScript> script;
        std::optional<CJKLatinFlavor> flavor;
        QStringList words;
    } cases[] = {
        {"nb", std::nullopt, std::nullopt, {"jeg", "ikke", "takk", "hei", "god", "dag", "venn"}},
        {"en", InputScript::hangul, std::nullopt, {"친구", "학교", "사람", "감사합니다", "안녕"}},
        {"en", InputScript::kana, std::nullopt,
            {"わたし", "て゛す", "にほん", "ありか゛とう", "か゛っこう", "こんにちは", "きょう",
                "はい", "せんせい"}},
        {"en", std::nullopt, CJKLatinFlavor::romaji,
            {"です", "日本", "ありがとう", "学校", "今日", "先生"}},
        {"en", std::nullopt, CJKLatinFlavor::pinyin,
            {"可以", "所以", "但是", "因为", "谢谢", "今天", "朋友"}},
    };
    for (const auto &c : cases) {
        PC::setLatinContentLanguage(QString::fromUtf8(c.language));
        const auto route = PC::corpusRoute(c.script, c.flavor);
        ASSERT_TRUE(route);
        SCOPED_TRACE(route->id.toStdString());
        const QList<PracticeDrill> drills = PC::convertedEntries(*route);
        const PC::WordBand band = PC::levelBand(PracticeLevel::beginner, drills.size());
        QStringList beginners;
        for (qsizetype i = band.lo; i < band.hi; ++i)
            beginners.append(wordOf(drills[i]));
        for (const QString &w : c.words)
            EXPECT_TRUE(beginners.contains(w)) << w.toStdString();
    }
    PC::setLatinContentLanguage(QStringLiteral("en"));
    Corpus::resetCache();
}

// Readings are those of the words, not of their characters one by one; the kana list practises
// the voicing marks and the long-vowel mark; words the subtitles rank low are still there.
TEST(ShippedCorpora, ReadingsAndKanaKeysFollowTheWords)
{
    Resources::overrideRoots({});
    Corpus::resetCache();
    const auto pinyin
        = PC::convertedEntries(*PC::corpusRoute(std::nullopt, CJKLatinFlavor::pinyin));
    QHash<QString, QString> reading;
    for (const PracticeDrill &d : pinyin)
        reading.insert(wordOf(d), d.display.join(QString()));
    EXPECT_EQ(reading.value(QStringLiteral("便宜")), QStringLiteral("pianyi"));
    EXPECT_EQ(reading.value(QStringLiteral("大夫")), QStringLiteral("daifu"));
    EXPECT_EQ(reading.value(QStringLiteral("什么")), QStringLiteral("shenme"));

    const auto kana = PC::convertedEntries(*PC::corpusRoute(InputScript::kana, std::nullopt));
    QSet<QString> words;
    QSet<QString> labels;
    for (const PracticeDrill &d : kana) {
        words.insert(wordOf(d));
        labels.unite(QSet<QString>(d.display.cbegin(), d.display.cend()));
    }
    EXPECT_TRUE(words.contains(QStringLiteral("て゛す")));
    for (const char *mark : {"゛", "゜", "ー"})
        EXPECT_TRUE(labels.contains(QString::fromUtf8(mark))) << mark;

    // Korean subtitles seldom name Korea: the word is in the list, past the beginners' band.
    const auto korean = PC::convertedEntries(*PC::corpusRoute(InputScript::hangul, std::nullopt));
    EXPECT_TRUE(std::any_of(korean.cbegin(), korean.cend(),
        [](const PracticeDrill &d) { return wordOf(d) == QStringLiteral("한국"); }));
    Corpus::resetCache();
}

// The Japanese lists are words by their frequency all the way down: no piece of a word that the
// subtitles' tokenizer cut off, and, in the romaji list, no loanword in katakana.
TEST(ShippedCorpora, JapaneseListsHoldWordsNotPiecesOrLoanwords)
{
    Resources::overrideRoots({});
    Corpus::resetCache();
    const auto kana = PC::convertedEntries(*PC::corpusRoute(InputScript::kana, std::nullopt));
    QStringList kanaWords;
    for (const PracticeDrill &d : kana)
        kanaWords.append(wordOf(d));
    for (const char *piece : {"しょ", "わく", "かっ", "わか"})
        EXPECT_FALSE(kanaWords.contains(QString::fromUtf8(piece))) << piece;
    // Before the commonest verbs a beginner types, the kana list starts with です and わたし.
    ASSERT_GE(kanaWords.size(), 3);
    EXPECT_EQ(kanaWords.indexOf(QStringLiteral("て゛す")), 0);
    EXPECT_LT(kanaWords.indexOf(QStringLiteral("わたし")), 10);

    const auto romaji
        = PC::convertedEntries(*PC::corpusRoute(std::nullopt, CJKLatinFlavor::romaji));
    ASSERT_GE(romaji.size(), 2000);
    for (const PracticeDrill &d : romaji) {
        const QString w = wordOf(d);
        EXPECT_FALSE(std::any_of(w.cbegin(), w.cend(), [](QChar c) {
            return c.unicode() >= 0x30A0 && c.unicode() <= 0x30FF;
        })) << w.toStdString();
    }
    Corpus::resetCache();
}
