#include "model/keymodel/L10n.h"
#include "model/keymodel/PluralRules.h"
#include "platform/ports/MemorySettingsStore.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace fingora;

namespace {

// A small "Locales" folder: English and Norwegian tables, a German folder without a table, and
// no French folder at all.
class L10nLookup : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        writeTable("en",
            "\"greeting\" = \"Hello\";\n"
            "\"only.en\" = \"English only\";\n"
            "\"blank\" = \"\";\n"
            "\"marker\" = \"English marker\";\n");
        writeTable("nb",
            "\"greeting\" = \"Hei\";\n"
            "\"only.nb\" = \"Bare norsk\";\n"
            "\"blank\" = \"\";\n"
            "\"marker\" = \"\\U0001\";\n");
        ASSERT_TRUE(QDir().mkpath(m_dir.path() + QStringLiteral("/de.lproj")));
    }

    void writeTable(const char *code, const QByteArray &text)
    {
        const QString folder
            = m_dir.path() + QLatin1Char('/') + QLatin1String(code) + QStringLiteral(".lproj");
        ASSERT_TRUE(QDir().mkpath(folder));
        QFile file(folder + QStringLiteral("/Localizable.strings"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    std::unique_ptr<L10n> make(AppLanguage language, QStringList preferred = {})
    {
        L10nEnvironment env;
        env.localesDirectory = m_dir.path();
        env.preferredLanguages = [preferred] { return preferred; };
        auto l10n = L10n::create(env);
        l10n->apply(language);
        return l10n;
    }

    QTemporaryDir m_dir;
};

struct LookupCase {
    AppLanguage language;
    const char *key;
    const char *expected;
};

} // namespace

TEST_F(L10nLookup, ChosenLanguageThenEnglishThenTheKey)
{
    const LookupCase cases[] = {
        {AppLanguage::nb, "greeting", "Hei"}, {AppLanguage::nb, "only.nb", "Bare norsk"},
        {AppLanguage::nb, "only.en", "English only"}, // missing in Norwegian: English
        {AppLanguage::nb, "missing.key", "missing.key"}, // missing in both: the key
        {AppLanguage::nb, "blank", ""}, // an empty text is still a text
        {AppLanguage::nb, "marker", "English marker"}, // the not-found marker counts as missing
        {AppLanguage::de, "greeting", "Hello"}, // folder without a table
        {AppLanguage::fr, "greeting", "Hello"}, // no folder at all
        {AppLanguage::fr, "missing.key", "missing.key"}, {AppLanguage::en, "greeting", "Hello"},
        {AppLanguage::en, "only.nb", "only.nb"}, // English in effect: nothing behind it
    };
    for (const LookupCase &c : cases) {
        const auto l10n = make(c.language);
        EXPECT_EQ(l10n->string(QString::fromLatin1(c.key)), QString::fromLatin1(c.expected))
            << c.language.rawValue().toStdString() << " " << c.key;
    }
}

TEST_F(L10nLookup, EnglishInEffectHasNoFallback)
{
    const auto english = make(AppLanguage::en);
    EXPECT_TRUE(english->hasPrimary());
    EXPECT_FALSE(english->hasFallback());

    const auto french = make(AppLanguage::fr);
    EXPECT_FALSE(french->hasPrimary());
    EXPECT_TRUE(french->hasFallback());
    EXPECT_EQ(french->effectiveCode(), QStringLiteral("fr"));
}

TEST_F(L10nLookup, ApplySwitchesTextsAndCode)
{
    const auto l10n = make(AppLanguage::en);
    EXPECT_EQ(l10n->string(QStringLiteral("greeting")), QStringLiteral("Hello"));
    l10n->apply(AppLanguage::nb);
    EXPECT_EQ(l10n->effectiveCode(), QStringLiteral("nb"));
    EXPECT_EQ(l10n->string(QStringLiteral("greeting")), QStringLiteral("Hei"));
    l10n->apply(AppLanguage::en);
    EXPECT_EQ(l10n->effectiveCode(), QStringLiteral("en"));
    EXPECT_EQ(l10n->string(QStringLiteral("only.nb")), QStringLiteral("only.nb"));
}

TEST_F(L10nLookup, SystemFollowsThePreferredLanguagesAtEachApply)
{
    QStringList preferred {QStringLiteral("nn-NO")};
    L10nEnvironment env;
    env.localesDirectory = m_dir.path();
    env.preferredLanguages = [&preferred] { return preferred; };
    const auto l10n = L10n::create(env);
    EXPECT_EQ(l10n->effectiveCode(), QStringLiteral("nb"));
    EXPECT_EQ(l10n->string(QStringLiteral("greeting")), QStringLiteral("Hei"));

    preferred = {QStringLiteral("de_DE"), QStringLiteral("ga")};
    l10n->apply(AppLanguage::system);
    EXPECT_EQ(l10n->effectiveCode(), QStringLiteral("en"));
    EXPECT_EQ(l10n->string(QStringLiteral("greeting")), QStringLiteral("Hello"));
}

TEST(L10n, WithoutALocalesFolderEveryLookupGivesTheKey)
{
    for (const QString &folder : {QString(), QStringLiteral("/nonexistent/fingora/Locales")}) {
        L10nEnvironment env;
        env.localesDirectory = folder;
        env.preferredLanguages = [] { return QStringList {QStringLiteral("de-DE")}; };
        const auto l10n = L10n::create(env);
        EXPECT_EQ(l10n->effectiveCode(), QStringLiteral("de"));
        EXPECT_FALSE(l10n->hasPrimary());
        EXPECT_FALSE(l10n->hasFallback());
        EXPECT_EQ(
            l10n->string(QStringLiteral("finger.leftPinky")), QStringLiteral("finger.leftPinky"));
    }
}

TEST(L10n, StoredLanguageIsAppliedAtCreation)
{
    struct Case {
        QVariant stored; // invalid: nothing stored
        const char *expectedCode;
    };
    // The desktop prefers Swedish, so "system" shows as "sv".
    const Case cases[] = {
        {QVariant(), "sv"}, {QStringLiteral("system"), "sv"}, {QStringLiteral("nb"), "nb"},
        {QStringLiteral("pt-BR"), "pt-BR"}, {QStringLiteral("zh-Hant"), "zh-Hant"},
        {QStringLiteral("en"), "en"}, {QStringLiteral("klingon"), "sv"}, // not a language: system
        {QStringLiteral("NB"), "sv"}, // stored forms are exact
        {QStringLiteral(""), "sv"}, {QVariant(2LL), "sv"}, // wrong kind reads as absent
    };
    for (const Case &c : cases) {
        MemorySettingsStore store;
        if (c.stored.isValid())
            store.setObject(QStringLiteral("appLanguage"), c.stored);
        L10nEnvironment env;
        env.localesDirectory = QString();
        env.preferredLanguages = [] { return QStringList {QStringLiteral("sv-SE")}; };
        env.store = &store;
        EXPECT_EQ(L10n::create(env)->effectiveCode(), QLatin1String(c.expectedCode))
            << c.stored.toString().toStdString();
    }

    L10nEnvironment noStore;
    noStore.localesDirectory = QString();
    noStore.preferredLanguages = [] { return QStringList {QStringLiteral("sv-SE")}; };
    EXPECT_EQ(L10n::create(noStore)->effectiveCode(), QStringLiteral("sv"));
}

TEST(L10n, InstalledInstanceIsTheSharedOne)
{
    L10nEnvironment env;
    env.localesDirectory = QString();
    env.preferredLanguages = [] { return QStringList {QStringLiteral("ko-KR")}; };
    auto mine = L10n::create(env);
    L10n *raw = mine.get();

    auto previous = L10n::installShared(std::move(mine));
    L10n *shared = &L10n::shared();
    const QString code = L10n::shared().effectiveCode();
    auto back = L10n::installShared(std::move(previous));

    EXPECT_EQ(shared, raw);
    EXPECT_EQ(code, QStringLiteral("ko"));
    EXPECT_EQ(back.get(), raw) << "installing hands the replaced instance back";
}

// A number's text takes the language's plural form where the table has one, else the general
// text; a language without the key speaks English, in English's forms.
TEST_F(L10nLookup, PluralFormsFollowTheLanguagesRules)
{
    writeTable("en",
        "\"pressed\" = \"Pressed %lld times\";\n"
        "\"pressed.one\" = \"Pressed once\";\n"
        "\"only.en\" = \"English only\";\n");
    writeTable("ru",
        "\"pressed\" = \"Нажато %lld раз\";\n"
        "\"pressed.one\" = \"Нажато %lld раз\";\n"
        "\"pressed.few\" = \"Нажато %lld раза\";\n");
    const auto en = make(AppLanguage::en);
    const auto ru = make(AppLanguage::ru);
    const auto de = make(AppLanguage::de); // no table: English
    struct Case {
        const L10n *l10n;
        qint64 n;
        const char *expected;
    };
    const Case cases[] = {
        {en.get(), 1, "Pressed once"},
        {en.get(), 0, "Pressed %lld times"},
        {en.get(), 11, "Pressed %lld times"},
        {de.get(), 1, "Pressed once"},
        {ru.get(), 21, "Нажато %lld раз"},
        {ru.get(), 3, "Нажато %lld раза"},
        {ru.get(), 13, "Нажато %lld раз"}, // "many": the general text
        {ru.get(), 24, "Нажато %lld раза"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.l10n->plural(QStringLiteral("pressed"), c.n), QString::fromUtf8(c.expected))
            << c.l10n->effectiveCode().toStdString() << " " << c.n;
    EXPECT_EQ(ru->plural(QStringLiteral("only.en"), 2), QStringLiteral("English only"));
}

TEST(PluralRules, CategoriesOfTheInterfacesLanguages)
{
    struct Case {
        const char *language;
        qint64 n;
        const char *category;
    };
    const Case cases[] = {{"en", 1, "one"}, {"en", 0, "other"}, {"nb", 2, "other"},
        {"fr", 0, "one"}, {"pt-BR", 1, "one"}, {"fr", 2, "other"}, {"ja", 1, "other"},
        {"zh-Hant", 1, "other"}, {"ru", 1, "one"}, {"ru", 11, "many"}, {"ru", 22, "few"},
        {"ru", 25, "many"}, {"uk", 101, "one"}, {"pl", 1, "one"}, {"pl", 21, "many"},
        {"pl", 23, "few"}, {"cs", 3, "few"}, {"cs", 5, "other"}};
    for (const Case &c : cases)
        EXPECT_EQ(PluralRules::category(QString::fromUtf8(c.language), c.n),
            QString::fromUtf8(c.category))
            << c.language << " " << c.n;
}
