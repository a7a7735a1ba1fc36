#include "model/renderer/KeyboardScene.h"

#include "model/renderer/FingerColors.h"

#include <algorithm>

namespace fingora {

namespace {

bool isArrowName(const QString &upper)
{
    return upper == QLatin1String("LEFT") || upper == QLatin1String("RIGHT")
        || upper == QLatin1String("UP") || upper == QLatin1String("DOWN");
}

// The name every key but the solo one is handed.
QString otherSoloKey()
{
    return QStringLiteral("\x1f");
}

// What every key reads of the keyboard's lit and solo keys, worked out once per scene.
struct KeyRules {
    explicit KeyRules(const MacKeyboardView &view)
        : lit(view)
    {
        if (view.soloLabelKey)
            soloUpper = view.soloLabelKey->toUpper();
        if (view.highlightedKey && isArrowName(view.highlightedKey->toUpper()))
            litArrow = view.highlightedKey;
    }
    MacKeyboardView::LitKeys lit;
    std::optional<QString> soloUpper;
    std::optional<QString> litArrow;
};

// A key reads the solo key's name only to know whether its own legend (or one of its arrows')
// stays. Every other key gets one name no key has: a new solo key then changes two keys' values,
// not every key's, so a press repaints and redraws only those.
std::optional<QString> soloLabelFor(
    const MacKeyboardView &k, const KeyRules &rules, const KeyDef &key)
{
    if (!rules.soloUpper)
        return std::nullopt;
    const QString &solo = *rules.soloUpper;
    const bool arrows = key.style == KeyStyle::arrowCluster || key.style == KeyStyle::arrowDouble;
    if (solo == key.lookupName().toUpper() || (arrows && isArrowName(solo)))
        return k.soloLabelKey;
    return otherSoloKey();
}

// What a regular and a function key take alike from the keyboard.
template<class View>
View sharedKeyView(const MacKeyboardView &k, const KeyRules &rules, const KeyDef &key)
{
    View v;
    v.keyDef = key;
    v.finger = k.finger(key);
    v.isHighlighted = rules.lit.contains(key);
    v.keyUnit = k.keyUnit();
    v.scale = k.scale;
    v.colorMode = k.colorMode;
    v.keyboardTheme = k.keyboardTheme;
    v.keyLabelColor = k.keyLabelColor;
    v.keyLabelColorMode = k.keyLabelColorMode;
    v.highlightStrength = k.highlightStrength;
    v.baseOpacity = k.baseOpacity;
    v.hotkeyLabel = k.hotkeyLabel(key);
    v.activeModifiers = k.activeModifiers;
    v.keyHighlightMode = k.keyHighlightMode;
    v.keyHighlightColor = k.keyHighlightColor;
    v.customScheme = k.customScheme;
    v.spotlightFingers = k.spotlightFingers;
    v.homeRowSpotlight = k.homeRowSpotlight;
    v.hotkeyHintStyle = k.hotkeyHintStyle;
    v.hotkeyHintColor = k.effectiveHotkeyHintColor();
    v.keyboardLook = k.keyboardLook;
    v.labelsOnly = k.labelsOnly;
    v.soloLabelKey = soloLabelFor(k, rules, key);
    v.hideLabels = k.hideLabels;
    v.appSkin = k.appSkin;
    v.glass = k.glass;
    return v;
}

MacKeyView keyView(const MacKeyboardView &k, const KeyRules &rules, const KeyDef &key)
{
    auto v = sharedKeyView<MacKeyView>(k, rules, key);
    // The cluster reads the lit key's name only to light one of its arrows; handing it other
    // names would change its value, and so repaint it, on every key press.
    if (key.style == KeyStyle::arrowCluster)
        v.highlightedKey = rules.litArrow;
    v.toolHotkeyHint = k.toolHotkeyHint(key);
    return v;
}

FunctionKeyView functionKeyView(const MacKeyboardView &k, const KeyRules &rules, const KeyDef &key)
{
    return sharedKeyView<FunctionKeyView>(k, rules, key);
}

EnterKeyView enterKeyView(const MacKeyboardView &k)
{
    EnterKeyView v;
    v.keyUnit = k.keyUnit();
    v.keySpacing = k.keySpacing();
    v.scale = k.scale;
    v.isHighlighted = k.isEnterHighlighted();
    v.finger = k.fingerMapping.finger(QStringLiteral("RETURN"));
    v.colorMode = k.colorMode;
    v.keyboardTheme = k.keyboardTheme;
    v.keyLabelColor = k.keyLabelColor;
    v.keyLabelColorMode = k.keyLabelColorMode;
    v.highlightStrength = k.highlightStrength;
    v.baseOpacity = k.baseOpacity;
    v.keyHighlightMode = k.keyHighlightMode;
    v.keyHighlightColor = k.keyHighlightColor;
    v.customScheme = k.customScheme;
    v.spotlightFingers = k.spotlightFingers;
    v.homeRowSpotlight = k.homeRowSpotlight;
    v.labelsOnly = k.labelsOnly;
    if (k.soloLabelKey)
        v.soloLabelKey = k.soloLabelKey->toUpper() == QLatin1String("RETURN") ? *k.soloLabelKey
                                                                              : otherSoloKey();
    v.hideLabels = k.hideLabels;
    v.keyboardLook = k.keyboardLook;
    v.appSkin = k.appSkin;
    v.glass = k.glass;
    return v;
}

KeyboardScene::Chassis chassisOf(const MacKeyboardView &k)
{
    const bool light = k.keyboardTheme == KeyboardTheme::light;
    switch (k.chassis()) {
    case KeyboardChassis::glass: {
        GlassChassisBackdrop g;
        g.baseOpacity = k.baseOpacity;
        g.labelsOnly = k.labelsOnly;
        g.isLight = light;
        g.scale = k.scale;
        g.raised = false;
        g.glass = k.glass;
        g.frameless = k.frameStyle == KeyboardFrameStyle::none;
        return g;
    }
    case KeyboardChassis::rgb:
        return RGBBackdrop {k.baseOpacity, k.labelsOnly, k.rgbSpeed, light, false, false};
    case KeyboardChassis::metal: {
        MetalChassisBackdrop m;
        m.baseOpacity = k.baseOpacity;
        m.labelsOnly = k.labelsOnly;
        m.isLight = light;
        m.scale = k.scale;
        m.metalTint = k.metalFrameTint();
        m.plateTint = k.metalPlateTint();
        m.frameStyle = k.frameStyle;
        m.backPanel = k.backPanel;
        m.plateTintExact = k.colorMode == KeyboardColorMode::custom;
        return m;
    }
    case KeyboardChassis::plain:
        break;
    }
    const bool pink = k.colorMode == KeyboardColorMode::cutePink && !k.appSkin;
    std::optional<Color> bottom;
    if (pink)
        bottom
            = light ? FingerColors::cutePinkPanelBottom() : FingerColors::cutePinkDarkPanelBottom();
    return KeyboardBackdrop {k.backPanelFill(), k.baseOpacity, k.labelsOnly, bottom,
        pink ? 24.0 : 18.0, k.frameStyle == KeyboardFrameStyle::none && !k.appSkin, k.scale};
}

// What the lit, solo and typed-text fields of the view decide beyond the keys.
void placeLitParts(KeyboardScene &scene, const MacKeyboardView &view, const KeyRules &rules)
{
    if (scene.layout.enterKey)
        scene.enter = enterKeyView(view);
    if (scene.layout.popUpBackspace) {
        const PlacedKey &placed = *scene.layout.popUpBackspace;
        scene.popUpBackspace
            = KeyboardScene::Key {placed, functionKeyView(view, rules, placed.key)};
        scene.popUpBackspaceOpacity = view.popUpBackspaceVisible() ? 1 : 0;
    }
    scene.typingBar
        = OverlayTypingBar {view.typedText.value_or(QString()), view.scale, view.typingBarOpacity,
            view.typingBarMode == TypingBarMode::overlayOnKeyboard, view.keyboardTheme};
    scene.typingBarOpacity
        = (view.typingBarMode == TypingBarMode::overlayOnKeyboard ? 1.0 : 0.0) * view.typingBarFade;
}

KeyboardScene::KeyValue keyValue(
    const MacKeyboardView &view, const KeyRules &rules, const PlacedKey &placed)
{
    if (placed.row == KeyboardRowKind::function)
        return functionKeyView(view, rules, placed.key);
    return keyView(view, rules, placed.key);
}

} // namespace

bool KeyboardScene::Key::isLit() const
{
    return std::visit([](const auto &v) { return v.isHighlighted; }, value);
}

std::optional<QString> KeyboardScene::Key::helpText() const
{
    // Labels-only display draws no key body, and the bubble belongs to the body.
    return std::visit(
        [](const auto &v) { return v.labelsOnly ? std::nullopt : v.shortcutHelpText(); }, value);
}

KeyboardScene KeyboardScene::build(const MacKeyboardView &view)
{
    KeyboardScene scene;
    scene.scale = view.scale;
    scene.layout = KeyboardLayout::of(view);
    scene.chassis = chassisOf(view);
    scene.clipsKeys = KeyboardLooks::isRaised3D(view.keyboardLook);
    const KeyRules rules(view);
    scene.keys.reserve(scene.layout.keys.size());
    for (const PlacedKey &placed : scene.layout.keys)
        scene.keys.append(Key {placed, keyValue(view, rules, placed)});
    placeLitParts(scene, view, rules);
    return scene;
}

std::optional<KeyboardScene> KeyboardScene::relit(const KeyboardScene &previous,
    const MacKeyboardView &previousView, const MacKeyboardView &view,
    std::vector<qsizetype> &changed)
{
    MacKeyboardView rest = previousView;
    rest.highlightedKey = view.highlightedKey;
    rest.secondaryHighlightedKey = view.secondaryHighlightedKey;
    rest.heldModifierKeys = view.heldModifierKeys;
    rest.soloLabelKey = view.soloLabelKey;
    rest.typedText = view.typedText;
    if (!(rest == view))
        return std::nullopt;
    KeyboardScene scene = previous;
    const KeyRules rules(view);
    // Of a key's value only these read the fields that changed.
    for (qsizetype i = 0; i < previous.keys.size(); ++i) {
        const Key &was = previous.keys[i];
        const bool lit = rules.lit.contains(was.placed.key);
        const std::optional<QString> solo = soloLabelFor(view, rules, was.placed.key);
        const bool kept = std::visit(
            [&](const auto &v) {
                bool asItWas = v.isHighlighted == lit && v.soloLabelKey == solo;
                if constexpr (std::is_same_v<std::decay_t<decltype(v)>, MacKeyView>) {
                    if (was.placed.key.style == KeyStyle::arrowCluster)
                        asItWas = asItWas && v.highlightedKey == rules.litArrow;
                }
                return asItWas;
            },
            was.value);
        if (kept)
            continue;
        scene.keys[i].value = keyValue(view, rules, was.placed);
        changed.push_back(i);
    }
    placeLitParts(scene, view, rules);
    return scene;
}

QRectF KeyboardScene::paintBounds(const Key &key, double overhang)
{
    return key.placed.frame.adjusted(-overhang, -overhang, overhang, overhang);
}

QRectF KeyboardScene::enterPaintBounds(double overhang) const
{
    if (!layout.enterKey || !enter)
        return {};
    return layout.enterKey->adjusted(-overhang, -overhang, overhang, overhang);
}

QList<QRectF> KeyboardScene::changedAreas(const KeyboardScene &previous, double overhang) const
{
    QList<QRectF> areas;
    const QRectF whole(QPointF(0, 0), layout.size.expandedTo(previous.layout.size));
    if (layout != previous.layout || chassis != previous.chassis || clipsKeys != previous.clipsKeys
        || keys.size() != previous.keys.size()) {
        return {whole};
    }
    for (qsizetype i = 0; i < keys.size(); ++i) {
        if (keys[i] != previous.keys[i]) {
            areas.append(paintBounds(previous.keys[i], overhang));
            areas.append(paintBounds(keys[i], overhang));
        }
    }
    if (enter != previous.enter) {
        areas.append(previous.enterPaintBounds(overhang));
        areas.append(enterPaintBounds(overhang));
    }
    areas.append(changedOverlayAreas(previous, overhang));
    areas.removeIf([](const QRectF &r) { return r.isEmpty(); });
    return areas;
}

QList<QRectF> KeyboardScene::changedOverlayAreas(
    const KeyboardScene &previous, double overhang) const
{
    QList<QRectF> areas;
    if (popUpBackspace != previous.popUpBackspace
        || popUpBackspaceOpacity != previous.popUpBackspaceOpacity) {
        if (previous.popUpBackspace)
            areas.append(paintBounds(*previous.popUpBackspace, overhang));
        if (popUpBackspace)
            areas.append(paintBounds(*popUpBackspace, overhang));
    }
    if (typingBar != previous.typingBar || typingBarOpacity != previous.typingBarOpacity) {
        // The bar is centred over the top and home rows and never wider than they are.
        areas.append(layout.typingBarArea.adjusted(-2, -2, 2, 2));
    }
    areas.removeIf([](const QRectF &r) { return r.isEmpty(); });
    return areas;
}

} // namespace fingora
