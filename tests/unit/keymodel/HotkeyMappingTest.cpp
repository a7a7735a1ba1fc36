#include "model/keymodel/HotkeyMapping.h"
#include "model/keymodel/L10n.h"
#include "platform/fake/FakeKeyboardLayoutSource.h"

#include <gtest/gtest.h>

using namespace fingora;

namespace {

using M = ActiveModifiers;

// The shipped English and Norwegian texts, with English in effect unless a test says otherwise.
class HotkeyMappingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        L10nEnvironment env;
        env.preferredLanguages = [] { return QStringList {QStringLiteral("en")}; };
        m_previous = L10n::installShared(L10n::create(env));
        ASSERT_TRUE(L10n::shared().hasPrimary());
        L10n::shared().apply(AppLanguage::en);
    }
    void TearDown() override { L10n::installShared(std::move(m_previous)); }

    static QString text(const char *key) { return L10n::shared().string(QLatin1String(key)); }
    static QString label(const HotkeyMapping &m, M modifiers, const QString &key)
    {
        const auto *labels = m.labels(modifiers);
        return labels ? labels->value(key) : QString();
    }

    static void useSources(FakeKeyboardLayoutSource &layout, int selectable, int hidden = 0)
    {
        std::vector<InputSource> sources;
        for (int i = 0; i < selectable; ++i)
            sources.push_back({QStringLiteral("xkb.keylayout.l%1").arg(i), {}, {}, true});
        for (int i = 0; i < hidden; ++i)
            sources.push_back({QStringLiteral("hidden%1").arg(i), {}, {}, false});
        layout.setEnabledInputSources(sources);
    }

    std::unique_ptr<L10n> m_previous;
};

TEST_F(HotkeyMappingTest, ShortcutsHangUnderTheDesktopsModifiers)
{
    FakeKeyboardLayoutSource layout;
    const auto m = HotkeyMapping::actionMappings(layout);
    const struct {
        M modifiers;
        const char *key;
        const char *textKey;
    } rows[] = {
        {M {M::control}, "C", "hotkey.copy"},
        {M {M::control}, "V", "hotkey.paste"},
        {M {M::control}, "Z", "hotkey.undo"},
        {M {M::control}, "A", "hotkey.selectAll"},
        {M {M::control}, "T", "hotkey.newTab"},
        {M {M::control}, ",", "hotkey.settingsAbbr"},
        {M {M::control}, "+", "hotkey.zoomIn"},
        {M {M::control, M::shift}, "Z", "hotkey.redo"},
        {M {M::control, M::shift}, "T", "hotkey.reopen"},
        {M {M::control, M::option}, "LEFT", "hotkey.desktopLeft"},
        {M {M::control, M::option, M::shift}, "V", "hotkey.pasteMatchStyle"},
        {M {M::command}, "TAB", "hotkey.switchApp"},
        {M {M::command}, "L", "hotkey.lockScreen"},
        {M {M::command}, "§", "hotkey.switchWindow"},
        {M {M::command}, "`", "hotkey.switchWindow"},
        {M {M::fn}, "F1", "hotkey.brightnessDown"},
    };
    for (const auto &r : rows) {
        ASSERT_TRUE(m.count(r.modifiers)) << r.modifiers.rawValue;
        const QString expected = text(r.textKey);
        EXPECT_NE(expected, QLatin1String(r.textKey)) << "untranslated " << r.textKey;
        EXPECT_EQ(m.at(r.modifiers).value(QString::fromUtf8(r.key)), expected)
            << r.modifiers.rawValue << " " << r.key;
    }
    // Labels that are not text keys stand as written.
    EXPECT_EQ(m.at(M {M::fn}).value(QStringLiteral("F8")), QStringLiteral("▶/⏸"));
    EXPECT_EQ(m.at(M {M::fn}).value(QStringLiteral("UP")), QStringLiteral("Page Up"));
    // Control is the shortcut modifier: Super+C is nothing.
    EXPECT_FALSE(m.at(M {M::command}).contains(QStringLiteral("C")));
}

TEST_F(HotkeyMappingTest, DigitsNameTheTabsInTheLanguageInEffect)
{
    FakeKeyboardLayoutSource layout;
    const auto en = HotkeyMapping::actionMappings(layout).at(M {M::control});
    EXPECT_EQ(en.value(QStringLiteral("1")), QStringLiteral("Tab 1"));
    EXPECT_EQ(en.value(QStringLiteral("9")), QStringLiteral("Tab 9"));

    L10n::shared().apply(AppLanguage::nb);
    const auto nb = HotkeyMapping::actionMappings(layout).at(M {M::control});
    EXPECT_EQ(nb.value(QStringLiteral("3")), QStringLiteral("Fane 3"));
}

