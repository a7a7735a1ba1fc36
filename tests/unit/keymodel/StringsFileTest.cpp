#include "model/keymodel/StringsFile.h"

#include <gtest/gtest.h>

#include <QStringEncoder>

using namespace fingora;

namespace {

struct EscapeCase {
    const char *written; // the quoted text as it stands in the file, without the quotes
    QString expected;
};

QList<int> problemLines(const StringsFile &file)
{
    QList<int> lines;
    for (const StringsFile::Problem &p : file.problems())
        lines << p.line;
    return lines;
}

} // namespace

TEST(StringsFile, DecodesEscapes)
{
    const EscapeCase cases[] = {
        {R"(say \"hi\")", QStringLiteral("say \"hi\"")},
        {R"(back\\slash)", QStringLiteral("back\\slash")},
        {R"(a\nb\tc\rd)", QStringLiteral("a\nb\tc\rd")},
        {R"(nul\0end)", QStringLiteral("nul") + QChar(0) + QStringLiteral("end")},
        {R"(\101\60)", QStringLiteral("A0")}, // octal
        {R"(\U00e6\u00C6)", QStringLiteral("æÆ")},
        {R"(\UD83C\UDFB9)", QStringLiteral("🎹")}, // a surrogate pair
        {R"(\U41B)", QStringLiteral("\u041B")}, // at most four hex digits ...
        {R"(\U00411)", QStringLiteral("A1")}, // ... the fifth is plain text
        {R"(it\'s \q)", QStringLiteral("it's q")},
        {R"(100%% %@ %1$ld)", QStringLiteral("100%% %@ %1$ld")},
        {"æøå 日本 🎹", QStringLiteral("æøå 日本 🎹")},
        {"two\nlines", QStringLiteral("two\nlines")}, // a raw line break belongs to the text
        {R"(/* not a comment */ // nor this)", QStringLiteral("/* not a comment */ // nor this")},
    };
    for (const EscapeCase &c : cases) {
        const QByteArray source = QByteArray("\"k\" = \"") + c.written + "\";";
        const StringsFile file = StringsFile::parse(source);
        EXPECT_TRUE(file.problems().isEmpty()) << c.written;
        EXPECT_EQ(file.entries().value(QStringLiteral("k")), c.expected) << c.written;
    }
}

TEST(StringsFile, ReadsEntriesAroundComments)
{
    const StringsFile file = StringsFile::parse(R"(/* Header
   spanning lines */
// a line comment "x" = "y";
"a" = "1"; "b" = "2";
"c" /* inline */ = /* here too */ "3" // trailing
;
  "key with spaces"   =   "value with spaces"  ;
unquoted.key = plain_value-1;
"alone";
"d" = "4"; /* ends in a comment */)");
    EXPECT_TRUE(file.problems().isEmpty());
    const QHash<QString, QString> expected {
        {"a", "1"},
        {"b", "2"},
        {"c", "3"},
        {"key with spaces", "value with spaces"},
        {"unquoted.key", "plain_value-1"},
        {"alone", "alone"},
        {"d", "4"},
    };
    EXPECT_EQ(file.entries(), expected);
}

