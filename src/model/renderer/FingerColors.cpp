#include "model/renderer/FingerColors.h"

namespace fingora::FingerColors {

namespace {

// Fingers mirror left to right except the index fingers, so a palette is given by the left hand's
// five colours and the right index finger.
Palette mirrored(
    Color pinky, Color ring, Color middle, Color leftIndex, Color thumb, Color rightIndex)
{
    return Palette({pinky, ring, middle, leftIndex, thumb, thumb, rightIndex, middle, ring, pinky});
}

} // namespace

const Palette &palette()
{
    static const Palette p = mirrored({0.9, 0.3, 0.3}, {0.9, 0.6, 0.2}, {0.9, 0.85, 0.2},
        {0.4, 0.8, 0.4}, {0.5, 0.5, 0.5}, {0.3, 0.7, 0.9});
    return p;
}

const Palette &cutePinkPalette()
{
    static const Palette p = mirrored({1.0, 0.45, 0.71}, {1.0, 0.69, 0.69}, {1.0, 0.85, 0.9},
        {0.9, 0.62, 0.95}, {1.0, 0.87, 0.94}, {1.0, 0.55, 0.85});
    return p;
}

const Palette &cutePinkActivePalette()
{
    static const Palette p = mirrored({1.0, 0.12, 0.54}, {1.0, 0.4, 0.47}, {1.0, 0.47, 0.68},
        {0.78, 0.27, 0.92}, {1.0, 0.42, 0.7}, {1.0, 0.18, 0.72});
    return p;
}

const Palette &cutePinkDarkPalette()
{
    static const Palette p = mirrored({0.62, 0.14, 0.35}, {0.55, 0.28, 0.3}, {0.4, 0.22, 0.29},
        {0.44, 0.22, 0.54}, {0.36, 0.24, 0.31}, {0.56, 0.15, 0.42});
    return p;
}

const Color &rgbFlash()
{
    static constexpr Color c(1.0, 1.0, 1.0);
    return c;
}

const Color &cutePinkPanel()
{
    static constexpr Color c(1.0, 0.69, 0.85);
    return c;
}

const Color &cutePinkPanelBottom()
{
    static constexpr Color c(1.0, 0.55, 0.78);
    return c;
}

const Color &cutePinkNeutralKey()
{
    static constexpr Color c(1.0, 0.91, 0.96);
    return c;
}

const Color &cutePinkDarkNeutralKey()
{
    static constexpr Color c(0.27, 0.15, 0.21);
    return c;
}

const Color &cutePinkDarkPanel()
{
    static constexpr Color c(0.24, 0.1, 0.17);
    return c;
}

const Color &cutePinkDarkPanelBottom()
{
    static constexpr Color c(0.16, 0.06, 0.11);
    return c;
}

const Color &cutePinkDarkFrame()
{
    static constexpr Color c(0.48, 0.22, 0.35);
    return c;
}

const Color &cutePinkDarkText()
{
    static constexpr Color c(1.0, 0.8, 0.9);
    return c;
}

const Color &cutePinkHighlight()
{
    static constexpr Color c(1.0, 0.25, 0.61);
    return c;
}

const Color &cutePinkText()
{
    static constexpr Color c(0.55, 0.15, 0.35);
    return c;
}

const Color &cutePinkHandFill()
{
    static constexpr Color c(1.0, 0.75, 0.87);
    return c;
}

const Color &cutePinkHandStroke()
{
    static constexpr Color c(0.8, 0.24, 0.52);
    return c;
}

Color monotoneGray(Finger finger, bool light)
{
    switch (finger) {
    case Finger::leftPinky:
    case Finger::leftMiddle:
    case Finger::rightMiddle:
    case Finger::rightPinky:
        return Color::gray(light ? 0.88 : 0.52);
    case Finger::leftRing:
    case Finger::rightRing:
        return Color::gray(light ? 0.64 : 0.34);
    case Finger::leftIndex:
        return Color::gray(light ? 0.4 : 0.13);
    case Finger::leftThumb:
    case Finger::rightThumb:
        return Color::gray(light ? 0.78 : 0.42);
    case Finger::rightIndex:
        return Color::gray(light ? 0.56 : 0.24);
    }
    return Color::gray(light ? 0.88 : 0.52);
}

Color cutePink(std::optional<Finger> finger, bool dark)
{
    if (dark)
        return finger ? cutePinkDarkPalette()[*finger] : cutePinkDarkNeutralKey();
    return finger ? cutePinkPalette()[*finger] : cutePinkNeutralKey();
}

Color handColor(KeyboardColorMode mode, Finger finger, const Color &custom)
{
    switch (mode) {
    case KeyboardColorMode::colored:
    case KeyboardColorMode::minimal:
        break;
    case KeyboardColorMode::monotone:
        return monotoneGray(finger, false);
    case KeyboardColorMode::custom:
        return custom;
    case KeyboardColorMode::rgb:
        return Color::fromHSB(Fingers::rawValue(finger) / 10.0, 0.85, 0.95);
    case KeyboardColorMode::cutePink:
        return cutePinkPalette()[finger];
    }
    return palette()[finger];
}

Color activeHandColor(KeyboardColorMode mode, Finger finger, const Color &custom)
{
    switch (mode) {
    case KeyboardColorMode::cutePink:
        return cutePinkActivePalette()[finger];
    case KeyboardColorMode::rgb:
        return Color::fromHSB(Fingers::rawValue(finger) / 10.0, 0.85, 0.95);
    case KeyboardColorMode::custom:
        return custom;
    case KeyboardColorMode::colored:
    case KeyboardColorMode::minimal:
    case KeyboardColorMode::monotone:
        break;
    }
    return palette()[finger];
}

} // namespace fingora::FingerColors
