#include "CorpusFixture.h"

#include "model/keymodel/KeyEvent.h"
#include "model/keymodel/L10n.h"
#include "model/keymodel/NativeKeyLabels.h"
#include "model/practice/PracticeContent.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace fingora;
namespace PC = PracticeContent;

namespace {

class LadderPlan : public CorpusFixture { };

QStringList lineTexts(const QList<PracticeDrill> &lines)
{
    QStringList out;
    for (const auto &l : lines)
        out.append(text(l));
    return out;
}

QString newKeys(const PracticeStage &s)
{
    return s.newKeys.join(' ');
}

} // namespace

// Reloads ask for the plan again and again: it is built once per script and word list and
// handed back as it is, and a different word list builds a new one.
TEST_F(LadderPlan, PlanIsKeptUntilItsWordListChanges)
{
    writeList(QStringLiteral("en"), indexedWords(1000));
    const auto first = PC::stages(std::nullopt, std::nullopt);
    EXPECT_EQ(PC::stages(std::nullopt, std::nullopt).constData(), first.constData());
    EXPECT_NE(PC::stages(InputScript::kana, std::nullopt).constData(), first.constData());

    writeList(QStringLiteral("en"), indexedWords(400));
    const auto changed = PC::stages(std::nullopt, std::nullopt);
    ASSERT_EQ(changed.size(), first.size());
    EXPECT_NE(changed.constData(), first.constData());
    const qsizetype words = 12;
    EXPECT_EQ(changed[words].category, StageCategory::words);
    EXPECT_NE(lineTexts(changed[words].lines), lineTexts(first[words].lines));
}

TEST_F(LadderPlan, LatinPlanWithWordList)
{
    writeList(QStringLiteral("en"), indexedWords(1000));
    const auto plan = PC::stages(std::nullopt, std::nullopt);
    ASSERT_EQ(plan.size(), 18);

    const char *expectedKeys[]
        = {"F J D K", "S L", "A G", "H E", "I R", "U W", "O Q", "P T", "Y V", "M B", "N C", "X Z"};
    const StageCategory expectedCategory[] = {StageCategory::home, StageCategory::home,
        StageCategory::home, StageCategory::reach, StageCategory::reach, StageCategory::reach,
        StageCategory::reach, StageCategory::reach, StageCategory::bottom, StageCategory::bottom,
        StageCategory::bottom, StageCategory::bottom};
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(newKeys(plan[i]), QString::fromUtf8(expectedKeys[i]));
        EXPECT_EQ(plan[i].category, expectedCategory[i]);
        EXPECT_EQ(plan[i].titleKey, i < 3 ? "practice.stage.home" : "practice.stage.reaches");
        EXPECT_EQ(plan[i].seed, 101 + i);
        EXPECT_EQ(plan[i].lines.size(), 3);
        EXPECT_FALSE(plan[i].wordLevel);
    }

    const PracticeStage &first = plan[0];
    EXPECT_EQ(first.subtitle, QStringLiteral("f j d k"));
    EXPECT_EQ(first.learned, (QStringList {"F", "J", "D", "K"}));
    // The random lines of a stage come from its seed, draw by draw.
    EXPECT_EQ(lineTexts(first.lines),
        (QStringList {"fff jjj ddd kkk", "df ffkk ddjk ddk kfdf", "jkkd kj kjfj jjjk kkkk"}));
    EXPECT_EQ(lineTexts(plan[1].lines),
        (QStringList {"sss lll", "klj ll flss slss jdl", "llfj lk lll lsl slf"}));
    EXPECT_EQ(plan[11].learned.size(), 26);

    for (int j = 0; j < 4; ++j) {
        const PracticeStage &s = plan[12 + j];
        EXPECT_EQ(s.category, StageCategory::words);
        EXPECT_EQ(s.titleKey, "practice.stage.words");
        EXPECT_EQ(s.wordLevel, PracticeLevels::allCases[std::size_t(j)]);
        EXPECT_EQ(s.subtitle,
            L10n::shared().string(
                PracticeLevels::nameKey(PracticeLevels::allCases[std::size_t(j)])));
        EXPECT_EQ(s.seed, 4001 + j);
        EXPECT_EQ(s.lines.size(), 4);
        EXPECT_TRUE(s.newKeys.isEmpty() && s.learned.isEmpty());
    }
    EXPECT_EQ(plan[16].category, StageCategory::sentences);
    EXPECT_EQ(plan[16].seed, 5001);
    EXPECT_EQ(plan[16].lines.size(), 3);
    EXPECT_FALSE(plan[16].subtitle);
    EXPECT_EQ(plan[17].category, StageCategory::speed);
    EXPECT_EQ(plan[17].titleKey, "practice.stage.speed");
    EXPECT_EQ(plan[17].lines.size(), 2);
    EXPECT_EQ(PC::splitIntoWords(plan[17].lines[0]).size(), 12);

    // The plan is rebuilt identically.
    EXPECT_EQ(PC::stages(std::nullopt, std::nullopt), plan);
}

