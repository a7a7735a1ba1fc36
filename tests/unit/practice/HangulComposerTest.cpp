#include "model/practice/HangulComposer.h"

#include <gtest/gtest.h>

using namespace fingora;

namespace {

template<std::size_t N> QString joined(const std::array<QChar, N> &table)
{
    QString s;
    for (QChar c : table)
        s.append(c);
    return s;
}

QString strokesText(const QString &syllable)
{
    const auto strokes = HangulComposer::strokes(syllable);
    if (!strokes)
        return QStringLiteral("none");
    QStringList parts;
    for (const auto &s : *strokes)
        parts.append(s.jamo + QLatin1Char('(') + s.partialAfter + QLatin1Char(')'));
    return parts.join(QLatin1Char(' '));
}

} // namespace

TEST(HangulComposer, IndexAndSplitTables)
{
    EXPECT_EQ(joined(HangulComposer::initials),
        QString::fromUtf8("ㄱㄲㄴㄷㄸㄹㅁㅂㅃㅅㅆㅇㅈㅉㅊㅋㅌㅍㅎ"));
    EXPECT_EQ(joined(HangulComposer::medials),
        QString::fromUtf8("ㅏㅐㅑㅒㅓㅔㅕㅖㅗㅘㅙㅚㅛㅜㅝㅞㅟㅠㅡㅢㅣ"));
    EXPECT_EQ(joined(HangulComposer::finals),
        QString::fromUtf8("ㄱㄲㄳㄴㄵㄶㄷㄹㄺㄻㄼㄽㄾㄿㅀㅁㅂㅄㅅㅆㅇㅈㅊㅋㅌㅍㅎ"));

    QString vowels, tails;
    for (const auto &s : HangulComposer::vowelSplit)
        vowels += QString(s.compound) + s.first + s.second + QLatin1Char(' ');
    for (const auto &s : HangulComposer::tailSplit)
        tails += QString(s.compound) + s.first + s.second + QLatin1Char(' ');
    EXPECT_EQ(vowels, QString::fromUtf8("ㅘㅗㅏ ㅙㅗㅐ ㅚㅗㅣ ㅝㅜㅓ ㅞㅜㅔ ㅟㅜㅣ ㅢㅡㅣ "));
    EXPECT_EQ(tails,
        QString::fromUtf8(
            "ㄳㄱㅅ ㄵㄴㅈ ㄶㄴㅎ ㄺㄹㄱ ㄻㄹㅁ ㄼㄹㅂ ㄽㄹㅅ ㄾㄹㅌ ㄿㄹㅍ ㅀㄹㅎ ㅄㅂㅅ "));
}

TEST(HangulComposer, Strokes)
{
    const struct {
        const char *syllable, *strokes;
    } cases[] = {
        {"한", "ㅎ(ㅎ) ㅏ(하) ㄴ(한)"}, {"괜", "ㄱ(ㄱ) ㅗ(고) ㅐ(괘) ㄴ(괜)"},
        {"닭", "ㄷ(ㄷ) ㅏ(다) ㄹ(달) ㄱ(닭)"}, {"없", "ㅇ(ㅇ) ㅓ(어) ㅂ(업) ㅅ(없)"},
        {"의", "ㅇ(ㅇ) ㅡ(으) ㅣ(의)"}, {"가", "ㄱ(ㄱ) ㅏ(가)"}, {"힣", "ㅎ(ㅎ) ㅣ(히) ㅎ(힣)"},
        {"뛹", "ㄸ(ㄸ) ㅜ(뚜) ㅣ(뛰) ㄹ(뛸) ㄱ(뛹)"}, // the longest form: five strokes
        {"ㄱ", "none"}, {"a", "none"}, {" ", "none"}, {"", "none"}, {"한국", "none"},
        {"한\u0301", "none"}, // a syllable followed by a combining mark
    };
    for (const auto &c : cases)
        EXPECT_EQ(strokesText(QString::fromUtf8(c.syllable)), QString::fromUtf8(c.strokes))
            << c.syllable;
}

TEST(HangulComposer, KeyForJamoAndSyllables)
{
    const auto &keys = HangulComposer::keyForJamo();
    EXPECT_EQ(keys.size(), 33);
    EXPECT_EQ(keys.value(QChar(u'ㅃ')), QStringLiteral("Q"));
    EXPECT_EQ(keys.value(QChar(u'ㅂ')), QStringLiteral("Q"));
    EXPECT_EQ(keys.value(QChar(u'ㅎ')), QStringLiteral("G"));
    EXPECT_EQ(keys.value(QChar(u'ㅖ')), QStringLiteral("P"));
    EXPECT_FALSE(keys.contains(QChar(u'ㅘ')));

    EXPECT_EQ(HangulComposer::syllable(0, 0, 0), QString::fromUtf8("가"));
    EXPECT_EQ(HangulComposer::syllable(18, 20, 27), QString::fromUtf8("힣"));
    EXPECT_EQ(HangulComposer::syllable(19, 0, 0), QString());
    EXPECT_EQ(HangulComposer::syllable(3, 0, QChar(u'ㄹ')), QString::fromUtf8("달"));
    EXPECT_EQ(HangulComposer::syllable(3, 0, QChar(u'a')), QString::fromUtf8("다"));
}
