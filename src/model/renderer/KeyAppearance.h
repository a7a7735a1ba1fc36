#pragma once
// The one place that turns the appearance settings into the colours and the face of a single
// key: resting colour, finger highlight, legend tint and colour, side wall, and the layers of the
// face in the glass, metal (raised looks) or flat rendering. Every key view builds one afresh.

#include "model/keymodel/Finger.h"
#include "model/renderer/Color.h"
#include "model/renderer/CustomColorScheme.h"
#include "model/renderer/GlassConfig.h"
#include "model/renderer/KeyDef.h"
#include "model/renderer/KeyHighlightMode.h"
#include "model/renderer/KeyLabelColorMode.h"
#include "model/renderer/KeyboardColorMode.h"
#include "model/renderer/KeyboardLook.h"
#include "model/renderer/KeyboardTheme.h"
#include "model/renderer/LinearGradient.h"
#include "model/renderer/ShapeLayer.h"
#include "model/shortcuts/AppKeyboardSkin.h"

#include <QList>

#include <optional>

namespace fingora {

struct KeyAppearance {
    // Who asks: the function-key view, or every other key view (modifiers included).
    enum class Role { regular, functionRow };

    KeyboardColorMode colorMode = KeyboardColorModes::initial;
    KeyboardTheme keyboardTheme = KeyboardThemes::initial;
    KeyboardLook keyboardLook = KeyboardLooks::initial;
    std::optional<AppKeyboardSkin> appSkin;
    std::optional<CustomColorScheme> customScheme;
    KeyHighlightMode keyHighlightMode = KeyHighlightModes::initial;
    Color keyHighlightColor;
    Color keyLabelColor;
    KeyLabelColorMode keyLabelColorMode = KeyLabelColorModes::initial;
    GlassConfig glass;
    // What the keys are drawn over; none: the keyboard's own panel in the theme.
    std::optional<Color> backdrop;

    // Below this contrast with the key's face a legend gives way to a readable one.
    static constexpr double minimumLegendContrast = 3.0;

    bool isLightTheme() const { return keyboardTheme == KeyboardTheme::light; }
    bool isRaised() const { return KeyboardLooks::isRaised3D(keyboardLook); }

    Color normalBackground(const KeyDef &key, std::optional<Finger> finger, Role role) const;
    Color fingerHighlight(const KeyDef &key, std::optional<Finger> finger) const;
    std::optional<Color> tintBase(const KeyDef &key, std::optional<Finger> finger) const;
    // The legend over a key of `pressedFill`: the look's own choice, unless it would not stand
    // out from the face as drawn over the backdrop.
    Color labelColor(bool highlighted, const Color &pressedFill,
                     const std::optional<Color> &tintBase) const;
    // The key's face as it is seen: the fill (and the glass look's layers) over the backdrop.
    Color faceOver(const Color &fill) const;

    LinearGradient sideWallStyle(const Color &fill) const;
    double wallDepth(double scale) const;
    double metalGloss() const;

    // The face's layers over the key's shape, back to front.
    QList<ShapeLayer> keyFace(const Color &fill, double bloomWidth, bool isHighlighted,
                              double scale) const;

    bool operator==(const KeyAppearance &) const = default;

private:
    Color baseLabelColor(bool highlighted, const Color &pressedFill,
                         const std::optional<Color> &tintBase) const;
};

} // namespace fingora