TEST(StringsFile, SkipsMalformedEntriesAndKeepsTheRest)
{
    struct Case {
        const char *name;
        const char *text;
        QHash<QString, QString> entries;
        QList<int> problemLines;
    };
    const Case cases[] = {
        {"missing semicolon", "\"a\" = \"1\"\n\"b\" = \"2\";", {{"b", "2"}}, {1}},
        {"missing equals", "\"a\" \"1\";\n\"b\" = \"2\";", {{"b", "2"}}, {1}},
        {"missing value", "\"a\" = ;\n\"b\" = \"2\";", {{"b", "2"}}, {1}},
        {"stray text", "@@@ junk\n\"b\" = \"2\";", {{"b", "2"}}, {1}},
        {"stray semicolon", "\"a\" = \"1\";\n;\n\"b\" = \"2\";", {{"a", "1"}, {"b", "2"}}, {2}},
        {"quote left open mid-file", "\"a\" = \"x;\n\"b\" = \"2\";\n\"c\" = \"3\";",
            {{"b", "2"}, {"c", "3"}}, {1}},
        {"quote left open at the end", "\"a\" = \"1\";\n\"b\" = \"2", {{"a", "1"}}, {2}},
        {"escape at the end", "\"a\" = \"1\";\n\"b\" = \"2\\", {{"a", "1"}}, {2}},
        {"comment left open", "\"a\" = \"1\";\n/* open\n\"b\" = \"2\";", {{"a", "1"}}, {2}},
        {"comment left open inside an entry", "\"a\" = /* open\n\"b\" = \"2\";", {}, {1}},
        {"hex escape without digits", "\"a\" = \"\\Uzz\";\n\"b\" = \"2\";", {{"b", "2"}}, {1}},
        {"key given twice", "\"a\" = \"1\";\n\"a\" = \"2\";", {{"a", "2"}}, {2}},
        {"two faults", "\"a\" = \"1\"\n\"b\" = \"2\";\n\"c\" = ;\n\"d\" = \"4\";",
            {{"b", "2"}, {"d", "4"}}, {1, 3}},
    };
    for (const Case &c : cases) {
        const StringsFile file = StringsFile::parse(QByteArray(c.text));
        EXPECT_EQ(file.entries(), c.entries) << c.name;
        EXPECT_EQ(problemLines(file), c.problemLines) << c.name;
    }
}

TEST(StringsFile, MalformedEntryIsReportedAsAWarning)
{
    static QStringList warnings;
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext &context, const QString &message) {
            if (type == QtWarningMsg
                && QLatin1String(context.category) == QLatin1String("com.fingora.app.l10n"))
                warnings << message;
        });
    StringsFile::parse("\"ok\" = \"1\";\n\"bad\" = oops oops;\n", QStringLiteral("nb.strings"));
    qInstallMessageHandler(previous);

    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings.front().contains(QStringLiteral("nb.strings")))
        << warnings.front().toStdString();
    EXPECT_TRUE(warnings.front().contains(QStringLiteral("line 2")))
        << warnings.front().toStdString();
}

TEST(StringsFile, ReadsEveryEncodingWithAByteOrderMark)
{
    const QString text = QStringLiteral("\"tast.æ\" = \"Tangent 🎹\";\n");
    const QHash<QString, QString> expected {
        {QStringLiteral("tast.æ"), QStringLiteral("Tangent 🎹")}};
    const QStringConverter::Encoding encodings[]
        = {QStringConverter::Utf8, QStringConverter::Utf16LE, QStringConverter::Utf16BE};
    for (QStringConverter::Encoding encoding : encodings) {
        QStringEncoder encoder(encoding, QStringConverter::Flag::WriteBom);
        const QByteArray bytes = encoder.encode(text);
        const StringsFile file = StringsFile::parse(bytes);
        EXPECT_TRUE(file.problems().isEmpty()) << int(encoding);
        EXPECT_EQ(file.entries(), expected) << int(encoding);
    }
    // Plain UTF-8 needs no mark.
    EXPECT_EQ(StringsFile::parse(text.toUtf8()).entries(), expected);
}

TEST(StringsFile, InvalidBytesAreReportedButTheTableIsRead)
{
    const StringsFile file = StringsFile::parse("\"a\" = \"bad \xC3\x28 byte\";\n\"b\" = \"2\";");
    EXPECT_EQ(problemLines(file), QList<int> {0});
    EXPECT_EQ(file.entries().value(QStringLiteral("b")), QStringLiteral("2"));
    EXPECT_TRUE(file.entries().contains(QStringLiteral("a")));
}

TEST(StringsFile, EmptyInputAndMissingFiles)
{
    for (const char *text : {"", "   \n\t", "/* only a comment */", "// only a line comment"}) {
        const StringsFile file = StringsFile::parse(QByteArray(text));
        EXPECT_TRUE(file.entries().isEmpty()) << text;
        EXPECT_TRUE(file.problems().isEmpty()) << text;
    }
    const StringsFile missing
        = StringsFile::read(QStringLiteral("/nonexistent/Localizable.strings"));
    EXPECT_TRUE(missing.entries().isEmpty());
    EXPECT_EQ(missing.problems().size(), 1);
}
