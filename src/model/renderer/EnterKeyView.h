#pragma once
// The L-shaped Return key of the ISO and JIS forms: a one-unit upper part in the top letter row
// and a narrower bar down through the home row on the right. Its face is the key face drawn in
// the Enter outline.

#include "model/keymodel/Finger.h"
#include "model/keymodel/KeyLegend.h"
#include "model/renderer/Color.h"
#include "model/renderer/CustomColorScheme.h"
#include "model/renderer/EnterKeyShape.h"
#include "model/renderer/GlassConfig.h"
#include "model/renderer/KeyAppearance.h"
#include "model/renderer/KeyDef.h"
#include "model/renderer/KeyHighlightMode.h"
#include "model/renderer/KeyLabelColorMode.h"
#include "model/renderer/KeyboardColorMode.h"
#include "model/renderer/KeyboardLook.h"
#include "model/renderer/KeyboardTheme.h"
#include "model/renderer/TextStyle.h"
#include "model/shortcuts/AppKeyboardSkin.h"

#include <QPointF>
#include <QSet>
#include <QString>

#include <optional>

namespace fingora {

struct EnterKeyView {
    double keyUnit = 44;
    double keySpacing = 4;
    double scale = 1;
    bool isHighlighted = false;
    std::optional<Finger> finger;
    KeyboardColorMode colorMode = KeyboardColorModes::initial;
    KeyboardTheme keyboardTheme = KeyboardThemes::initial;
    Color keyLabelColor = KeyboardThemes::keyTextColor(KeyboardThemes::initial);
    KeyLabelColorMode keyLabelColorMode = KeyLabelColorModes::initial;
    double highlightStrength = 1;
    double baseOpacity = 1;
    KeyHighlightMode keyHighlightMode = KeyHighlightModes::initial;
    Color keyHighlightColor;
    std::optional<CustomColorScheme> customScheme;
    std::optional<QSet<Finger>> spotlightFingers;
    bool homeRowSpotlight = false;
    bool labelsOnly = false;
    std::optional<QString> soloLabelKey;
    bool hideLabels = false;
    KeyboardLook keyboardLook = KeyboardLooks::initial;
    std::optional<AppKeyboardSkin> appSkin;
    GlassConfig glass;

    bool operator==(const EnterKeyView &) const = default;

    // The Return key as a key record.
    static KeyDef returnKeyDef();
    KeyAppearance appearance() const;
    bool isRaised() const { return KeyboardLooks::isRaised3D(keyboardLook); }

    // Whole width (one key unit), bar width (a 0.75-unit key), whole height (two rows and the
    // gap) and the upper part's height.
    double width() const { return keyUnit; }
    double barWidth() const { return 0.75 * (keyUnit + keySpacing) - keySpacing; }
    double height() const { return 2 * keyUnit + keySpacing; }
    double topHeight() const { return keyUnit; }
    double cornerRadius() const;
    double sideInset() const;
    double bottomInset() const;
    double pressDepth() const;

    // The full outline (wall, glow) and the face's outline (narrower on the tall look).
    EnterKeyShape outline() const;
    EnterKeyShape faceOutline() const;
    // Face size inside the W × H frame, at the top, centred horizontally.
    double faceWidth() const { return width() - 2 * sideInset(); }
    double faceHeight() const { return height() - bottomInset(); }
    // Centre of the legend within the W × H frame (before the press).
    QPointF legendCenter() const;

    Color restingColor() const;
    Color litColor() const;
    Color keyColor() const;
    Color textColor() const;
    std::optional<Color> glowColor() const;
    double glowRadius() const { return 12 * scale * highlightStrength; }
    double glowOpacity() const { return 0.8 * highlightStrength; }
    double effectiveOpacity() const;
    double scaleEffect() const;

    std::optional<KeyLegend> customLegend() const;
    Color customLegendAutoColor() const;
    double customLegendBaseSize() const { return 17 * scale; }
    TextStyle labelStyle() const;
    double labelsOnlyOpacity() const;
};

} // namespace fingora
