#include "model/renderer/KeyboardScene.h"
#include "model/renderer/FingerColors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace fingora;

namespace {

QStringList changedKeys(const KeyboardScene &before, const KeyboardScene &after)
{
    QStringList names;
    for (qsizetype i = 0; i < after.keys.size(); ++i) {
        if (after.keys[i] != before.keys[i])
            names << after.keys[i].placed.key.lookupName();
    }
    return names;
}

} // namespace

TEST(KeyboardScene, AKeyPressChangesOnlyTheKeysItLights)
{
    MacKeyboardView v;
    const KeyboardScene rest = KeyboardScene::build(v);
    struct Case {
        const char *highlighted;
        QStringList changed;
        bool enterChanged;
    };
    const Case cases[] = {
        {"G", {QStringLiteral("G")}, false},
        {"?", {QStringLiteral("+")}, false},
        {"UP", {QStringLiteral("ARROWS")}, false},
        // The two clear spacers under the Enter key carry its name too.
        {"RETURN", {QStringLiteral("RETURN"), QStringLiteral("RETURN")}, true},
        {"BACKSPACE", {QStringLiteral("BACKSPACE")}, false},
    };
    for (const Case &c : cases) {
        v.highlightedKey = QString::fromUtf8(c.highlighted);
        const KeyboardScene lit = KeyboardScene::build(v);
        EXPECT_EQ(changedKeys(rest, lit), c.changed) << c.highlighted;
        EXPECT_EQ(lit.enter != rest.enter, c.enterChanged) << c.highlighted;
        const QList<QRectF> areas = lit.changedAreas(rest, 44);
        EXPECT_FALSE(areas.isEmpty());
        for (const QRectF &a : areas)
            EXPECT_LT(a.width(), lit.layout.size.width() / 2) << c.highlighted;
    }
    EXPECT_TRUE(rest.changedAreas(KeyboardScene::build(MacKeyboardView {}), 44).isEmpty());
}

// The pressed-key layer over the hands names a new solo key on every press; only the keys whose
// legend shows or goes away may change, or each press redraws the whole keyboard.
TEST(KeyboardScene, ANewSoloKeyChangesOnlyTheKeysItNames)
{
    MacKeyboardView v;
    v.labelsOnly = true;
    v.soloLabelKey = QStringLiteral("G");
    const KeyboardScene g = KeyboardScene::build(v);
    struct Case {
        const char *solo;
        QStringList changed;
        bool enterChanged;
    };
    const Case cases[] = {
        {"H", {QStringLiteral("G"), QStringLiteral("H")}, false},
        {"g", {QStringLiteral("G")}, false},
        {"UP", {QStringLiteral("G"), QStringLiteral("ARROWS")}, false},
        {"RETURN", {QStringLiteral("RETURN"), QStringLiteral("G"), QStringLiteral("RETURN")}, true},
    };
    for (const Case &c : cases) {
        v.soloLabelKey = QString::fromUtf8(c.solo);
        const KeyboardScene next = KeyboardScene::build(v);
        EXPECT_EQ(changedKeys(g, next), c.changed) << c.solo;
        EXPECT_EQ(next.enter != g.enter, c.enterChanged) << c.solo;
    }

    // Each key still knows whether its legend is the one that stays.
    v.soloLabelKey = QStringLiteral("H");
    const KeyboardScene h = KeyboardScene::build(v);
    for (const KeyboardScene::Key &key : h.keys) {
        const auto *mac = std::get_if<MacKeyView>(&key.value);
        if (!mac || mac->keyDef.width <= 0)
            continue;
        EXPECT_EQ(mac->labelsOnlyOpacity(), key.placed.key.lookupName() == "H" ? 1 : 0)
            << qPrintable(key.placed.key.lookupName());
    }
    ASSERT_TRUE(h.enter);
    EXPECT_EQ(h.enter->labelsOnlyOpacity(), 0);
}

TEST(KeyboardScene, ChassisFollowsLookModeAndSkin)
{
    MacKeyboardView v;
    v.keyboardLook = KeyboardLook::flat;
    v.colorMode = KeyboardColorMode::cutePink;
    v.keyboardTheme = KeyboardTheme::light;
    v.frameStyle = KeyboardFrameStyle::none;
    auto plain = std::get<KeyboardBackdrop>(KeyboardScene::build(v).chassis);
    EXPECT_EQ(plain.cornerRadius, 24);
    EXPECT_EQ(plain.fillBottom, FingerColors::cutePinkPanelBottom());
    EXPECT_TRUE(plain.frameless);

    v.appSkin = AppKeyboardSkin {QStringLiteral("p"), Color(0.2, 0.3, 0.4), {}, {}, {}, {}};
    plain = std::get<KeyboardBackdrop>(KeyboardScene::build(v).chassis);
    EXPECT_EQ(plain.cornerRadius, 18);
    EXPECT_FALSE(plain.fillBottom);
    EXPECT_FALSE(plain.frameless);
    EXPECT_EQ(plain.fill, Color(0.2, 0.3, 0.4));

    v.appSkin.reset();
    v.keyboardLook = KeyboardLook::raised3D;
    v.colorMode = KeyboardColorMode::custom;
    CustomColorScheme scheme;
    scheme.backPanelColor = Color(0.5, 0.1, 0.1);
    v.customScheme = scheme;
    const auto metal = std::get<MetalChassisBackdrop>(KeyboardScene::build(v).chassis);
    EXPECT_TRUE(metal.plateTintExact);
    EXPECT_EQ(metal.plateTint, scheme.backPanelColor);

    v.keyboardLook = KeyboardLook::glass;
    const auto glass = std::get<GlassChassisBackdrop>(KeyboardScene::build(v).chassis);
    EXPECT_TRUE(glass.frameless);
    EXPECT_FALSE(glass.raised);
}