TEST_F(HotkeyMappingTest, ControlSpaceFollowsTheNumberOfSources)
{
    const struct {
        int selectable;
        int hidden;
        const char *textKey;
    } cases[] = {
        {1, 0, "hotkey.markStart"},
        {1, 1, "hotkey.markStart"},
        {2, 0, "hotkey.switchInput"},
        {3, 1, "hotkey.switchInput"},
    };
    for (const auto &c : cases) {
        FakeKeyboardLayoutSource layout;
        useSources(layout, c.selectable, c.hidden);
        const auto m = HotkeyMapping::forCurrentLayout(layout);
        EXPECT_EQ(label(m, M {M::control}, QStringLiteral("SPACE")), text(c.textKey))
            << c.selectable << "+" << c.hidden;
    }
}

TEST_F(HotkeyMappingTest, AMappingKeepsTheLanguageItWasBuiltIn)
{
    FakeKeyboardLayoutSource layout;
    L10n::shared().apply(AppLanguage::nb);
    const auto norwegian = HotkeyMapping::forCurrentLayout(layout);
    L10n::shared().apply(AppLanguage::en);
    const auto english = HotkeyMapping::forCurrentLayout(layout);

    EXPECT_EQ(label(norwegian, M {M::control}, QStringLiteral("C")), QStringLiteral("Kopier"));
    EXPECT_EQ(label(english, M {M::control}, QStringLiteral("C")), QStringLiteral("Copy"));
}

TEST_F(HotkeyMappingTest, LayoutCharactersReplaceTheirModifierSets)
{
    FakeKeyboardLayoutSource layout;
    layout.setOutputs(18, {"1", "!", "¡", "¹"});
    layout.setOutputs(0, {"a", "A", "", ""});
    const auto actions = HotkeyMapping::actionMappings(layout);
    const auto m = HotkeyMapping::forCurrentLayout(layout);

    EXPECT_EQ(m.layoutName(), QStringLiteral("Gjeldende oppsett"));
    EXPECT_EQ(m.layoutIdentifier(), QStringLiteral("auto"));
    EXPECT_EQ(*m.labels(M {M::shift}), (HotkeyMapping::Labels {{"1", "!"}}));
    EXPECT_EQ(*m.labels(M {M::option}), (HotkeyMapping::Labels {{"1", "¡"}}));
    EXPECT_EQ(*m.labels(M {M::shift, M::option}), (HotkeyMapping::Labels {{"1", "¹"}}));
    for (const auto &[modifiers, labels] : actions)
        EXPECT_EQ(*m.labels(modifiers), labels) << modifiers.rawValue;
    EXPECT_EQ(m.mappings().size(), actions.size() + 3);

    // An empty character table leaves its set out.
    FakeKeyboardLayoutSource plain;
    plain.setOutputs(18, {"1", "!", "", ""});
    const auto noOption = HotkeyMapping::forCurrentLayout(plain);
    EXPECT_EQ(noOption.labels(M {M::option}), nullptr);
    EXPECT_EQ(noOption.labels(M {M::shift, M::option}), nullptr);
    EXPECT_NE(noOption.labels(M {M::shift}), nullptr);
}

// Control with the key that types "-" zooms out, wherever that key sits: on a US layout it is
// the key the built-in layout calls "+", and the built-in "-" key types "/".
TEST_F(HotkeyMappingTest, ApplicationShortcutsFollowTheCharactersOfTheLayout)
{
    FakeKeyboardLayoutSource us;
    us.setOutputs(27, {"-", "_", "", ""}); // built-in "+"
    us.setOutputs(24, {"=", "+", "", ""}); // built-in "´"
    us.setOutputs(44, {"/", "?", "", ""}); // built-in "-"
    us.setOutputs(43, {",", "<", "", ""});
    us.setOutputs(29, {"0", ")", "", ""});
    us.setOutputs(8, {"c", "C", "", ""});
    us.setOutputs(16, {"y", "Y", "", ""}); // built-in "Y"
    us.setOutputs(6, {"z", "Z", "", ""}); // built-in "Z"
    const auto m = HotkeyMapping::forCurrentLayout(us);
    const M control {M::control};
    EXPECT_EQ(label(m, control, QStringLiteral("+")), text("hotkey.zoomOut"));
    EXPECT_EQ(label(m, control, QStringLiteral("´")), text("hotkey.zoomIn")) << "by its = key";
    EXPECT_EQ(label(m, control, QStringLiteral("-")), QString()) << "types /, no shortcut";
    EXPECT_EQ(label(m, control, QStringLiteral("0")), text("hotkey.zoom100"));
    EXPECT_EQ(label(m, control, QStringLiteral("C")), text("hotkey.copy"));
    EXPECT_EQ(label(m, control, QStringLiteral("SPACE")), text("hotkey.markStart"));
    EXPECT_EQ(label(m, M {M::control, M::shift}, QStringLiteral("Z")), text("hotkey.redo"));

    // A German layout swaps Y and Z: undo goes with the Z.
    FakeKeyboardLayoutSource german;
    german.setOutputs(16, {"z", "Z", "", ""});
    german.setOutputs(6, {"y", "Y", "", ""});
    const auto de = HotkeyMapping::forCurrentLayout(german);
    EXPECT_EQ(label(de, control, QStringLiteral("Y")), text("hotkey.undo"));
    EXPECT_EQ(label(de, control, QStringLiteral("Z")), QString());

    // A Cyrillic layout types no Latin letters: the shortcuts stay on their keys, as the
    // toolkits read them from the Latin layout.
    FakeKeyboardLayoutSource russian;
    russian.setOutputs(8, {"с", "С", "", ""});
    const auto ru = HotkeyMapping::forCurrentLayout(russian);
    EXPECT_EQ(label(ru, control, QStringLiteral("C")), text("hotkey.copy"));
}

