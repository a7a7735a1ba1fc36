#include "model/renderer/MacKeyboardView.h"
#include "model/renderer/FingerColors.h"
#include "model/renderer/KeyboardLayout.h"

#include <gtest/gtest.h>

using namespace fingora;

namespace {

KeyDef named(const char *name, KeyStyle style = KeyStyle::normal)
{
    const QString n = QString::fromUtf8(name);
    return KeyDef {n, 1, n, false, std::nullopt, style};
}

MacKeyboardView lit(const char *highlighted)
{
    MacKeyboardView v;
    if (highlighted)
        v.highlightedKey = QString::fromUtf8(highlighted);
    return v;
}

} // namespace

TEST(MacKeyboardViewHighlight, RulesInOrder)
{
    const KeyDef arrows = KeyDef {QStringLiteral("arrows"), 3, QStringLiteral("ARROWS"), false,
        std::nullopt, KeyStyle::arrowCluster};
    struct Case {
        const char *highlighted;
        KeyDef key;
        bool expected;
    };
    const Case cases[] = {
        {"A", named("A"), true},
        {"a", named("A"), true},
        {"A", named("S"), false},
        {"!", named("1"), true},
        {"!", named("2"), false},
        {"?", named("+"), true},
        {"@", named("2"), true},
        {"å", named("Å"), true},
        {"æ", named("Æ"), true},
        {"Ø", named("Ø"), true},
        {"å", named("Æ"), false},
        // Shift-Option on the plus key.
        {"¿", named("+"), true},
        {"~", named("¨"), true},
        {"\\", named("7"), true},
        {"UP", arrows, true},
        {"left", arrows, true},
        {"ARROWS", arrows, false},
        {"A", arrows, false},
        {"UP", named("UPDOWN"), true},
        {"DOWN", named("UPDOWN"), true},
        {"LEFT", named("UPDOWN"), false},
        {nullptr, named("A"), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.highlighted ? c.highlighted : "(none)") + " on "
            + c.key.label.toStdString());
        EXPECT_EQ(lit(c.highlighted).isKeyHighlighted(c.key), c.expected);
    }
}

TEST(MacKeyboardViewHighlight, NoShiftMappingNamesAKeyThatDoesNotExist)
{
    QSet<QString> names;
    for (KeyboardForm form : KeyboardForms::allCases) {
        const auto rows = KeyboardRowTables::rows(form);
        for (const KeyRow *row : {&rows.number, &rows.top, &rows.home, &rows.bottom, &rows.space})
            for (const KeyDef &k : *row)
                names.insert(k.lookupName().toUpper());
    }
    const auto &table = MacKeyboardView::shiftMappings();
    EXPECT_EQ(table.size(), 37);
    for (auto it = table.cbegin(); it != table.cend(); ++it)
        EXPECT_TRUE(names.contains(it.value().toUpper())) << it.key().toStdString();
}

TEST(MacKeyboardViewHighlight, HeldModifiersAndSecondaryKeyLightWithoutAHighlightedKey)
{
    MacKeyboardView v;
    v.heldModifierKeys = {QStringLiteral("SHIFT_L"), QStringLiteral("FN")};
    v.secondaryHighlightedKey = QStringLiteral("shift_r");
    EXPECT_TRUE(v.isKeyHighlighted(named("SHIFT_L")));
    EXPECT_TRUE(v.isKeyHighlighted(named("FN", KeyStyle::modifier)));
    EXPECT_TRUE(v.isKeyHighlighted(named("SHIFT_R")));
    EXPECT_FALSE(v.isKeyHighlighted(named("COMMAND_L", KeyStyle::modifier)));
    // Held modifiers are matched exactly, not upper-cased.
    v.heldModifierKeys = {QStringLiteral("shift_l")};
    v.secondaryHighlightedKey.reset();
    EXPECT_FALSE(v.isKeyHighlighted(named("SHIFT_L")));
}

TEST(MacKeyboardViewHighlight, IsoEnterLightsOnlyFromTheHighlightedKey)
{
    MacKeyboardView v;
    v.heldModifierKeys = {QStringLiteral("RETURN")};
    v.secondaryHighlightedKey = QStringLiteral("RETURN");
    EXPECT_FALSE(v.isEnterHighlighted());
    v.highlightedKey = QStringLiteral("return");
    EXPECT_TRUE(v.isEnterHighlighted());
}

