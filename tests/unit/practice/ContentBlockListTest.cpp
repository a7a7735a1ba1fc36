#include "model/practice/Corpus.h"
#include "model/practice/PracticeContent.h"
#include "runtime/Resources.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSet>

using namespace fingora;
namespace PC = PracticeContent;

namespace {

// Lower case, katakana as hiragana, a kana and its key's voicing mark as one voiced kana: the
// form in which a word and a term of the block list are compared.
QString foldForBlockList(const QString &word)
{
    QString out = word.toLower();
    for (QChar &c : out) {
        if (c.unicode() >= 0x30A1 && c.unicode() <= 0x30F6)
            c = QChar(c.unicode() - 0x60);
    }
    out.replace(QChar(0x309B), QChar(0x3099)).replace(QChar(0x309C), QChar(0x309A));
    return out.normalized(QString::NormalizationForm_C);
}

// The terms of tools/corpus_builder/blocklist/*-<language>.txt, read as the generator reads
// them: a whole word, "term*" a beginning, "*term" an ending, "*term*" any part.
struct TermBlockList {
    QSet<QString> exact;
    QStringList prefixes, suffixes, infixes, phrases;

    void read(const QString &language)
    {
        const QDir dir(testsSourceDir() + QStringLiteral("/../tools/corpus_builder/blocklist"));
        const QStringList files
            = dir.entryList({QStringLiteral("*-") + language + QStringLiteral(".txt")});
        ASSERT_FALSE(files.isEmpty()) << language.toStdString();
        for (const QString &name : files) {
            QFile f(dir.filePath(name));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
            for (const QString &line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
                const QString t = line.trimmed();
                if (t.isEmpty() || t.startsWith(QLatin1Char('#')))
                    continue;
                const bool head = t.size() > 1 && t.startsWith(QLatin1Char('*'));
                const bool tail = t.size() > 1 && t.endsWith(QLatin1Char('*'));
                const QString core = foldForBlockList(
                    t.mid(head ? 1 : 0, t.size() - (head ? 1 : 0) - (tail ? 1 : 0)));
                if (head && tail)
                    infixes.append(core);
                else if (tail)
                    prefixes.append(core);
                else if (head)
                    suffixes.append(core);
                else if (core.contains(QLatin1Char(' ')))
                    phrases.append(core);
                else
                    exact.insert(core);
            }
        }
    }

    bool blocks(const QString &word) const
    {
        const QString w = foldForBlockList(word);
        if (exact.contains(w))
            return true;
        for (const QString &p : prefixes) {
            if (w.startsWith(p))
                return true;
        }
        for (const QString &s : suffixes) {
            if (w.endsWith(s))
                return true;
        }
        for (const QString &i : infixes) {
            if (w.contains(i))
                return true;
        }
        return false;
    }

    // A term of several words found in a line of words.
    bool blocksPhraseIn(const QStringList &words) const
    {
        const QString line
            = QLatin1Char(' ') + foldForBlockList(words.join(QLatin1Char(' '))) + QLatin1Char(' ');
        for (const QString &p : phrases) {
            if (line.contains(QLatin1Char(' ') + p + QLatin1Char(' ')))
                return true;
        }
        return false;
    }
};

// The word a drill spells: its native segments for composed and paired lists, else its units.
QString spelledWord(const PracticeDrill &d)
{
    return d.segments ? d.segments->join(QString()) : d.display.join(QString());
}

QStringList spelledWords(const PracticeDrill &line)
{
    QStringList out;
    for (const PracticeDrill &w : PC::splitIntoWords(line))
        out.append(spelledWord(w));
    return out;
}

} // namespace

// No word list, and no passage the practice prints from them (generated lines of every level,
// sentence and speed lines, the word stages of the ladder, the endurance passage), holds a word
// of the project's block list: slurs, profanity, sexual words and personal names.
TEST(ContentBlockList, NoListOrPassageHoldsABlockedWord)
{
    Resources::overrideRoots({});
    Corpus::resetCache();
    const struct {
        const char *language;
        std::optional<InputScript> script;
        std::optional<CJKLatinFlavor> flavor;
        QStringList blockLanguages;
    } cases[] = {
        {"en", std::nullopt, std::nullopt, {"en"}},
        {"nb", std::nullopt, std::nullopt, {"nb", "en"}},
        {"en", InputScript::hangul, std::nullopt, {"ko"}},
        {"en", InputScript::kana, std::nullopt, {"ja"}},
        {"en", std::nullopt, CJKLatinFlavor::romaji, {"ja"}},
        {"en", std::nullopt, CJKLatinFlavor::pinyin, {"zh"}},
    };
    const std::int64_t seeds[] = {0, 2, 3, 17, 4001, 5001, 6001, 1700000000};
    for (const auto &c : cases) {
        PC::setLatinContentLanguage(QString::fromUtf8(c.language));
        const auto route = PC::corpusRoute(c.script, c.flavor);
        ASSERT_TRUE(route);
        SCOPED_TRACE(route->id.toStdString());
        TermBlockList blocked;
        for (const QString &l : c.blockLanguages) {
            blocked.read(l);
            if (::testing::Test::HasFatalFailure())
                return;
        }

        const QList<PracticeDrill> entries = PC::convertedEntries(*route);
        ASSERT_FALSE(entries.isEmpty());
        for (const PracticeDrill &d : entries)
            EXPECT_FALSE(blocked.blocks(spelledWord(d)))
                << "list: " << spelledWord(d).toStdString();

        // The key stages are clusters of random letters (the line that introduces X is "xxx"),
        // not words; every stage made of words is checked.
        QList<PracticeDrill> passages;
        for (const PracticeStage &stage : PC::stages(c.script, c.flavor)) {
            if (stage.category == StageCategory::words || stage.category == StageCategory::sentences
                || stage.category == StageCategory::speed)
                passages.append(stage.lines);
        }
        ASSERT_FALSE(passages.isEmpty());
        for (const PracticeLevel level : PracticeLevels::allCases) {
            for (const std::int64_t seed : seeds)
                passages.append(PC::generatedWords(*route, level, 4, seed));
            if (const auto d = PC::enduranceDrill(level, c.script, c.flavor))
                passages.append(*d);
        }
        for (const std::int64_t seed : seeds) {
            passages.append(PC::sentenceLines(*route, 8, 3, seed));
            passages.append(PC::sentenceLines(*route, 12, 2, seed));
        }
        for (const PracticeDrill &line : passages) {
            const QStringList words = spelledWords(line);
            for (const QString &w : words)
                EXPECT_FALSE(blocked.blocks(w)) << "passage word: " << w.toStdString();
            EXPECT_FALSE(blocked.blocksPhraseIn(words))
                << "passage: " << words.join(QLatin1Char(' ')).toStdString();
        }
    }
    PC::setLatinContentLanguage(QStringLiteral("en"));
    Corpus::resetCache();
}
