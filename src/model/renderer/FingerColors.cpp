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

// One shared instance per colour, built on first use.
template<double R, double G, double B> const Color &single()
{
    static const Color c(R, G, B);
    return c;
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
    return single<1.0, 1.0, 1.0>();
}

const Color &cutePinkPanel()
{
    return single<1.0, 0.69, 0.85>();
}

const Color &cutePinkPanelBottom()
{
    return single<1.0, 0.55, 0.78>();
}

const Color &cutePinkNeutralKey()
{
    return single<1.0, 0.91, 0.96>();
}

const Color &cutePinkDarkNeutralKey()
{
    return single<0.27, 0.15, 0.21>();
}

const Color &cutePinkDarkPanel()
{
    return single<0.24, 0.1, 0.17>();
}

const Color &cutePinkDarkPanelBottom()
{
    return single<0.16, 0.06, 0.11>();
}

const Color &cutePinkDarkFrame()
{
    return single<0.48, 0.22, 0.35>();
}

const Color &cutePinkDarkText()
{
    return single<1.0, 0.8, 0.9>();
}

const Color &cutePinkHighlight()
{
    return single<1.0, 0.25, 0.61>();
}

const Color &cutePinkText()
{
    return single<0.55, 0.15, 0.35>();
}

const Color &cutePinkHandFill()
{
    return single<1.0, 0.75, 0.87>();
}

const Color &cutePinkHandStroke()
{
    return single<0.8, 0.24, 0.52>();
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
