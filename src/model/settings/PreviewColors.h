#pragma once
// The colours that the setting previews and the overlay's quick pickers derive from a colour
// mode and the keyboard theme. The colour-mode preview shows the keys a mode gives the four
// left home fingers; the appearance picker's swatches show the same fingers but opaque and a
// touch brighter, so the two tables differ on purpose. The pickers' neutral surfaces follow the
// keyboard's theme, not the desktop's.

#include "model/keymodel/Finger.h"
#include "model/renderer/Color.h"
#include "model/renderer/CustomColorScheme.h"
#include "model/renderer/KeyboardColorMode.h"
#include "model/renderer/KeyboardTheme.h"

#include <QHash>
#include <QString>

#include <array>
#include <optional>

namespace fingora::PreviewColors {

// The four left home fingers, pinky to index: the fingers every small key row stands for.
inline constexpr std::array<Finger, 4> homeFingers
    = {Finger::leftPinky, Finger::leftRing, Finger::leftMiddle, Finger::leftIndex};

// The key colour the colour-mode preview gives finger `f` in `mode`; the custom mode reads
// only the design's finger colours and falls back to the coloured rule.
Color modeKeyColor(
    KeyboardColorMode mode, const std::optional<CustomColorScheme> &scheme, Finger finger);
// The legend colour on a key of colour `key` in the colour-mode preview.
Color modeTextColor(KeyboardColorMode mode, const Color &key);

// The appearance picker's four swatches of a colour mode, pinky to index.
std::array<Color, 4> pickerSwatches(
    KeyboardColorMode mode, const QHash<QString, QString> &customFingerColors);

// The panel colour of the quick pickers and the snooze card.
Color pickerSurface(KeyboardTheme theme);
// The appearance picker's main text and tile fill.
Color appearancePrimaryText(KeyboardTheme theme);
Color appearanceTileBg(KeyboardTheme theme);
// The appearance picker's neutral tints: black at `onLight` in the light theme, white at
// `onDark` in the dark one (tile fill 0.045/0.06, outlines 0.08/0.1, secondary text 0.5/0.6).
Color neutralTint(KeyboardTheme theme, double onLight, double onDark);

} // namespace fingora::PreviewColors
