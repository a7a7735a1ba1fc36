// Checks the shipped string tables: each one reads cleanly, uses only keys English has, and
// keeps English's format placeholders, so a translated text never breaks the formatting code.

#include "model/hands/HomeRowCoachPolicy.h"
#include "model/keymodel/AppLanguage.h"
#include "model/keymodel/L10n.h"
#include "model/keymodel/StringsFile.h"
#include "model/practice/PracticeContent.h"
#include "model/practice/PracticeLevel.h"
#include "model/practice/PracticeStats.h"
#include "model/renderer/KeyHighlightMode.h"
#include "model/renderer/KeyboardColorMode.h"
#include "platform/ports/MemorySettingsStore.h"
#include "runtime/Resources.h"
#include "runtime/VirtualScheduler.h"

#include <gtest/gtest.h>

#include <QFileInfo>

#include <algorithm>
#include <utility>

using namespace fingora;

namespace {

// One placeholder: the argument it formats and its conversion without the position. Printf
// placeholders without a position take their arguments in order; "%1$@" names its own; Qt's
// "%1" / "%L1" count separately. A lone "%" that forms no placeholder is kept as argument 0.
using Placeholder = std::pair<int, QString>;

QList<Placeholder> placeholders(const QString &text)
{
    // No space flag: "50 % off" is a stray percent sign, not "% o".
    static const QString flags = QStringLiteral("-+#0'");
    static const QString conversions = QStringLiteral("@dDiuUxXoOfFeEgGcCsSpaA");
    QList<Placeholder> found;
    int nextArgument = 1;
    qsizetype i = 0;
    const auto digitAt
        = [&text](qsizetype at) { return at < text.size() && text.at(at).isDigit(); };
    while ((i = text.indexOf(QLatin1Char('%'), i)) >= 0) {
        const qsizetype start = i++;
        if (i < text.size() && text.at(i) == QLatin1Char('%')) {
            ++i; // "%%" is a literal percent sign
            continue;
        }
        // Qt style: %1 .. %99, optionally localised as %L1.
        qsizetype q = i;
        const bool localised = q < text.size() && text.at(q) == QLatin1Char('L') && digitAt(q + 1);
        if (localised)
            ++q;
        if (digitAt(q) && text.at(q) != QLatin1Char('0')) {
            qsizetype end = q;
            while (digitAt(end))
                ++end;
            if (end >= text.size() || text.at(end) != QLatin1Char('$')) {
                found.append({text.mid(q, end - q).toInt(),
                    localised ? QStringLiteral("qtL") : QStringLiteral("qt")});
                i = end;
                continue;
            }
        }
        // Printf style: [n$][flags][width][.precision][length]conversion.
        qsizetype p = i;
        int argument = 0;
        qsizetype digitsEnd = p;
        while (digitAt(digitsEnd))
            ++digitsEnd;
        if (digitsEnd > p && digitsEnd < text.size() && text.at(digitsEnd) == QLatin1Char('$')) {
            argument = text.mid(p, digitsEnd - p).toInt();
            p = digitsEnd + 1;
        }
        const qsizetype conversionStart = p;
        while (p < text.size() && flags.contains(text.at(p)))
            ++p;
        while (digitAt(p) || (p < text.size() && text.at(p) == QLatin1Char('*')))
            ++p;
        if (p < text.size() && text.at(p) == QLatin1Char('.')) {
            ++p;
            while (digitAt(p) || (p < text.size() && text.at(p) == QLatin1Char('*')))
                ++p;
        }
        for (const char *length : {"hh", "ll", "h", "l", "q", "L", "z", "t", "j"}) {
            if (QStringView(text).sliced(p).startsWith(QLatin1String(length))) {
                p += qsizetype(qstrlen(length));
                break;
            }
        }
        if (p < text.size() && conversions.contains(text.at(p))) {
            ++p;
            found.append(
                {argument ? argument : nextArgument++, text.mid(conversionStart, p - conversionStart)});
            i = p;
        } else {
            found.append({0, QStringLiteral("%")});
            i = start + 1;
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

QString describe(const QList<Placeholder> &list)
{
    QStringList parts;
    for (const Placeholder &p : list)
        parts << QStringLiteral("%1:%2").arg(p.first).arg(p.second);
    return QLatin1Char('[') + parts.join(QLatin1Char(' ')) + QLatin1Char(']');
}

QString localesDirectory()
{
    return Resources::locate(QStringLiteral("Locales"));
}

StringsFile table(const QString &code)
{
    return StringsFile::read(localesDirectory() + QLatin1Char('/') + code
        + QStringLiteral(".lproj/Localizable.strings"));
}

QStringList languageCodes()
{
    QStringList codes;
    for (AppLanguage language : AppLanguage::allCases()) {
        if (language != AppLanguage::system)
            codes << language.rawValue();
    }
    return codes;
}

} // namespace

TEST(LocalesPlaceholders, AreFoundAndNumbered)
{
    struct Case {
        const char *text;
        QList<Placeholder> expected;
    };
    const Case cases[] = {
        {"no placeholders, 100%% sure", {}},
        {"%@ typed %d keys", {{1, "@"}, {2, "d"}}},
        {"%ld of %lld at %.0f%%", {{1, "ld"}, {2, "lld"}, {3, ".0f"}}},
        {"%2$@ before %1$d", {{1, "d"}, {2, "@"}}},
        {"%1 of %2, %L3", {{1, "qt"}, {2, "qt"}, {3, "qtL"}}},
        {"%05.1f and %-3s", {{1, "05.1f"}, {2, "-3s"}}},
        {"50 % off", {{0, "%"}}},
        {"trailing %", {{0, "%"}}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(placeholders(QString::fromUtf8(c.text)), c.expected) << c.text;
    // Order matters for positionless placeholders only.
    EXPECT_NE(placeholders(QStringLiteral("%@ %d")), placeholders(QStringLiteral("%d %@")));
    EXPECT_EQ(placeholders(QStringLiteral("%@ %d")), placeholders(QStringLiteral("%2$d %1$@")));
    EXPECT_EQ(placeholders(QStringLiteral("%1 %2")), placeholders(QStringLiteral("%2 %1")));
}

TEST(Locales, EveryLanguageHasATableThatReadsCleanly)
{
    ASSERT_FALSE(localesDirectory().isEmpty()) << "no Locales folder among the resources";
    EXPECT_EQ(L10nEnvironment::defaultLocalesDirectory(), localesDirectory());
    for (const QString &code : languageCodes()) {
        const QString path = localesDirectory() + QLatin1Char('/') + code
            + QStringLiteral(".lproj/Localizable.strings");
        ASSERT_TRUE(QFileInfo(path).isFile()) << path.toStdString();
        const StringsFile file = table(code);
        for (const StringsFile::Problem &p : file.problems())
            ADD_FAILURE() << code.toStdString() << " line " << p.line << ": "
                          << p.message.toStdString();
    }
}

TEST(Locales, EveryKeyExistsInEnglishWithTheSamePlaceholders)
{
    const QHash<QString, QString> english = table(QStringLiteral("en")).entries();
    ASSERT_FALSE(english.isEmpty());
    for (const QString &code : languageCodes()) {
        const QHash<QString, QString> entries = table(code).entries();
        for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
            const auto en = english.constFind(it.key());
            if (en == english.cend()) {
                ADD_FAILURE() << code.toStdString() << ": \"" << it.key().toStdString()
                              << "\" is not an English key";
                continue;
            }
            EXPECT_EQ(describe(placeholders(it.value())), describe(placeholders(*en)))
                << code.toStdString() << ": \"" << it.key().toStdString() << "\"";
        }
    }
}

TEST(Locales, EnglishAndNorwegianAreComplete)
{
    const QHash<QString, QString> english = table(QStringLiteral("en")).entries();
    const QHash<QString, QString> norwegian = table(QStringLiteral("nb")).entries();
    for (auto it = english.cbegin(); it != english.cend(); ++it) {
        EXPECT_TRUE(norwegian.contains(it.key()))
            << "nb lacks \"" << it.key().toStdString() << "\"";
        EXPECT_FALSE(it.value().trimmed().isEmpty()) << "en: \"" << it.key().toStdString() << "\"";
    }
    for (auto it = norwegian.cbegin(); it != norwegian.cend(); ++it)
        EXPECT_FALSE(it.value().trimmed().isEmpty()) << "nb: \"" << it.key().toStdString() << "\"";

    // Keys the program looks up; tables that lack one show the raw key.
    QStringList used {QStringLiteral("language.system")};
    for (const char *finger : {"leftPinky", "leftRing", "leftMiddle", "leftIndex", "leftThumb",
             "rightThumb", "rightIndex", "rightMiddle", "rightRing", "rightPinky"}) {
        used << QStringLiteral("finger.") + QLatin1String(finger)
             << QStringLiteral("finger.short.") + QLatin1String(finger);
    }
    used << QStringLiteral("hotkey.markStart") << QStringLiteral("hotkey.switchInput");
    for (KeyboardColorMode mode : KeyboardColorModes::allCases)
        used << KeyboardColorModes::displayNameKey(mode) << KeyboardColorModes::tipKey(mode);
    for (KeyHighlightMode mode : KeyHighlightModes::allCases)
        used << KeyHighlightModes::tipKey(mode);
    for (PracticeLevel level : PracticeLevels::allCases) {
        used << PracticeLevels::nameKey(level) << PracticeLevels::descKey(level)
             << PracticeLevels::speedLabelKey(level);
    }
    // Stage titles of the Latin ladder, which has every kind of stage.
    QSet<QString> stageTitles;
    for (const PracticeStage &stage : PracticeContent::stages(std::nullopt, std::nullopt))
        stageTitles << stage.titleKey;
    EXPECT_EQ(stageTitles.size(), 5);
    used << stageTitles.values() << QStringLiteral("practice.section.bottom")
         << QStringLiteral("practice.map.skiptest");
    {
        MemorySettingsStore defaults;
        VirtualScheduler clock;
        const PracticeStats stats(defaults, clock);
        for (const Badge &badge : stats.badges())
            used << badge.titleKey;
    }
    // The home-row coach's cue texts.
    used << HomeRowCoachHelp::introduction().titleKey()
         << *HomeRowCoachHelp::introduction().detailKey();
    for (int tip = 0; tip < 6; ++tip)
        used << HomeRowCoachHelp::tipNumber(tip).titleKey();
    for (HomeRowCoachVariant v : HomeRowCoachVariants::allCases) {
        used << HomeRowCoachHelp::explain(v).titleKey();
        if (const auto detail = HomeRowCoachHelp::explain(v).detailKey())
            used << *detail;
    }
    for (const QString &key : used)
        EXPECT_TRUE(english.contains(key)) << "en lacks \"" << key.toStdString() << "\"";
}

TEST(Locales, EveryTableHasATextForEveryEnglishKey)
{
    // A missing or blank text falls back to English (or shows nothing) in the middle of an
    // otherwise translated window.
    const QHash<QString, QString> english = table(QStringLiteral("en")).entries();
    ASSERT_FALSE(english.isEmpty());
    QStringList keys = english.keys();
    keys.sort();
    for (const QString &code : languageCodes()) {
        if (code == QLatin1String("en"))
            continue;
        const QHash<QString, QString> entries = table(code).entries();
        QStringList missing;
        for (const QString &key : std::as_const(keys)) {
            if (entries.value(key).trimmed().isEmpty())
                missing << key;
        }
        // One failure per table, naming the first few keys: the audit tool lists them all.
        EXPECT_TRUE(missing.isEmpty())
            << code.toStdString() << " lacks " << missing.size() << " texts, e.g. \""
            << missing.mid(0, 8).join(QStringLiteral("\", \"")).toStdString() << "\"";
    }
}
