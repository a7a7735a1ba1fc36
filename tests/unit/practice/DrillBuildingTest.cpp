#include "CorpusFixture.h"

#include "model/keymodel/NativeKeyLabels.h"
#include "model/practice/PracticeContent.h"

#include <gtest/gtest.h>

using namespace fingora;
namespace PC = PracticeContent;

namespace {

QStringList split(const char *s)
{
    return QString::fromUtf8(s).split(QLatin1Char(' '));
}

class ContentLanguage : public CorpusFixture { };

} // namespace

TEST(DrillBuilding, TextWithoutTable)
{
    const auto d = PC::drill(QStringLiteral("Ab c"));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->display, (QStringList {"A", "b", " ", "c"}));
    EXPECT_EQ(d->keys, (QStringList {"A", "B", "SPACE", "C"}));
    EXPECT_FALSE(d->segments || d->segmentOfKey || d->partialAt);

    const auto accented = PC::drill(QString::fromUtf8("é7"));
    ASSERT_TRUE(accented);
    EXPECT_EQ(accented->keys, (QStringList {QString::fromUtf8("É"), "7"}));

    const auto empty = PC::drill(QString());
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->isEmpty());
}

TEST(DrillBuilding, TextThroughKanaTable)
{
    const auto *kana = &NativeKeyLabels::jisKana();
    const auto d = PC::drill(QString::fromUtf8("かな の"), kana);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->keys, (QStringList {"T", "U", "SPACE", "K"}));
    EXPECT_EQ(text(*d), QString::fromUtf8("かな の"));
    // が carries its voicing mark in one character, which no key prints.
    EXPECT_FALSE(PC::drill(QString::fromUtf8("がか"), kana));
    EXPECT_FALSE(PC::drill(QStringLiteral("a"), kana));
}

// Texts pasted from elsewhere: every white space and line break is a gap that the space bar
// types, characters that no key types are dropped, and the length is capped.
TEST(DrillBuilding, PastedTextIsTypeable)
{
    const struct {
        const char *name;
        QString input;
        const char *keys; // space-separated; "_" stands for SPACE
    } cases[] = {
        {"CR", QStringLiteral("ab\rc"), "A B _ C"},
        {"CRLF is one line break", QStringLiteral("ab\r\nc"), "A B _ C"},
        {"LF", QStringLiteral("ab\nc"), "A B _ C"},
        {"tab", QStringLiteral("a\tb"), "A _ B"},
        {"no-break space", QString::fromUtf8("a\u00A0b"), "A _ B"},
        {"narrow no-break space", QString::fromUtf8("a\u202Fb"), "A _ B"},
        {"ideographic space", QString::fromUtf8("a\u3000b"), "A _ B"},
        {"line separator", QString::fromUtf8("a\u2028b"), "A _ B"},
        {"control characters",
            QStringLiteral("a\x07\x1b"
                           "b\x7f"),
            "A B"},
        {"format characters", QString::fromUtf8("\uFEFFa\u200Bb\u00AD"), "A B"},
        {"runs stay runs", QStringLiteral("a \r\n b"), "A _ _ _ B"},
        {"gaps trimmed at both ends", QString::fromUtf8("\r\n\u00A0 hi \t\r\n"), "H I"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList expected = QString::fromUtf8(c.keys).replace('_', "SPACE").split(' ');
        const auto custom = PC::customDrill(c.input);
        ASSERT_TRUE(custom);
        EXPECT_EQ(custom->keys, expected);
        for (qsizetype i = 0; i < custom->keys.size(); ++i) {
            if (custom->keys[i] == QStringLiteral("SPACE")) {
                EXPECT_EQ(custom->display[i], QStringLiteral(" "));
            }
        }
        // The corpus builder reads the same way, but keeps gaps at the ends.
        const auto plain = PC::drill(c.input);
        ASSERT_TRUE(plain);
        EXPECT_TRUE(plain->keys.join(' ').contains(expected.join(' ')));
    }

    // A huge paste is cut, not typed for ever.
    const auto huge = PC::customDrill(QString(200000, QLatin1Char('x')));
    ASSERT_TRUE(huge);
    EXPECT_EQ(huge->keys.size(), PC::maxTextLength);
    EXPECT_EQ(huge->display.size(), huge->keys.size());
}

TEST(DrillBuilding, CustomTextEdges)
{
    EXPECT_FALSE(PC::customDrill(QStringLiteral("  \n \n ")));
    EXPECT_FALSE(PC::customDrill(QString()));
    EXPECT_FALSE(PC::customDrill(QStringLiteral("\x01\x02")));
    const auto d = PC::customDrill(QStringLiteral("  hi\n"));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->display, (QStringList {"h", "i"}));
    EXPECT_EQ(d->keys, (QStringList {"H", "I"}));
}

