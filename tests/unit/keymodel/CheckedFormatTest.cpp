// Translated formats are filled only when their placeholders fit the arguments; an entry that
// does not fit falls back to English, never to reading an argument that is not there.

#include "model/keymodel/CheckedFormat.h"
#include "model/keymodel/L10n.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace fingora;

TEST(CheckedFormat, FillsOnlyWhenThePlaceholdersFit)
{
    struct Case {
        const char *format;
        QList<FormatArg> args;
        std::optional<QString> expected;
    };
    const Case cases[] = {
        {"Pass with %d%% accuracy", {90}, QStringLiteral("Pass with 90% accuracy")},
        {"%lld/%lld", {3, 9}, QStringLiteral("3/9")},
        {"You are now %@!", {QStringLiteral("Master")}, QStringLiteral("You are now Master!")},
        {"%2$@ before %1$@", {QStringLiteral("a"), QStringLiteral("b")},
            QStringLiteral("b before a")},
        {"%.1f s", {2.26}, QStringLiteral("2.3 s")},
        {"%05d", {42}, QStringLiteral("00042")},
        {"1234567 %d", {1234567}, QStringLiteral("1234567 1234567")},
        {"no placeholder", {}, QStringLiteral("no placeholder")},
        // Refused: a missing, surplus, unused or wrongly typed argument, or a broken spec.
        {"%d of %d", {1}, std::nullopt},
        {"%@", {5}, std::nullopt},
        {"%d", {QStringLiteral("five")}, std::nullopt},
        {"only text", {5}, std::nullopt},
        {"%3$@", {QStringLiteral("a")}, std::nullopt},
        {"%1$@ %@", {QStringLiteral("a")}, std::nullopt},
        {"%n", {5}, std::nullopt},
        {"100%", {}, std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CheckedFormat::fill(QString::fromUtf8(c.format), c.args), c.expected) << c.format;
}

TEST(CheckedFormat, AnEntryThatDoesNotFitFallsBackToEnglish)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto write = [&](const char *code, const char *body) {
        QDir(dir.path()).mkpath(QString::fromLatin1(code) + QStringLiteral(".lproj"));
        QFile f(dir.path() + QLatin1Char('/') + QString::fromLatin1(code)
            + QStringLiteral(".lproj/Localizable.strings"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(body);
    };
    write("en", "\"a\" = \"%d of %d\";\n\"b\" = \"Hi %@\";\n\"c\" = \"%d%%\";\n");
    write("nb", "\"a\" = \"%d av %@\";\n\"b\" = \"Hei %@\";\n\"c\" = \"%d\";\n");
    L10nEnvironment env;
    env.localesDirectory = dir.path();
    env.preferredLanguages = [] { return QStringList {QStringLiteral("nb")}; };
    auto l10n = L10n::create(env);
    EXPECT_EQ(l10n->format(QStringLiteral("a"), {3, 4}), QStringLiteral("3 of 4"));
    EXPECT_EQ(
        l10n->format(QStringLiteral("b"), {QStringLiteral("Ola")}), QStringLiteral("Hei Ola"));
    EXPECT_EQ(l10n->format(QStringLiteral("c"), {7}), QStringLiteral("7"));
    // Neither fits: the key and the arguments, readable.
    EXPECT_EQ(l10n->format(QStringLiteral("c"), {7, 8}), QStringLiteral("c 7 8"));
    EXPECT_EQ(l10n->format(QStringLiteral("missing"), {2}), QStringLiteral("missing 2"));
}
