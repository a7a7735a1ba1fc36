#pragma once
// The fixed colours per finger: the standard finger palette, the white flash of the RGB colour
// mode, the cute-pink family and the gray ramp of the monotone colour mode. Each is built once,
// on first use, and shared; key faces look them up on every redraw.

#include "model/keymodel/Finger.h"
#include "model/renderer/KeyboardColorMode.h"
#include "model/renderer/Color.h"

#include <array>
#include <optional>

namespace fingora {

namespace FingerColors {

// A colour for each of the ten fingers, looked up by finger.
class Palette {
public:
    explicit constexpr Palette(const std::array<Color, 10> &colors)
        : colors_(colors)
    { }
    const Color &operator[](Finger f) const { return colors_.at(Fingers::rawValue(f)); }
    const std::array<Color, 10> &colors() const { return colors_; }

private:
    std::array<Color, 10> colors_;
};

const Palette &palette();
const Palette &cutePinkPalette();
const Palette &cutePinkActivePalette();
const Palette &cutePinkDarkPalette();

const Color &rgbFlash();
const Color &cutePinkPanel();
const Color &cutePinkPanelBottom();
const Color &cutePinkNeutralKey();
const Color &cutePinkDarkNeutralKey();
const Color &cutePinkDarkPanel();
const Color &cutePinkDarkPanelBottom();
const Color &cutePinkDarkFrame();
const Color &cutePinkDarkText();
const Color &cutePinkHighlight();
const Color &cutePinkText();
const Color &cutePinkHandFill();
const Color &cutePinkHandStroke();

// Gray per finger for the monotone colour mode; neighbouring fingers alternate lighter and
// darker, and the two index fingers differ.
Color monotoneGray(Finger finger, bool light);
// The cute-pink key colour of a finger under the dark or light theme; a key without a finger
// takes the neutral key colour.
Color cutePink(std::optional<Finger> finger, bool dark);

// The drawn hands' colour of a finger, and the colour of a pressing finger, in a colour mode;
// `custom` is the user's own colour for that finger.
Color handColor(KeyboardColorMode mode, Finger finger, const Color &custom);
Color activeHandColor(KeyboardColorMode mode, Finger finger, const Color &custom);

} // namespace FingerColors

} // namespace fingora