TEST(MacKeyboardView, RelabelKeepsIconsAndKeysWithoutNames)
{
    MacKeyboardView v;
    v.keyLabels = {{QStringLiteral("Q"), QStringLiteral("A")},
        {QStringLiteral("F5"), QStringLiteral("x")}, {QStringLiteral("§"), QStringLiteral("`")}};
    const KeyRow top = v.relabel(KeyboardRowTables::isoTopRow());
    EXPECT_EQ(top.at(1).label, QStringLiteral("A"));
    EXPECT_EQ(top.at(2).label, QStringLiteral("W"));
    const KeyRow number = v.relabel(KeyboardRowTables::isoNumberRow());
    EXPECT_EQ(number.first().label, QStringLiteral("`"));
    const KeyRow fn = v.relabel(v.functionRow());
    EXPECT_EQ(fn.at(5).label, QStringLiteral("F5"));
    v.keyLabels.clear();
    EXPECT_EQ(v.relabel(KeyboardRowTables::isoTopRow()), KeyboardRowTables::isoTopRow());
}

TEST(MacKeyboardView, FnHeldShowsFunctionKeyLabels)
{
    MacKeyboardView v;
    EXPECT_EQ(v.fnRow(v.functionRow()).at(5).icon, QStringLiteral("mic"));
    v.activeModifiers = ActiveModifiers {ActiveModifiers::fn};
    const KeyRow row = v.fnRow(v.functionRow());
    for (int i = 1; i <= 12; ++i)
        EXPECT_FALSE(row.at(i).icon.has_value()) << i;
    v.hasTouchID = true;
    EXPECT_EQ(v.fnRow(v.functionRow()).last().icon, QStringLiteral("touchid"));
}

TEST(MacKeyboardView, HotkeyLabelAppTableFirstThenLayout)
{
    const ActiveModifiers cmd {ActiveModifiers::command};
    MacKeyboardView v;
    v.hotkeyMapping = HotkeyMapping(QStringLiteral("Norsk"), QStringLiteral("no"),
        {{cmd,
            {{QStringLiteral("C"), QStringLiteral("Copy")},
                {QStringLiteral("SPACE"), QStringLiteral("Spotlight")}}}});
    AppHotkeys app;
    app.table[cmd] = {{QStringLiteral("C"), QStringLiteral("Colour")}};
    v.appHotkeys = app;

    EXPECT_FALSE(v.hotkeyLabel(named("C")).has_value()) << "no modifier held";
    v.activeModifiers = cmd;
    EXPECT_EQ(v.hotkeyLabel(named("C")), QStringLiteral("Colour"));
    EXPECT_EQ(v.hotkeyLabel(named("SPACE")), QStringLiteral("Spotlight"));
    EXPECT_FALSE(v.hotkeyLabel(named("V")).has_value());
    EXPECT_FALSE(v.hotkeyLabel(KeyDef {QStringLiteral("C"), 1, std::nullopt}).has_value());
    v.activeModifiers = ActiveModifiers {ActiveModifiers::command, ActiveModifiers::shift};
    EXPECT_FALSE(v.hotkeyLabel(named("C")).has_value()) << "the set must match exactly";
    v.activeModifiers = cmd;
    v.showHotkeyHints = false;
    EXPECT_FALSE(v.hotkeyLabel(named("C")).has_value());
}

TEST(MacKeyboardView, ChassisChoice)
{
    struct Case {
        KeyboardLook look;
        KeyboardColorMode mode;
        bool skin;
        KeyboardChassis expected;
    };
    const Case cases[] = {
        {KeyboardLook::glass, KeyboardColorMode::rgb, false, KeyboardChassis::glass},
        {KeyboardLook::flat, KeyboardColorMode::rgb, false, KeyboardChassis::rgb},
        {KeyboardLook::raised3D, KeyboardColorMode::rgb, false, KeyboardChassis::rgb},
        {KeyboardLook::raised3DTall, KeyboardColorMode::colored, false, KeyboardChassis::metal},
        {KeyboardLook::flat, KeyboardColorMode::colored, false, KeyboardChassis::plain},
        {KeyboardLook::glass, KeyboardColorMode::colored, true, KeyboardChassis::plain},
        {KeyboardLook::raised3D, KeyboardColorMode::rgb, true, KeyboardChassis::plain},
    };
    for (const Case &c : cases) {
        MacKeyboardView v;
        v.keyboardLook = c.look;
        v.colorMode = c.mode;
        if (c.skin)
            v.appSkin = AppKeyboardSkin {QStringLiteral("p"), Color(0.1, 0.2, 0.3), {}, {}, {}, {}};
        EXPECT_EQ(v.chassis(), c.expected) << int(c.look) << " " << int(c.mode) << " " << c.skin;
    }
}