TEST_F(LadderPlan, KeyStagesPerScript)
{
    PC::setLatinContentLanguage(QStringLiteral("nb"));
    const struct {
        std::optional<InputScript> script;
        std::optional<CJKLatinFlavor> flavor;
        const char *stages; // new keys of every key stage, "/" between stages
    } cases[] = {
        {std::nullopt, std::nullopt, "F J D K/S L/A Ø/G H/Æ E/I R/U W/O Q/P T/Y Å/V M/B N/C X/Z"},
        {std::nullopt, CJKLatinFlavor::romaji,
            "F J D K/S L/A G/H E/I R/U W/O Q/P T/Y V/M B/N C/X Z"},
        {InputScript::hangul, std::nullopt, "F J D K/S L/A G/H E/I R/U W/O Q/P T/Y V/M B/N C/X Z"},
        {InputScript::kana, std::nullopt,
            "F J D K/S L A/Ø G H/Æ ' E/I R U/W O Q/P T Y/Å ¨ V/M B N/C , X/. Z -/4 7 3/8 5 6/2 9 1/"
            "0 + ´/¥ _"},
        {InputScript::zhuyin, std::nullopt,
            "F J D K/S L A/Ø G H/E I R/U W O/Q P T/Y V M/B N C/, X ./Z - 4/7 3 8/5 6 2/9 1 0/+"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stages);
        QStringList stages;
        for (const auto &s : PC::stages(c.script, c.flavor)) {
            if (!s.newKeys.isEmpty())
                stages.append(newKeys(s));
        }
        EXPECT_EQ(stages.join('/'), QString::fromUtf8(c.stages));
    }

    // Without their word lists (none is installed here) the scripts keep only the key stages,
    // except zhuyin, which has three list-free stages.
    EXPECT_EQ(PC::stages(InputScript::hangul, std::nullopt).size(), 12);
    const auto hangul = PC::stages(InputScript::hangul, std::nullopt);
    EXPECT_EQ(hangul[0].subtitle, QString::fromUtf8("ㄹ ㅓ ㅇ ㅏ"));
    EXPECT_EQ(text(hangul[0].lines[0]), QString::fromUtf8("ㄹㄹㄹ ㅓㅓㅓ ㅇㅇㅇ ㅏㅏㅏ"));

    const auto kana = PC::stages(InputScript::kana, std::nullopt);
    EXPECT_EQ(kana[7].category, StageCategory::bottom);
    EXPECT_EQ(kana[7].titleKey, "practice.stage.reaches");

    const auto zhuyin = PC::stages(InputScript::zhuyin, std::nullopt);
    ASSERT_EQ(zhuyin.size(), 17);
    for (int j = 0; j < 3; ++j) {
        const PracticeStage &s = zhuyin[14 + j];
        EXPECT_EQ(s.seed, 7001 + j);
        EXPECT_EQ(s.category, j == 2 ? StageCategory::speed : StageCategory::words);
        EXPECT_EQ(s.learned.size(), 41);
        EXPECT_TRUE(s.newKeys.isEmpty());
        ASSERT_EQ(s.lines.size(), 3);
        for (const auto &l : s.lines)
            EXPECT_EQ(l.keys.count(QStringLiteral("SPACE")), 3 + j);
    }
}

