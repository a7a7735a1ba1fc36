#include "model/keymodel/AppLanguage.h"
#include "model/keymodel/L10n.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <unordered_set>

using namespace fingora;

TEST(AppLanguage, ResolvesTheSystemLanguageFromThePreferredList)
{
    struct Case {
        QStringList preferred;
        const char *expected;
    };
    const Case cases[] = {
        // Chinese: traditional by script or region, otherwise simplified.
        {{"zh-Hant-TW"}, "zh-Hant"},
        {{"zh-HK"}, "zh-Hant"},
        {{"zh-TW"}, "zh-Hant"},
        {{"zh-MO"}, "zh-Hant"},
        {{"zh-Hant"}, "zh-Hant"},
        {{"zh-Hans-CN"}, "zh-Hans"},
        {{"zh-CN"}, "zh-Hans"},
        {{"zh"}, "zh-Hans"},
        {{"zh-SG"}, "zh-Hans"},
        // Every Norwegian tag means bokmål; every Portuguese tag means Brazilian.
        {{"nn-NO"}, "nb"},
        {{"no"}, "nb"},
        {{"nb-NO"}, "nb"},
        {{"pt-PT"}, "pt-BR"},
        {{"pt"}, "pt-BR"},
        // The base before the first hyphen, compared without case.
        {{"en-GB"}, "en"},
        {{"de-AT", "fr-FR"}, "de"},
        {{"JA-jp"}, "ja"},
        {{"uk-UA"}, "uk"},
        {{"id-ID"}, "id"},
        {{"sr-Latn-RS", "vi"}, "vi"},
        // Unsupported entries are passed over; the first match wins.
        {{"ga-IE", "fr-FR"}, "fr"},
        {{"zh-CN", "de"}, "zh-Hans"},
        {{"ga-IE", "cy"}, "en"},
        {{}, "en"},
        {{"", "C"}, "en"},
        // An underscore tag has no hyphen: the whole tag is compared and misses.
        {{"de_DE"}, "en"},
        {{"de_DE", "sv-SE"}, "sv"},
        // A script or region alone never reaches the three composite codes.
        {{"hans"}, "en"},
        {{"br"}, "en"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(AppLanguage::resolveSystemLanguage(c.preferred), QLatin1String(c.expected))
            << c.preferred.join(QLatin1Char(',')).toStdString();
    }
}

TEST(AppLanguage, CasesRunInPickerOrderWithTheirStoredForms)
{
    const char *expected[] = {"system", "en", "nb", "sv", "da", "fi", "de", "nl", "fr", "es", "it",
        "pt-BR", "pl", "cs", "ru", "uk", "tr", "ja", "ko", "zh-Hans", "zh-Hant", "hi", "id", "vi"};
    const auto &all = AppLanguage::allCases();
    ASSERT_EQ(all.size(), std::size(expected));
    std::unordered_set<AppLanguage> seen;
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all[i].rawValue(), QLatin1String(expected[i])) << i;
        EXPECT_EQ(AppLanguage::fromRaw(all[i].rawValue()), all[i]) << expected[i];
        EXPECT_TRUE(seen.insert(all[i]).second) << expected[i];
        EXPECT_FALSE(all[i].flag().isEmpty()) << expected[i];
    }
}

TEST(AppLanguage, ShowsFlagAndNativeName)
{
    struct Row {
        AppLanguage language;
        const char *flag;
        const char *name;
    };
    const Row rows[] = {{AppLanguage::en, "🇬🇧", "English"},
        {AppLanguage::nb, "🇳🇴", "Norsk (bokmål)"}, {AppLanguage::ptBR, "🇧🇷", "Português (Brasil)"},
        {AppLanguage::zhHant, "🇹🇼", "繁體中文"}, {AppLanguage::hi, "🇮🇳", "हिन्दी"},
        {AppLanguage::system, "🌐", nullptr}};
    for (const Row &row : rows) {
        EXPECT_EQ(row.language.flag(), QString::fromUtf8(row.flag));
        if (row.name) {
            EXPECT_EQ(row.language.displayName(), QString::fromUtf8(row.name));
        }
    }
}

TEST(AppLanguage, UnknownStoredFormsGiveNoLanguage)
{
    for (const char *raw : {"", "EN", "pt-br", "pt_BR", "zh", "zh-hans", "no", " system"})
        EXPECT_FALSE(AppLanguage::fromRaw(QString::fromLatin1(raw)).has_value()) << raw;
}

TEST(AppLanguage, SystemNameComesFromTheLanguageInEffect)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.path() + QStringLiteral("/nb.lproj");
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile file(folder + QStringLiteral("/Localizable.strings"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("\"language.system\" = \"Systemspr\xC3\xA5k\";\n");
    file.close();

    L10nEnvironment env;
    env.localesDirectory = dir.path();
    env.preferredLanguages = [] { return QStringList {QStringLiteral("nb-NO")}; };
    auto previous = L10n::installShared(L10n::create(env));
    const QString name = AppLanguage(AppLanguage::system).displayName();
    L10n::installShared(std::move(previous));

    EXPECT_EQ(name, QStringLiteral("Systemspråk"));
}