TEST(KeyboardScene, TypingBarShowsOnlyOverTheKeys)
{
    MacKeyboardView v;
    v.typedText = QStringLiteral("hei");
    v.typingBarFade = 0.5;
    EXPECT_EQ(KeyboardScene::build(v).typingBarOpacity, 0);
    v.typingBarMode = TypingBarMode::aboveKeyboard;
    EXPECT_EQ(KeyboardScene::build(v).typingBarOpacity, 0);
    v.typingBarMode = TypingBarMode::overlayOnKeyboard;
    const KeyboardScene scene = KeyboardScene::build(v);
    EXPECT_EQ(scene.typingBarOpacity, 0.5);
    EXPECT_TRUE(scene.typingBar.showCursor);
    EXPECT_EQ(scene.typingBar.text, QStringLiteral("hei"));
}

// A key with a shortcut under the held modifiers offers its help bubble, regular and function
// keys alike, but not in labels-only display, where no key body is drawn to carry it.
TEST(KeyboardScene, LabelsOnlyKeysOfferNoHelpText)
{
    const ActiveModifiers command {ActiveModifiers::command};
    MacKeyboardView v;
    v.hotkeyMapping = HotkeyMapping(QStringLiteral("Norsk"), QStringLiteral("no"),
        {{command,
            {{QStringLiteral("C"), QStringLiteral("Copy")},
                {QStringLiteral("F5"), QStringLiteral("Dictate")}}}});
    v.activeModifiers = command;
    struct Case {
        bool labelsOnly;
        const char *key;
        std::optional<QString> help;
    };
    const Case cases[] = {
        {false, "C", QStringLiteral("⌘ C: Copy")},
        {false, "F5", QStringLiteral("⌘ F5: Dictate")},
        {true, "C", std::nullopt},
        {true, "F5", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.key) + (c.labelsOnly ? " labels only" : " keys"));
        v.labelsOnly = c.labelsOnly;
        const KeyboardScene scene = KeyboardScene::build(v);
        const auto key = std::find_if(scene.keys.cbegin(), scene.keys.cend(),
            [&](const KeyboardScene::Key &k) { return k.placed.key.lookupName() == c.key; });
        ASSERT_NE(key, scene.keys.cend());
        // The shortcut name is still there to be shown as the key's legend.
        EXPECT_TRUE(std::visit(
            [](const auto &view) { return view.hotkeyLabel.has_value(); }, key->value));
        EXPECT_EQ(key->helpText(), c.help);
    }
}

// A view that differs from the last only in its lit, solo or typed keys is taken in from the
// last scene: what comes out is the scene a fresh build gives, with the keys that changed named.
// Any other difference asks for a fresh build.
TEST(KeyboardScene, ARelitSceneIsTheSceneBuiltAfresh)
{
    MacKeyboardView base;
    base.showNumberRow = false; // a pop-up Backspace to light
    base.typingBarMode = TypingBarMode::overlayOnKeyboard;
    struct Case {
        const char *name;
        std::function<void(MacKeyboardView &)> change;
        bool relit;
    };
    const Case cases[] = {
        {"another key", [](auto &v) { v.highlightedKey = QStringLiteral("h"); }, true},
        {"none lit", [](auto &v) { v.highlightedKey.reset(); }, true},
        {"shifted character", [](auto &v) { v.highlightedKey = QStringLiteral("?"); }, true},
        {"same letter", [](auto &v) { v.highlightedKey = QStringLiteral("å"); }, true},
        {"arrow", [](auto &v) { v.highlightedKey = QStringLiteral("DOWN"); }, true},
        {"return", [](auto &v) { v.highlightedKey = v.soloLabelKey = QStringLiteral("RETURN"); },
            true},
        {"backspace", [](auto &v) { v.highlightedKey = QStringLiteral("BACKSPACE"); }, true},
        {"solo key", [](auto &v) { v.soloLabelKey = QStringLiteral("LEFT"); }, true},
        {"shift to use", [](auto &v) { v.secondaryHighlightedKey = QStringLiteral("SHIFT_R"); },
            true},
        {"held modifier", [](auto &v) { v.heldModifierKeys = {QStringLiteral("OPTION_L")}; }, true},
        {"typed text", [](auto &v) { v.typedText = QStringLiteral("hei"); }, true},
        {"unchanged", [](auto &) {}, true},
        {"theme", [](auto &v) { v.keyboardTheme = KeyboardTheme::light; }, false},
        {"modifiers", [](auto &v) { v.activeModifiers = {ActiveModifiers::command}; }, false},
        {"opacity", [](auto &v) { v.baseOpacity = 0.5; }, false},
        {"rows", [](auto &v) { v.showFunctionRow = false; }, false},
    };
    // From a letter, and from an arrow (the arrows share one key).
    for (const char *lit : {"G", "UP"}) {
        MacKeyboardView from = base;
        from.highlightedKey = from.soloLabelKey = QString::fromUtf8(lit);
        const KeyboardScene before = KeyboardScene::build(from);
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(lit) + " to " + c.name);
            MacKeyboardView to = from;
            c.change(to);
            std::vector<qsizetype> changed;
            const auto relit = KeyboardScene::relit(before, from, to, changed);
            ASSERT_EQ(relit.has_value(), c.relit);
            if (!relit)
                continue;
            const KeyboardScene fresh = KeyboardScene::build(to);
            EXPECT_TRUE(*relit == fresh);
            std::vector<qsizetype> differ;
            for (qsizetype i = 0; i < fresh.keys.size(); ++i) {
                if (!(fresh.keys[i] == before.keys[i]))
                    differ.push_back(i);
            }
            EXPECT_EQ(changed, differ);
        }
    }
}