// Native-script drills name their keys by position on the built-in layout, so the engines can
// compare them with the typed key's position whatever layout is active.
TEST_F(LadderPlan, NativeDrillsUsePositionNames)
{
    writeList(QStringLiteral("ko"),
        QStringList {QString::fromUtf8("한국"), QString::fromUtf8("사랑"),
            QString::fromUtf8("없다"), QString::fromUtf8("괜찮아"), QString::fromUtf8("빨리"),
            QString::fromUtf8("의자")});
    writeList(QStringLiteral("ja-kana"),
        QStringList {QString::fromUtf8("さくら"), QString::fromUtf8("ねこ"),
            QString::fromUtf8("ほし"), QString::fromUtf8("ひと"), QString::fromUtf8("やま"),
            QString::fromUtf8("うみ")});
    QSet<QString> positions {QStringLiteral("SPACE")};
    for (const auto &[code, name] : KeyEvent::physicalKeysInRowOrder())
        positions.insert(name);
    for (InputScript script : {InputScript::hangul, InputScript::kana, InputScript::zhuyin}) {
        QList<PracticeDrill> all = PC::drills(script, std::nullopt);
        all.append(*PC::enduranceDrill(PracticeLevel::beginner, script, std::nullopt));
        for (const auto &d : all) {
            ASSERT_EQ(d.display.size(), d.keys.size());
            for (const QString &k : d.keys)
                EXPECT_TRUE(positions.contains(k)) << k.toStdString();
        }
    }
    EXPECT_EQ(PC::stages(InputScript::hangul, std::nullopt).size(), 18);
}

TEST_F(LadderPlan, Remixes)
{
    const auto plan = PC::stages(std::nullopt, std::nullopt);
    const PracticeStage &stage = plan[1]; // S L, learned F J D K S L
    EXPECT_EQ(PC::remixedLines(stage, std::nullopt, std::nullopt, 0, {}), stage.lines);
    EXPECT_EQ(PC::remixedLines(stage, std::nullopt, std::nullopt, 0, {"Q"}), stage.lines);

    const auto variant = PC::remixedLines(stage, std::nullopt, std::nullopt, 1, {});
    ASSERT_EQ(variant.size(), 3);
    EXPECT_EQ(variant[0], stage.lines[0]);
    EXPECT_NE(variant, stage.lines);
    EXPECT_EQ(PC::remixedLines(stage, std::nullopt, std::nullopt, 1, {}), variant);

    // A weak learned key turns a variant-0 stage into fresh lines that use only learned keys.
    const auto weak = PC::remixedLines(stage, std::nullopt, std::nullopt, 0, {"Q", "D"});
    EXPECT_NE(weak, stage.lines);
    for (const auto &l : weak)
        for (const QString &k : l.keys)
            EXPECT_TRUE(k == "SPACE" || stage.learned.contains(k)) << k.toStdString();

    // Corpus stages without a list keep their lines; zhuyin's list-free stages are remixed.
    const auto zhuyin = PC::stages(InputScript::zhuyin, std::nullopt);
    const auto remixed = PC::remixedLines(zhuyin[16], InputScript::zhuyin, std::nullopt, 2, {});
    ASSERT_EQ(remixed.size(), 3);
    EXPECT_NE(remixed, zhuyin[16].lines);
    EXPECT_EQ(remixed[0].keys.count(QStringLiteral("SPACE")), 5); // six clusters per speed line
    PracticeStage listStage = zhuyin[14];
    listStage.learned.clear();
    EXPECT_EQ(PC::remixFallback(listStage, 5, nullptr, {}, 3), listStage.lines);
}

