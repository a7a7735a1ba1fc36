#include "model/core/Resources.h"
#include "model/practice/Corpus.h"
#include "model/practice/PracticeContent.h"

#include <gtest/gtest.h>

#include <QSet>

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
