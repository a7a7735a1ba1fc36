// Prints what the practice content makes for a script, level and seed, so a person can read it:
// the ladder plan, built-in lines, generated word and sentence lines, remixes, test-out and
// endurance lines, and any text turned into a drill.

#include "model/practice/PracticeContent.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

#include <optional>

using namespace fingora;
namespace PC = PracticeContent;

namespace {

QTextStream out(stdout);

QString categoryName(StageCategory c)
{
    switch (c) {
    case StageCategory::home:
        return QStringLiteral("home");
    case StageCategory::reach:
        return QStringLiteral("reach");
    case StageCategory::bottom:
        return QStringLiteral("bottom");
    case StageCategory::words:
        return QStringLiteral("words");
    case StageCategory::sentences:
        return QStringLiteral("sentences");
    case StageCategory::speed:
        return QStringLiteral("speed");
    }
    return {};
}

void printDrill(const PracticeDrill &d, bool withKeys, const QString &indent = QStringLiteral("  "))
{
    out << indent << d.display.join(QString());
    if (d.segments)
        out << "   {" << d.segments->join(QLatin1Char('/')) << '}';
    out << '\n';
    if (withKeys)
        out << indent << "  keys: " << d.keys.join(QLatin1Char(' ')) << '\n';
}

void printLines(const QList<PracticeDrill> &lines, bool withKeys)
{
    if (lines.isEmpty())
        out << "  (none)\n";
    for (const auto &d : lines)
        printDrill(d, withKeys);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("practice_print"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Prints practice content.\n"
        "Modes: plan (default), lines, words, sentences, endurance, remix, skip, cycle, keys, "
        "text"));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("mode"), QStringLiteral("what to print"));
    parser.addPositionalArgument(QStringLiteral("text"), QStringLiteral("for the text mode"));
    const QCommandLineOption script({QStringLiteral("s"), QStringLiteral("script")},
        QStringLiteral("latin, hangul, kana or zhuyin"), QStringLiteral("script"),
        QStringLiteral("latin"));
    const QCommandLineOption flavor({QStringLiteral("f"), QStringLiteral("flavor")},
        QStringLiteral("romaji or pinyin (Latin only)"), QStringLiteral("flavor"));
    const QCommandLineOption language({QStringLiteral("l"), QStringLiteral("language")},
        QStringLiteral("content language of Latin practice: en, nb"), QStringLiteral("language"),
        QStringLiteral("en"));
    const QCommandLineOption level({QStringLiteral("v"), QStringLiteral("level")},
        QStringLiteral("0 beginner ... 3 master"), QStringLiteral("level"), QStringLiteral("0"));
    const QCommandLineOption seed({QStringLiteral("r"), QStringLiteral("seed")},
        QStringLiteral("seed of generated lines"), QStringLiteral("seed"), QStringLiteral("1"));
    const QCommandLineOption count({QStringLiteral("n"), QStringLiteral("count")},
        QStringLiteral("number of lines"), QStringLiteral("count"), QStringLiteral("4"));
    const QCommandLineOption stage({QStringLiteral("t"), QStringLiteral("stage")},
        QStringLiteral("stage index for remix and skip"), QStringLiteral("stage"),
        QStringLiteral("0"));
    const QCommandLineOption variant({QStringLiteral("a"), QStringLiteral("variant")},
        QStringLiteral("remix variant"), QStringLiteral("variant"), QStringLiteral("1"));
    const QCommandLineOption weak({QStringLiteral("w"), QStringLiteral("weak")},
        QStringLiteral("weak keys for remix, comma-separated"), QStringLiteral("keys"));
    const QCommandLineOption keys({QStringLiteral("k"), QStringLiteral("keys")},
        QStringLiteral("also print the expected key names"));
    parser.addOptions({script, flavor, language, level, seed, count, stage, variant, weak, keys});
    parser.process(app);

    std::optional<InputScript> s;
    const QString scriptName = parser.value(script);
    if (scriptName == QStringLiteral("hangul"))
        s = InputScript::hangul;
    else if (scriptName == QStringLiteral("kana"))
        s = InputScript::kana;
    else if (scriptName == QStringLiteral("zhuyin"))
        s = InputScript::zhuyin;
    else if (scriptName != QStringLiteral("latin"))
        parser.showHelp(2);
    std::optional<CJKLatinFlavor> f;
    if (parser.value(flavor) == QStringLiteral("romaji"))
        f = CJKLatinFlavor::romaji;
    else if (parser.value(flavor) == QStringLiteral("pinyin"))
        f = CJKLatinFlavor::pinyin;
    PC::setLatinContentLanguage(parser.value(language));
    const PracticeLevel lv = PracticeLevels::fromRaw(parser.value(level).toLongLong())
                                 .value_or(PracticeLevel::beginner);
    const std::int64_t sd = parser.value(seed).toLongLong();
    const int n = parser.value(count).toInt();
    const bool withKeys = parser.isSet(keys);
    const QStringList args = parser.positionalArguments();
    const QString mode = args.value(0, QStringLiteral("plan"));
    const auto route = PC::corpusRoute(s, f);

    if (mode == QStringLiteral("plan")) {
        const auto plan = PC::stages(s, f);
        for (qsizetype i = 0; i < plan.size(); ++i) {
            const auto &st = plan[i];
            out << '#' << i << ' ' << st.titleKey << " [" << categoryName(st.category) << "] seed "
                << st.seed;
            if (st.subtitle)
                out << " - " << *st.subtitle;
            if (!st.newKeys.isEmpty())
                out << "  new: " << st.newKeys.join(QLatin1Char(' '));
            out << '\n';
            printLines(st.lines, withKeys);
        }
    } else if (mode == QStringLiteral("lines")) {
        if (route)
            printLines(PC::generatedWords(*route, lv, n, sd), withKeys);
        else
            out << "  (no word list for this script)\n";
    } else if (mode == QStringLiteral("sentences")) {
        if (route)
            printLines(PC::sentenceLines(*route, 8, n, sd), withKeys);
        else
            out << "  (no word list for this script)\n";
    } else if (mode == QStringLiteral("words")) {
        printLines(PC::words(s, f), withKeys);
    } else if (mode == QStringLiteral("endurance")) {
        const auto d = PC::enduranceDrill(lv, s, f);
        printLines(d ? QList<PracticeDrill> {*d} : QList<PracticeDrill> {}, withKeys);
    } else if (mode == QStringLiteral("remix") || mode == QStringLiteral("skip")) {
        const auto plan = PC::stages(s, f);
        const qsizetype index = parser.value(stage).toLongLong();
        if (index < 0 || index >= plan.size()) {
            out << "no stage " << index << " (the plan has " << plan.size() << ")\n";
            return 1;
        }
        const auto &st = plan[index];
        if (mode == QStringLiteral("remix")) {
            const QStringList weakKeys
                = parser.value(weak).split(QLatin1Char(','), Qt::SkipEmptyParts);
            printLines(
                PC::remixedLines(st, s, f, parser.value(variant).toInt(), weakKeys), withKeys);
        } else {
            const auto d = PC::skipTestDrill(s, f, st.newKeys, st.learned, sd);
            printLines(d ? QList<PracticeDrill> {*d} : QList<PracticeDrill> {}, withKeys);
        }
    } else if (mode == QStringLiteral("cycle")) {
        printLines(PC::fallbackCycle(s, f, n, sd), withKeys);
    } else if (mode == QStringLiteral("keys")) {
        QStringList available = PC::availableKeys(s, f).values();
        available.sort();
        out << "teaching order: "
            << PC::keyUniverse(s, f, PC::scriptTable(s)).join(QLatin1Char(' ')) << '\n'
            << "used by the content: " << available.join(QLatin1Char(' ')) << '\n';
    } else if (mode == QStringLiteral("text")) {
        const auto d = PC::customDrill(args.mid(1).join(QLatin1Char(' ')));
        printLines(d ? QList<PracticeDrill> {*d} : QList<PracticeDrill> {}, true);
    } else {
        parser.showHelp(2);
    }
    return 0;
}