TEST_F(HotkeyMappingTest, WithoutLayoutDataOnlyTheShortcutsRemain)
{
    FakeKeyboardLayoutSource layout;
    layout.setOutputs(18, {"1", "!", "¡", "¹"});
    layout.setHasLayoutData(false);
    const auto m = HotkeyMapping::forCurrentLayout(layout);
    const auto actions = HotkeyMapping::actionMappings(layout);
    EXPECT_EQ(m.mappings().size(), actions.size());
    EXPECT_EQ(m.labels(M {M::shift}), nullptr);
}

TEST_F(HotkeyMappingTest, HangulShiftLegendsWinOverTheLayout)
{
    const auto shiftTable = [this](const char *sourceId) {
        FakeKeyboardLayoutSource layout;
        layout.setInputSource(QString::fromUtf8(sourceId));
        layout.setOutputs(18, {"1", "!", "", ""});
        layout.setOutputs(31, {"[", "{", "", ""}); // the key under "O" is no letter here
        layout.setOutputs(12, {"ㅂ", "ㅃ", "", ""});
        const auto m = HotkeyMapping::forCurrentLayout(layout);
        return m.labels(M {M::shift}) ? *m.labels(M {M::shift}) : HotkeyMapping::Labels();
    };

    const auto hangul = shiftTable("com.apple.inputmethod.Korean.2SetKorean");
    EXPECT_EQ(hangul.value(QStringLiteral("Q")), QStringLiteral("ㅃ"));
    EXPECT_EQ(hangul.value(QStringLiteral("O")), QStringLiteral("ㅒ"));
    EXPECT_EQ(hangul.value(QStringLiteral("1")), QStringLiteral("!"));
    EXPECT_EQ(hangul.size(), 8);

    for (const char *other : {"com.apple.inputmethod.Kotoeri.KanaTyping.Japanese",
             "com.apple.inputmethod.TCIM.Zhuyin"}) {
        const auto own = shiftTable(other);
        EXPECT_EQ(own, (HotkeyMapping::Labels {{"1", "!"}, {"O", "{"}})) << other;
    }

    // A Hangul source on a layout without shift characters still gets the Hangul legends.
    FakeKeyboardLayoutSource bare;
    bare.setInputSource(QStringLiteral("ibus.inputmethod.korean.hangul"));
    const auto m = HotkeyMapping::forCurrentLayout(bare);
    ASSERT_NE(m.labels(M {M::shift}), nullptr);
    EXPECT_EQ(m.labels(M {M::shift})->size(), 7);
}

TEST_F(HotkeyMappingTest, AddingCreatesOrReplacesOneLabel)
{
    const HotkeyMapping empty(QStringLiteral("Test"), QStringLiteral("test"), {});
    const M chord {M::control, M::option};
    const auto once = empty.adding(QStringLiteral("Overlay"), QStringLiteral("K"), chord);
    ASSERT_NE(once.labels(chord), nullptr);
    EXPECT_EQ(*once.labels(chord), (HotkeyMapping::Labels {{"K", "Overlay"}}));
    EXPECT_EQ(once.layoutName(), QStringLiteral("Test"));
    EXPECT_EQ(once.layoutIdentifier(), QStringLiteral("test"));
    EXPECT_EQ(empty.labels(chord), nullptr);

    const auto twice = once.adding(QStringLiteral("Show"), QStringLiteral("K"), chord);
    EXPECT_EQ(*twice.labels(chord), (HotkeyMapping::Labels {{"K", "Show"}}));

    // Into an existing set, beside its labels.
    FakeKeyboardLayoutSource layout;
    const auto full = HotkeyMapping::forCurrentLayout(layout);
    const auto added = full.adding(QStringLiteral("Overlay"), QStringLiteral("K"), chord);
    EXPECT_EQ(added.labels(chord)->size(), full.labels(chord)->size() + 1);
    EXPECT_EQ(added.labels(chord)->value(QStringLiteral("LEFT")), text("hotkey.desktopLeft"));
}

} // namespace