TEST(MacKeyboardView, BackPanelAndMetalTints)
{
    MacKeyboardView v;
    CustomColorScheme scheme;
    scheme.backPanelColor = Color(0.1, 0.2, 0.3);
    scheme.frameColor = Color(0.4, 0.5, 0.6);
    v.customScheme = scheme;

    v.colorMode = KeyboardColorMode::colored;
    EXPECT_EQ(v.backPanelFill(), KeyboardThemes::panelColor(KeyboardTheme::dark));
    EXPECT_FALSE(v.metalFrameTint());
    EXPECT_FALSE(v.metalPlateTint());

    v.colorMode = KeyboardColorMode::minimal;
    EXPECT_EQ(v.backPanelFill(), Color::gray(0.18));

    v.colorMode = KeyboardColorMode::custom;
    EXPECT_EQ(v.backPanelFill(), scheme.backPanelColor);
    EXPECT_EQ(v.metalFrameTint(), scheme.frameColor);
    EXPECT_EQ(v.metalPlateTint(), scheme.backPanelColor);
    v.customScheme.reset();
    EXPECT_EQ(v.backPanelFill(), KeyboardThemes::panelColor(KeyboardTheme::dark));
    EXPECT_FALSE(v.metalFrameTint());

    v.colorMode = KeyboardColorMode::cutePink;
    v.keyboardTheme = KeyboardTheme::light;
    EXPECT_EQ(v.backPanelFill(), FingerColors::cutePinkPanel());
    EXPECT_EQ(v.metalFrameTint(), FingerColors::cutePinkPanel());
    EXPECT_EQ(v.metalPlateTint(), FingerColors::cutePinkPanelBottom());
    v.keyboardTheme = KeyboardTheme::dark;
    EXPECT_EQ(v.backPanelFill(), FingerColors::cutePinkDarkPanel());
    EXPECT_EQ(v.metalFrameTint(), FingerColors::cutePinkDarkFrame());
    EXPECT_EQ(v.metalPlateTint(), FingerColors::cutePinkPanelBottom().dim(0.22));

    v.appSkin
        = AppKeyboardSkin {QStringLiteral("p"), Color(0.7, 0.1, 0.1), {}, Color(0, 1, 0), {}, {}};
    EXPECT_EQ(v.backPanelFill(), Color(0.7, 0.1, 0.1));
    EXPECT_EQ(v.effectiveHotkeyHintColor(), Color(0, 1, 0));
}

TEST(MacKeyboardView, ToolHintsByKeyName)
{
    MacKeyboardView v;
    EXPECT_FALSE(v.toolHotkeyHint(named("B")));
    ToolFocusHotkey brush;
    brush.label = QStringLiteral("Brush");
    brush.normalizedKey = QStringLiteral("B");
    ToolFocusHotkey unnamed;
    unnamed.label = QStringLiteral("Nameless");
    v.toolHotkeyHints = {{QStringLiteral("B"), brush}, {QString(), unnamed}};
    EXPECT_EQ(v.toolHotkeyHint(named("B"))->label, QStringLiteral("Brush"));
    EXPECT_FALSE(v.toolHotkeyHint(named("C")));
    // A key without a name takes the hint stored under the empty name.
    EXPECT_EQ(v.toolHotkeyHint(KeyDef {QStringLiteral("x"), 1, std::nullopt})->label,
        QStringLiteral("Nameless"));
}

TEST(MacKeyboardView, CompactBackspaceFollowsThePoseOrItsOwnFormula)
{
    struct Case {
        std::optional<QList<double>> fingertip;
        bool functionRow;
        double scale;
        double expected;
    };
    const Case cases[] = {
        {std::nullopt, true, 1, 37},
        {std::nullopt, false, 1, 3},
        {std::nullopt, true, 2, 74},
        {QList<double> {10, 410, 5}, true, 1, 119},
        {QList<double> {10, 410, 5}, false, 1, 85},
        {QList<double> {10, 480}, true, 1, 119 + 32},
        // Far above the keyboard: never less than 3 × scale.
        {QList<double> {10, 0, 5}, false, 1, 3},
        // A joint without its vertical coordinate falls back to the formula.
        {QList<double> {10}, true, 1, 37},
        {QList<double> {}, false, 1, 3},
    };
    for (const Case &c : cases) {
        MacKeyboardView v;
        v.backspaceFingertip = c.fingertip;
        v.showFunctionRow = c.functionRow;
        v.scale = c.scale;
        EXPECT_NEAR(v.compactBackspaceY(), c.expected, 1e-9);
    }
}

