#include "model/keymodel/LayoutHotkeys.h"
#include "model/keymodel/DemoKeyLabels.h"
#include "model/keymodel/KeyEvent.h"
#include "model/keymodel/NativeKeyLabels.h"
#include "platform/fake/FakeKeyboardLayoutSource.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace fingora;

namespace {

const ActiveModifiers kShift {ActiveModifiers::shift};
const ActiveModifiers kOption {ActiveModifiers::option};
const ActiveModifiers kShiftOption {ActiveModifiers::shift, ActiveModifiers::option};

// Every key types its own position name, in lower case.
void typePositionNames(FakeKeyboardLayoutSource &layout)
{
    for (const auto &[code, name] : KeyEvent::physicalKeysInRowOrder())
        layout.setOutput(code, KeyLevel::plain, name.toLower());
}

TEST(LayoutHotkeysLabels, KeysTypingTheirPositionNamesAreLabelledWithThem)
{
    FakeKeyboardLayoutSource layout;
    typePositionNames(layout);
    const auto labels = LayoutHotkeys::currentKeyLabels(layout);
    ASSERT_EQ(labels.size(), 50);
    for (const auto &[code, name] : KeyEvent::physicalKeysInRowOrder())
        EXPECT_EQ(labels.value(name), name) << code;

    // A US-like layout: the keys at the Norwegian "Ø" and "+" type ";" and "-".
    layout.setOutput(41, KeyLevel::plain, QStringLiteral(";"));
    layout.setOutput(27, KeyLevel::plain, QStringLiteral("-"));
    const auto us = LayoutHotkeys::currentKeyLabels(layout);
    EXPECT_EQ(us.value(QStringLiteral("Ø")), QStringLiteral(";"));
    EXPECT_EQ(us.value(QStringLiteral("+")), QStringLiteral("-"));
}

TEST(LayoutHotkeysLabels, LabelsAreFullyUpperCasedAndSilentKeysLeftOut)
{
    FakeKeyboardLayoutSource layout;
    layout.setOutput(27, KeyLevel::plain, QStringLiteral("ß"));
    layout.setOutput(0, KeyLevel::plain, QStringLiteral("ф"));
    layout.setOutput(1, KeyLevel::shift, QStringLiteral("S")); // nothing without a modifier
    const auto labels = LayoutHotkeys::currentKeyLabels(layout);
    EXPECT_EQ(labels.value(QStringLiteral("+")), QStringLiteral("SS"));
    EXPECT_EQ(labels.value(QStringLiteral("A")), QStringLiteral("Ф"));
    EXPECT_FALSE(labels.contains(QStringLiteral("S")));
    EXPECT_EQ(labels.size(), 2);
}

TEST(LayoutHotkeysLabels, NoLayoutDataGivesNothing)
{
    FakeKeyboardLayoutSource layout;
    typePositionNames(layout);
    layout.setOutput(18, KeyLevel::shift, QStringLiteral("!"));
    layout.setHasLayoutData(false);
    EXPECT_TRUE(LayoutHotkeys::currentKeyLabels(layout).isEmpty());
    EXPECT_TRUE(LayoutHotkeys::currentCharacterTables(layout).empty());
}

struct TableCase {
    const char *what;
    std::uint16_t code;
    FakeKeyboardLayoutSource::Outputs outputs;
    const char *shift; // expected entry; nullptr: none
    const char *option;
    const char *shiftOption;
};

TEST(LayoutHotkeysTables, EntriesFollowTheStoringRules)
{
    const TableCase cases[] = {
        {"digit with all levels", 18, {"1", "!", "¡", "¹"}, "!", "¡", "¹"},
        {"letter: shift never stored", 0, {"a", "Q", "æ", "Æ"}, nullptr, "æ", "Æ"},
        {"non-Latin letter", 41, {"ø", "Ø", "ö", "Ö"}, nullptr, "ö", "Ö"},
        {"option equal to base", 19, {"2", "\"", "2", "\""}, "\"", nullptr, nullptr},
        {"shift+option equal to shift", 20, {"3", "#", "£", "#"}, "#", "£", nullptr},
        {"shift+option equal to base", 21, {"4", "¤", "$", "4"}, "¤", "$", nullptr},
        {"no output in some states", 23, {"5", "", "", "‰"}, nullptr, nullptr, "‰"},
        {"shift equal to base", 24, {"\\", "\\", "", ""}, nullptr, nullptr, nullptr},
        {"punctuation", 43, {",", ";", "‚", "˛"}, ";", "‚", "˛"},
        {"dead key", 30, {"¨", "^", "~", "ˇ"}, "^", "~", "ˇ"},
        {"two characters are no letter", 12, {"ch", "CH", "", ""}, "CH", nullptr, nullptr},
        {"key without any output", 13, {"", "", "", ""}, nullptr, nullptr, nullptr},
    };
    for (const TableCase &c : cases) {
        FakeKeyboardLayoutSource layout;
        layout.setOutputs(c.code, c.outputs);
        const auto tables = LayoutHotkeys::currentCharacterTables(layout);
        const QString name = *KeyEvent::physicalName(c.code);
        const auto expect = [&](ActiveModifiers set, const char *text) {
            const auto &table = tables.at(set);
            if (text)
                EXPECT_EQ(table.value(name), QString::fromUtf8(text)) << c.what;
            else
                EXPECT_FALSE(table.contains(name)) << c.what;
        };
        expect(kShift, c.shift);
        expect(kOption, c.option);
        expect(kShiftOption, c.shiftOption);
    }
}

TEST(LayoutHotkeysTables, AllThreeTablesEvenWhenEmpty)
{
    FakeKeyboardLayoutSource layout;
    typePositionNames(layout);
    const auto tables = LayoutHotkeys::currentCharacterTables(layout);
    ASSERT_EQ(tables.size(), 3u);
    for (const auto &[modifiers, table] : tables) {
        EXPECT_TRUE(modifiers == kShift || modifiers == kOption || modifiers == kShiftOption);
        EXPECT_TRUE(table.isEmpty());
    }
}

struct SourceCase {
    const char *identifier; // nullptr: no current source
    const char *inputMode;
    std::optional<InputScript> script;
    std::optional<CJKLatinFlavor> flavor;
    bool isCJK;
};

TEST(LayoutHotkeysSources, ScriptFlavourAndCJKFromTheSourceIdentifier)
{
    const auto none = std::nullopt;
    const SourceCase cases[] = {
        {"com.apple.inputmethod.Korean.2SetKorean", "", InputScript::hangul, none, true},
        {"ibus.inputmethod.korean.hangul", "", InputScript::hangul, none, true},
        {"com.apple.inputmethod.Kotoeri.KanaTyping.Japanese",
            "com.apple.inputmethod.Japanese.Hiragana", InputScript::kana, none, true},
        {"com.apple.inputmethod.Kotoeri.KanaTyping.Japanese",
            "com.apple.inputmethod.Japanese.Roman", none, none, true},
        {"xkb.inputmethod.kanatyping.jp.kana", "", InputScript::kana, none, true},
        {"com.apple.inputmethod.Kotoeri.RomajiTyping.Japanese", "", none, CJKLatinFlavor::romaji,
            true},
        {"com.apple.inputmethod.SCIM.ITABC", "", none, CJKLatinFlavor::pinyin, true},
        {"com.apple.inputmethod.TCIM.Pinyin", "", none, CJKLatinFlavor::pinyin, true},
        {"fcitx5.inputmethod.scim.pinyin.pinyin", "", none, CJKLatinFlavor::pinyin, true},
        {"com.apple.inputmethod.TCIM.Zhuyin", "", InputScript::zhuyin, none, true},
        {"org.example.Bopomofo", "", InputScript::zhuyin, none, false},
        {"com.apple.inputmethod.TCIM.Cangjie", "", none, none, true},
        {"com.apple.keylayout.Norwegian", "", none, none, false},
        {"xkb.keylayout.no", "", none, none, false},
        {nullptr, "", none, none, false},
    };
    for (const SourceCase &c : cases) {
        FakeKeyboardLayoutSource layout;
        if (c.identifier)
            layout.setInputSource(QString::fromUtf8(c.identifier), QString::fromUtf8(c.inputMode));
        else
            layout.setInputSource(std::nullopt);
        const std::string what
            = std::string(c.identifier ? c.identifier : "(none)") + " " + c.inputMode;
        EXPECT_EQ(LayoutHotkeys::currentInputScript(layout), c.script) << what;
        EXPECT_EQ(LayoutHotkeys::currentCJKLatinFlavor(layout), c.flavor) << what;
        EXPECT_EQ(LayoutHotkeys::currentSourceIsCJK(layout), c.isCJK) << what;
    }
}

TEST(LayoutHotkeysSources, SeveralSourcesCountOnlySelectableOnes)
{
    const InputSource us {QStringLiteral("xkb.keylayout.us"), {}, QStringLiteral("US"), true};
    const InputSource ru {QStringLiteral("xkb.keylayout.ru"), {}, QStringLiteral("RU"), true};
    InputSource hidden {QStringLiteral("palette"), {}, QStringLiteral("Palette"), false};
    const struct {
        std::vector<InputSource> sources;
        bool multiple;
    } cases[] = {
        {{}, false},
        {{us}, false},
        {{us, hidden}, false},
        {{us, ru}, true},
        {{hidden, us, hidden, ru}, true},
    };
    for (const auto &c : cases) {
        FakeKeyboardLayoutSource layout;
        layout.setEnabledInputSources(c.sources);
        EXPECT_EQ(LayoutHotkeys::hasMultipleInputSources(layout), c.multiple) << c.sources.size();
    }
}

TEST(NativeKeyLabels, TablesAreKeyedByPositionNames)
{
    QSet<QString> positions;
    for (const auto &[code, name] : KeyEvent::physicalKeysInRowOrder())
        positions.insert(name);
    const struct {
        const NativeKeyLabels::Table &table;
        qsizetype size;
    } tables[] = {
        {NativeKeyLabels::hangul2Set(), 26},
        {NativeKeyLabels::hangulShift(), 7},
        {NativeKeyLabels::jisKana(), 48},
        {NativeKeyLabels::zhuyin(), 41},
    };
    for (const auto &t : tables) {
        EXPECT_EQ(t.table.size(), t.size);
        for (auto it = t.table.cbegin(); it != t.table.cend(); ++it) {
            EXPECT_TRUE(positions.contains(it.key())) << it.key().toStdString();
            EXPECT_FALSE(it.value().isEmpty());
        }
    }
    EXPECT_EQ(&NativeKeyLabels::labels(InputScript::hangul), &NativeKeyLabels::hangul2Set());
    EXPECT_EQ(&NativeKeyLabels::labels(InputScript::kana), &NativeKeyLabels::jisKana());
    EXPECT_EQ(&NativeKeyLabels::labels(InputScript::zhuyin), &NativeKeyLabels::zhuyin());
    EXPECT_EQ(NativeKeyLabels::hangulShift().value(QStringLiteral("Q")), QStringLiteral("ㅃ"));
    EXPECT_EQ(NativeKeyLabels::jisKana().value(QStringLiteral(",")), QStringLiteral("ね"));
    EXPECT_EQ(NativeKeyLabels::jisKana().value(QStringLiteral("_")), QStringLiteral("ろ"));
    EXPECT_EQ(NativeKeyLabels::zhuyin().value(QStringLiteral(".")), QStringLiteral("ㄡ"));
}

TEST(DemoKeyLabels, FilledFromTheLayoutOnceThenReplacedByRebuilds)
{
    DemoKeyLabels::reset();
    FakeKeyboardLayoutSource layout;
    layout.setOutput(41, KeyLevel::plain, QStringLiteral(";"));
    EXPECT_EQ(DemoKeyLabels::current(layout).value(QStringLiteral("Ø")), QStringLiteral(";"));

    // Later layout changes reach the previews only through a rebuild.
    layout.setOutput(41, KeyLevel::plain, QStringLiteral("ö"));
    const int asked = layout.translationCount();
    EXPECT_EQ(DemoKeyLabels::current(layout).value(QStringLiteral("Ø")), QStringLiteral(";"));
    EXPECT_EQ(layout.translationCount(), asked);

    DemoKeyLabels::setCurrent({{QStringLiteral("Ø"), QStringLiteral("Ö")}});
    EXPECT_EQ(DemoKeyLabels::current(layout).value(QStringLiteral("Ø")), QStringLiteral("Ö"));
    DemoKeyLabels::reset();
}

} // namespace
