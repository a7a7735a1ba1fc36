#pragma once
// One key of the on-screen keyboard (every letter, digit, punctuation, modifier, space and arrow
// key) as a value: what the keyboard view hands it, and the rules that decide its state, colours,
// opacity, geometry and legend. Compared field by field, so the keyboard repaints only keys whose
// value changed. The painter in the interface draws it.

#include "model/keymodel/ActiveModifiers.h"
#include "model/keymodel/Finger.h"
#include "model/renderer/Color.h"
#include "model/renderer/CustomColorScheme.h"
#include "model/renderer/GlassConfig.h"
#include "model/renderer/HotkeyHintStyle.h"
#include "model/renderer/KeyAppearance.h"
#include "model/renderer/KeyDef.h"
#include "model/renderer/KeyHighlightMode.h"
#include "model/renderer/KeyLabelColorMode.h"
#include "model/renderer/KeyboardColorMode.h"
#include "model/renderer/KeyboardLook.h"
#include "model/renderer/KeyboardTheme.h"
#include "model/renderer/TextStyle.h"
#include "model/keymodel/KeyLegend.h"
#include "model/shortcuts/AppKeyboardSkin.h"
#include "model/shortcuts/ToolFocusHotkey.h"

#include <QSet>
#include <QString>

#include <optional>

namespace fingora {

struct MacKeyView {
    KeyDef keyDef;
    std::optional<Finger> finger;
    bool isHighlighted = false;
    // One key unit in points: a key's height and the width of a key of width 1.
    double keyUnit = 44;
    double scale = 1;
    // Canonical name of the lit key; the arrows light from it.
    std::optional<QString> highlightedKey;
    KeyboardColorMode colorMode = KeyboardColorModes::initial;
    KeyboardTheme keyboardTheme = KeyboardThemes::initial;
    Color keyLabelColor = KeyboardThemes::keyTextColor(KeyboardThemes::initial);
    KeyLabelColorMode keyLabelColorMode = KeyLabelColorModes::initial;
    double highlightStrength = 1;
    double baseOpacity = 1;
    // The name of the shortcut this key performs with the modifiers now held.
    std::optional<QString> hotkeyLabel;
    ActiveModifiers activeModifiers;
    KeyHighlightMode keyHighlightMode = KeyHighlightModes::initial;
    Color keyHighlightColor;
    std::optional<CustomColorScheme> customScheme;
    std::optional<QSet<Finger>> spotlightFingers;
    bool homeRowSpotlight = false;
    std::optional<ToolFocusHotkey> toolHotkeyHint;
    HotkeyHintStyle hotkeyHintStyle = HotkeyHintStyles::initial;
    Color hotkeyHintColor;
    KeyboardLook keyboardLook = KeyboardLooks::initial;
    bool labelsOnly = false;
    std::optional<QString> soloLabelKey;
    bool hideLabels = false;
    std::optional<AppKeyboardSkin> appSkin;
    GlassConfig glass;
    // What the key is drawn over, when not the keyboard's own panel (a preview on a card).
    std::optional<Color> backdrop;

    bool operator==(const MacKeyView &) const = default;

    KeyAppearance appearance() const;
    bool isLightTheme() const { return keyboardTheme == KeyboardTheme::light; }

    // Key width: `width` key units and the gaps a wide key spans; 0 for a width of 0.
    double keyWidth() const;
    // One key unit, except 0.48 of it for a half-height arrow.
    double keyHeight() const;
    double cornerRadius() const;

    bool isActiveModifierKey() const;
    bool isSpotlightShortcut() const;
    double effectiveOpacity() const;
    Color restingColor() const;
    // The colour a lit key moves toward.
    Color highlightFill() const;
    // The resting colour blended toward the highlight fill by the highlight strength.
    Color litColor() const;
    Color currentBackgroundColor() const;
    Color textColor() const;

    // How far the face drops while lit, and its insets on the tall raised look.
    double pressDepth() const;
    double faceSideInset() const;
    double faceBottomInset() const;
    // 1 + 0.08 × strength while lit on the flat look.
    double scaleEffect() const;
    int zIndex() const { return isHighlighted ? 100 : 0; }
    bool hasShortcutMark() const { return hotkeyLabel.has_value() || isActiveModifierKey(); }