TEST(KeyboardLayout, RowsAre692PointsPerScaleAndTheWholeKeyboardFitsAroundThem)
{
    for (KeyboardForm form : KeyboardForms::allCases) {
        for (double scale : {1.0, 0.6, 1.5}) {
            MacKeyboardView v;
            v.form = form;
            v.scale = scale;
            v.hasTouchID = form == KeyboardForm::jis;
            const KeyboardLayout layout = KeyboardLayout::of(v);
            SCOPED_TRACE(int(form));
            EXPECT_NEAR(layout.rows.width(), 692 * scale, 1e-9);
            EXPECT_NEAR(layout.size.width(), (692 + 2 * 14 + 2 * 12) * scale, 1e-9);
            // Each row starts and ends at the edges of the stack.
            QHash<int, QPair<double, double>> extent;
            for (const PlacedKey &k : layout.keys) {
                auto &e = extent[int(k.row)];
                if (k.index == 0)
                    e.first = k.frame.left();
                e.second = std::max(e.second, k.frame.right());
            }
            EXPECT_EQ(extent.size(), 6);
            for (auto it = extent.cbegin(); it != extent.cend(); ++it) {
                EXPECT_NEAR(it->first, layout.rows.left(), 1e-9) << it.key();
                EXPECT_NEAR(it->second, layout.rows.right(), 1e-9) << it.key();
            }
            // Function row half a unit, five rows of one unit, five gaps.
            EXPECT_NEAR(layout.rows.height(), (22 + 5 * 44 + 5 * 4) * scale, 1e-9);
        }
    }
}

TEST(KeyboardLayout, IsoEnterSpansTheTwoReturnSpacers)
{
    MacKeyboardView v;
    v.form = KeyboardForm::iso;
    const KeyboardLayout layout = KeyboardLayout::of(v);
    ASSERT_TRUE(layout.enterKey);
    EXPECT_EQ(layout.enterKey->size(), QSizeF(44, 92));
    QRectF spacers;
    for (const PlacedKey &k : layout.keys) {
        if (k.key.style == KeyStyle::spacer)
            spacers = spacers.isNull() ? k.frame : spacers.united(k.frame);
    }
    EXPECT_EQ(spacers.top(), layout.enterKey->top());
    EXPECT_EQ(spacers.right(), layout.enterKey->right());
    EXPECT_EQ(spacers.bottom(), layout.enterKey->bottom());
    v.form = KeyboardForm::ansi;
    EXPECT_FALSE(KeyboardLayout::of(v).enterKey);
}

TEST(KeyboardLayout, HiddenRowsAndPopUpBackspace)
{
    MacKeyboardView v;
    v.showFunctionRow = false;
    v.showNumberRow = false;
    v.showSpaceRow = false;
    v.keyboardLook = KeyboardLook::raised3DTall;
    const KeyboardLayout layout = KeyboardLayout::of(v);
    EXPECT_NEAR(layout.rows.height(), 3 * 44 + 2 * 4, 1e-9);
    EXPECT_NEAR(layout.keyArea.height(), 3 * 44 + 2 * 4 + 7.5, 1e-9);
    ASSERT_TRUE(layout.popUpBackspace);
    EXPECT_EQ(layout.popUpBackspace->key.normalizedKey, QStringLiteral("BACKSPACE"));
    EXPECT_NEAR(layout.popUpBackspace->frame.right(), layout.size.width() - 26, 1e-9);
    EXPECT_NEAR(layout.popUpBackspace->frame.top(), 3, 1e-9);
    EXPECT_NEAR(layout.popUpBackspace->frame.width(), 1.5 * 44 + 2, 1e-9);

    EXPECT_FALSE(v.popUpBackspaceVisible());
    v.highlightedKey = QStringLiteral("backspace");
    EXPECT_TRUE(v.popUpBackspaceVisible());
    v.showNumberRow = true;
    EXPECT_FALSE(v.popUpBackspaceVisible());
    EXPECT_FALSE(KeyboardLayout::of(v).popUpBackspace);
}