TEST_F(LadderPlan, FallbackCycleSkipTestAndEndurance)
{
    // Built-in Latin lines without a list: 12 key stages of 3 lines.
    const auto pool = PC::drills(std::nullopt, std::nullopt);
    ASSERT_EQ(pool.size(), 36);
    const auto cycle = PC::fallbackCycle(std::nullopt, std::nullopt, 40, 0);
    EXPECT_EQ(cycle, PC::fallbackCycle(std::nullopt, std::nullopt, 40, 1));
    ASSERT_EQ(cycle.size(), 40);
    EXPECT_EQ(cycle[36], cycle[0]);
    QStringList shuffled = lineTexts(cycle.mid(0, 36));
    QStringList original = lineTexts(pool);
    EXPECT_NE(shuffled, original);
    shuffled.sort();
    original.sort();
    EXPECT_EQ(shuffled, original);
    EXPECT_TRUE(PC::fallbackCycle(std::nullopt, std::nullopt, 0, 5).isEmpty());

    EXPECT_FALSE(PC::skipTestDrill(std::nullopt, std::nullopt, {}, {"F"}, 9001));
    EXPECT_FALSE(PC::skipTestDrill(std::nullopt, std::nullopt, {"F"}, {}, 9001));
    const auto test = PC::skipTestDrill(
        std::nullopt, std::nullopt, {"S", "L"}, {"F", "J", "D", "K", "S", "L"}, 9001);
    ASSERT_TRUE(test);
    EXPECT_EQ(text(*test), QStringLiteral("lll ldll ss fsl ss ssl ssl ssl"));
    EXPECT_EQ(PC::skipTestDrill(std::nullopt, CJKLatinFlavor::pinyin, {"S", "L"},
                  {"F", "J", "D", "K", "S", "L"}, 9001),
        test);

    // A list of nine words is too short: the English sentences instead.
    writeList(QStringLiteral("en"), indexedWords(9));
    const auto sentences = PC::enduranceDrill(PracticeLevel::master, std::nullopt, std::nullopt);
    ASSERT_TRUE(sentences);
    EXPECT_EQ(text(*sentences), PC::enduranceSentences().join(' '));
    EXPECT_EQ(sentences->keys[3], QStringLiteral("SPACE"));
    EXPECT_EQ(sentences->keys[0], QStringLiteral("T"));

    writeList(QStringLiteral("en"), indexedWords(10));
    const auto drawn = PC::enduranceDrill(PracticeLevel::beginner, std::nullopt, std::nullopt);
    ASSERT_TRUE(drawn);
    EXPECT_EQ(PC::splitIntoWords(*drawn).size(), 60);
    EXPECT_EQ(drawn, PC::enduranceDrill(PracticeLevel::master, std::nullopt, std::nullopt));

    // Zhuyin has no list: its first twelve built-in lines joined, plain.
    const auto zhuyin
        = PC::enduranceDrill(PracticeLevel::beginner, InputScript::zhuyin, std::nullopt);
    ASSERT_TRUE(zhuyin);
    EXPECT_FALSE(zhuyin->segments);
    const auto built = PC::drills(InputScript::zhuyin, std::nullopt);
    EXPECT_EQ(zhuyin->keys.size(), [&] {
        qsizetype n = 11;
        for (int i = 0; i < 12; ++i)
            n += built[i].keys.size();
        return n;
    }());
}

TEST_F(LadderPlan, AvailableKeysAndWords)
{
    // Without a list: the keys of the built-in lines.
    EXPECT_EQ(PC::availableKeys(std::nullopt, std::nullopt).size(), 26);
    writeList(QStringLiteral("en"), QStringList {"abc", "cab", " "});
    EXPECT_EQ(PC::availableKeys(std::nullopt, std::nullopt), (QSet<QString> {"A", "B", "C"}));
    writeList(QStringLiteral("en"), QStringList {"\x01"});
    EXPECT_EQ(PC::availableKeys(std::nullopt, std::nullopt).size(), 26);

    const auto words = PC::words(std::nullopt, std::nullopt);
    QSet<QString> identities;
    for (const auto &w : words) {
        EXPECT_FALSE(w.keys.contains(QStringLiteral("SPACE")));
        identities.insert(w.keys.join(QChar(0x00B7)));
    }
    EXPECT_EQ(identities.size(), words.size());
    EXPECT_EQ(text(words[0]), QStringLiteral("fff"));
}
