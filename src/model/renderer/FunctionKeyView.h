#pragma once
// One half-height key of the function row (escape, F1 to F12, Touch ID) or the compact Backspace:
// the function-row twin of the regular key, with smaller corners, a shallower press and wall, and
// an icon in place of the legend where the key has one. Compared field by field, so the row
// repaints only keys whose value changed.

#include "model/keymodel/ActiveModifiers.h"
#include "model/keymodel/Finger.h"
#include "model/keymodel/KeyLegend.h"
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
#include "model/shortcuts/AppKeyboardSkin.h"

#include <QSet>
#include <QString>

#include <optional>

namespace fingora {

struct FunctionKeyView {
    KeyDef keyDef;
    std::optional<Finger> finger;
    bool isHighlighted = false;
    // One key unit in points: the width of a key of width 1 and twice this key's height.
    double keyUnit = 44;
    double scale = 1;
    KeyboardColorMode colorMode = KeyboardColorModes::initial;
    KeyboardTheme keyboardTheme = KeyboardThemes::initial;
    Color keyLabelColor = KeyboardThemes::keyTextColor(KeyboardThemes::initial);
    KeyLabelColorMode keyLabelColorMode = KeyLabelColorModes::initial;
    double highlightStrength = 1;
    double baseOpacity = 1;
    std::optional<QString> hotkeyLabel;
    ActiveModifiers activeModifiers;
    KeyHighlightMode keyHighlightMode = KeyHighlightModes::initial;
    Color keyHighlightColor;
    HotkeyHintStyle hotkeyHintStyle = HotkeyHintStyles::initial;
    // The skin's accent while a skin is active (the keyboard view passes it so).
    Color hotkeyHintColor;
    std::optional<CustomColorScheme> customScheme;
    std::optional<QSet<Finger>> spotlightFingers;
    bool homeRowSpotlight = false;
    KeyboardLook keyboardLook = KeyboardLooks::initial;
    bool labelsOnly = false;
    std::optional<QString> soloLabelKey;
    bool hideLabels = false;
    std::optional<AppKeyboardSkin> appSkin;
    GlassConfig glass;

    bool operator==(const FunctionKeyView &) const = default;

    KeyAppearance appearance() const;
    bool isLightTheme() const { return keyboardTheme == KeyboardTheme::light; }
    bool isRaised() const { return KeyboardLooks::isRaised3D(keyboardLook); }

    double keyWidth() const;
    double keyHeight() const { return 0.5 * keyUnit; }
    double cornerRadius() const;

    Color restingColor() const;
    Color highlightFill() const;
    Color litColor() const;
    Color keyColor() const;
    // The hint colour when the key shows a shortcut in the colour style without a skin, else the
    // key colour.
    Color faceColor() const;
    bool usesHintColor() const;
    double effectiveOpacity() const;
    Color textColor() const;

    double wallOffset() const;
    double pressOffset() const;
    // Face padding on the tall raised look: top, leading, bottom, trailing.
    double faceSideInset() const;
    double faceBottomInset() const;
    double scaleEffect() const;
    int zIndex() const { return isHighlighted ? 100 : 0; }

    std::optional<Color> highlightGlowColor() const;
    double highlightGlowRadius() const { return 8 * scale * highlightStrength; }
    double highlightGlowOpacity() const { return 0.7 * highlightStrength; }
    std::optional<Color> shortcutGlowColor() const;
    double shortcutGlowRadius() const { return 5 * scale; }
    bool showsCustomBorder() const;
    bool showsSkinShortcutMark() const;

    // What the legend shows; the first that applies wins.
    enum class LabelKind { hotkey, custom, icon, text };
    LabelKind labelKind() const;
    Color hotkeyLabelColor() const;
    TextStyle hotkeyLabelStyle() const { return {8 * scale, FontWeight::semibold, FontDesign::standard}; }
    std::optional<KeyLegend> customLegend() const;
    Color customLegendAutoColor() const;
    double customLegendBaseSize() const { return 12 * scale; }
    TextStyle iconStyle() const { return {12 * scale, FontWeight::medium, FontDesign::standard}; }
    TextStyle labelStyle() const { return {11 * scale, FontWeight::medium, FontDesign::standard}; }

    double labelsOnlyOpacity() const;
    std::optional<QString> shortcutHelpText() const;
};

} // namespace fingora