TEST(DrillBuilding, PairedLines)
{
    EXPECT_FALSE(PC::pairDrill(QString::fromUtf8("日本 語|ni hon go")));
    EXPECT_FALSE(PC::pairDrill(QString::fromUtf8("日本 語|nihon")));
    EXPECT_FALSE(PC::pairDrill(QString::fromUtf8("日本|nihon|x")));
    EXPECT_FALSE(PC::pairDrill(QString::fromUtf8("|nihon")));
    EXPECT_FALSE(PC::pairDrill(QString::fromUtf8("日本")));

    const auto d = PC::pairDrill(QString::fromUtf8("日本 語|nihon go"));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->keys, split("N I H O N G O"));
    EXPECT_EQ(d->display, split("n i h o n g o"));
    EXPECT_EQ(*d->segments, split("日本 語"));
    EXPECT_EQ(*d->segmentOfKey, (QList<int> {0, 0, 0, 0, 0, 1, 1}));
    EXPECT_EQ(*d->partialAt, QStringList(7, QString()));

    // Tabs and no-break spaces separate items like spaces.
    const auto tabbed = PC::pairDrill(QString::fromUtf8("中国\t人|zhongguo\u00A0ren"));
    ASSERT_TRUE(tabbed);
    EXPECT_EQ(tabbed->segments->size(), 2);
}

TEST(DrillBuilding, HangulWords)
{
    const auto d = PC::hangulDrill(QString::fromUtf8("한국"));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->keys, split("G K S R N R"));
    EXPECT_EQ(d->display, split("ㅎ ㅏ ㄴ ㄱ ㅜ ㄱ"));
    EXPECT_EQ(*d->segments, split("한 국"));
    EXPECT_EQ(*d->segmentOfKey, (QList<int> {0, 0, 0, 1, 1, 1}));
    EXPECT_EQ(*d->partialAt,
        (QStringList {"", QString::fromUtf8("ㅎ"), QString::fromUtf8("하"), "",
            QString::fromUtf8("ㄱ"), QString::fromUtf8("구")}));

    EXPECT_FALSE(PC::hangulDrill(QString()));
    EXPECT_FALSE(PC::hangulDrill(QString::fromUtf8("한 국")));
    EXPECT_FALSE(PC::hangulDrill(QString::fromUtf8("한a")));
    EXPECT_FALSE(PC::hangulDrill(QString::fromUtf8("ㄱ")));
}