    // The colour of the highlight bloom behind a lit key, when it has one.
    std::optional<Color> highlightBloomColor() const;
    double highlightBloomRadius() const { return 12 * scale * highlightStrength; }
    double highlightBloomOpacity() const { return 0.8 * highlightStrength; }
    // The blurred shortcut mark behind a shortcut key or held modifier, when it has one.
    std::optional<Color> shortcutBloomColor() const;
    double shortcutBloomRadius() const { return 7 * scale; }
    bool showsMonotoneRingOutline() const;
    // Black at 0.55 × 0.18 on the light theme, white at 0.18 on the dark one.
    Color monotoneRingOutlineColor() const;
    bool showsCustomBorder() const;
    bool showsSkinShortcutMark() const;
    bool showsSkinToolMark() const;
    bool showsSkinIcon() const;
    bool showsSpaceHeart() const;
    bool showsHomeBump() const;
    // The heart on the home keys of the pink look instead of the capsule.
    bool homeBumpIsHeart() const;

    // Labels-only display: the legend's opacity (the solo key alone stays visible).
    double labelsOnlyOpacity() const;
    // The four legend halo shadows on glass: whether they are drawn, their opacity, blur radius
    // and offset distance.
    bool hasGlassLabelShadow() const;
    double glassLabelShadowOpacity() const;
    double glassLabelShadowRadius() const;
    double glassLabelShadowOffset() const;

    // What the legend shows; the first that applies wins.
    enum class LegendKind { none, tool, emoji, spotlight, shortcut, custom, standard };
    LegendKind legendKind() const;
    // The designed legend: only in the custom colour mode, without an app skin.
    std::optional<KeyLegend> customLegend() const;
    // Dark gray on light key colours, white on dark ones.
    Color customLegendAutoColor() const;
    double customLegendBaseSize() const { return 17 * scale; }
    // The key's own label: arrows smaller, modifiers larger, others by label length, bold while
    // lit (arrows excepted).
    TextStyle standardLabelStyle() const;
    // The shortcut name, sized by its length in characters.
    TextStyle hotkeyLabelStyle() const;
    // The smallest size a legend is shrunk to so that it fits its lines (that of the longest
    // shortcut names), in points at scale 1: a name with more lines than the key holds at this
    // size is shortened with an ellipsis.
    static constexpr double smallestLegendSize = 7;
    // Only a single word wider than the key at that size shrinks further, down to this size,
    // before it is shortened with an ellipsis; a word is never broken.
    static constexpr double smallestWordSize = 5;
    static double hotkeyLabelSize(qsizetype length);
    // The symbol of a tool hint: its own, else its context's.
    static QString toolSymbolName(const ToolFocusHotkey &hint);
    static QString toolSymbolName(MouseGestureContext context);
    // The hover text of a key with a shortcut while modifiers are held.
    std::optional<QString> shortcutHelpText() const;

    // The arrows of the cluster and of the stacked pair. Each lights on its own, from
    // `highlightedKey`, and is coloured as a right-pinky key whatever finger the slot has.
    struct Arrow {
        QString glyph;
        QString name;
    };
    static const Arrow &upArrow();
    static const Arrow &leftArrow();
    static const Arrow &downArrow();
    static const Arrow &rightArrow();
    static KeyDef arrowKeyDef(const QString &name);
    bool isArrowLit(const QString &name) const;
    Color arrowRestingColor(const QString &name) const;
    // Lit, the highlight colour outright (not blended by the strength).
    Color arrowColor(const QString &name) const;
    // The glyph colour of a cluster arrow; `highlighted` false in labels-only display.
    Color arrowGlyphColor(const QString &name, bool highlighted) const;
    std::optional<Color> arrowBloomColor(const QString &name) const;
    // Cluster geometry: arrow width and height, and the gap.
    double arrowGap() const { return 4 * scale; }
    double clusterArrowWidth() const { return (keyWidth() - 2 * arrowGap()) / 3; }
    double clusterArrowHeight() const { return (keyUnit - arrowGap()) / 2; }
    double clusterArrowRadius() const;
    double clusterArrowOpacity(bool lit) const;
    double clusterArrowPressDepth(bool lit) const;
    double clusterArrowSideInset() const;
    double clusterArrowBottomInset() const;
    double clusterArrowScaleEffect(bool lit) const;
    // Opacity of a cluster arrow's legend in labels-only display.
    double clusterArrowLabelsOnlyOpacity(const QString &name) const;
    double pairArrowRadius() const;
};

} // namespace fingora