TEST(DrillBuilding, ClustersAndJoins)
{
    const auto latin = PC::line({{"F", "F"}, {"J"}});
    EXPECT_EQ(latin.display, (QStringList {"f", "f", " ", "j"}));
    EXPECT_EQ(latin.keys, (QStringList {"F", "F", "SPACE", "J"}));
    EXPECT_FALSE(latin.segments);
    const auto hangul = PC::line({{"F"}, {"J"}}, &NativeKeyLabels::hangul2Set());
    EXPECT_EQ(text(hangul), QString::fromUtf8("ㄹ ㅓ"));

    EXPECT_FALSE(PC::joinDrills({}));
    EXPECT_FALSE(PC::joinDrills({PracticeDrill {}}));

    const auto han = *PC::hangulDrill(QString::fromUtf8("한"));
    const auto guk = *PC::hangulDrill(QString::fromUtf8("국"));
    const auto composed = PC::joinDrills({han, guk});
    ASSERT_TRUE(composed);
    EXPECT_EQ(composed->keys, split("G K S SPACE R N R"));
    EXPECT_EQ(
        *composed->segments, (QStringList {QString::fromUtf8("한"), " ", QString::fromUtf8("국")}));
    EXPECT_EQ(*composed->segmentOfKey, (QList<int> {0, 0, 0, 1, 2, 2, 2}));
    EXPECT_EQ(composed->partialAt->at(3), QString());

    const auto mixed = PC::joinDrills({han, *PC::drill(QStringLiteral("ab"))});
    ASSERT_TRUE(mixed);
    EXPECT_FALSE(mixed->segments || mixed->segmentOfKey || mixed->partialAt);
    EXPECT_EQ(mixed->keys, split("G K S SPACE A B"));
}

TEST(DrillBuilding, TeachingOrder)
{
    PC::setLatinContentLanguage(QStringLiteral("en"));
    const struct {
        std::optional<InputScript> script;
        const char *order;
    } cases[] = {
        {std::nullopt, "F J D K S L A G H E I R U W O Q P T Y V M B N C X Z"},
        {InputScript::hangul, "F J D K S L A G H E I R U W O Q P T Y V M B N C X Z"},
        {InputScript::kana,
            "F J D K S L A Ø G H Æ ' E I R U W O Q P T Y Å ¨ V M B N C , X . Z - "
            "4 7 3 8 5 6 2 9 1 0 + ´ ¥ _"},
        {InputScript::zhuyin,
            "F J D K S L A Ø G H E I R U W O Q P T Y V M B N C , X . Z - "
            "4 7 3 8 5 6 2 9 1 0 +"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PC::keyUniverse(c.script, std::nullopt, PC::scriptTable(c.script)).join(' '),
            QString::fromUtf8(c.order));

    PC::setLatinContentLanguage(QStringLiteral("nb"));
    EXPECT_EQ(PC::keyUniverse(std::nullopt, std::nullopt, nullptr).size(), 29);
    EXPECT_EQ(PC::keyUniverse(std::nullopt, CJKLatinFlavor::romaji, nullptr).size(), 26);
    PC::setLatinContentLanguage(QStringLiteral("en"));

    EXPECT_EQ(PC::keyPriority(QStringLiteral("F")), 0);
    EXPECT_EQ(PC::keyPriority(QStringLiteral("_")), 53);
    EXPECT_EQ(PC::keyPriority(QStringLiteral("§")), 999);
    EXPECT_EQ(PC::keyPriorityTable().size(), 49);
}

// The content language names a word-list file: only the known lists can ever be opened.
TEST_F(ContentLanguage, OnlyKnownListsAreOpened)
{
    writeList(QStringLiteral("en"), QStringList {"the"});
    writeList(QStringLiteral("nb"), QStringList {"og"});
    QFile(path() + QStringLiteral("/Corpora/de.txt")).open(QIODevice::WriteOnly);

    const char *values[] = {"nb", "en", "de", "../en", "", "NB", "nb/../../x"};
    for (const char *v : values) {
        PC::setLatinContentLanguage(QString::fromUtf8(v));
        const QString expected = QString::fromUtf8(v) == "nb" ? "nb" : "en";
        EXPECT_EQ(PC::latinContentLanguage(), expected) << v;
        EXPECT_EQ(PC::corpusRoute(std::nullopt, std::nullopt)->id, expected) << v;
    }
    EXPECT_FALSE(Corpus::url(QStringLiteral("de")));
    EXPECT_FALSE(Corpus::url(QStringLiteral("../../etc/passwd")));
    EXPECT_TRUE(Corpus::lines(QStringLiteral("../../etc/passwd")).isEmpty());
    EXPECT_TRUE(Corpus::url(QStringLiteral("nb")));
}
