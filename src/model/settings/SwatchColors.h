#pragma once
// The colour choices of the settings window: the eleven swatches of a colour row, the 21
// presets of the colour popover, the popover's hex field and its channel sliders. Colours
// travel as hex text ("#RRGGBB", "#RRGGBBAA" below full opacity).

#include "model/renderer/Color.h"

#include <QList>
#include <QString>

#include <optional>

namespace fingora::SwatchColors {

// The colour row's swatches, in their order on screen.
const QList<Color> &rowPresets();
// The popover's preset grid, in reading order (rows of 8, 8 and 5).
const QList<Color> &popoverPresets();

// Whether `preset` counts as the chosen colour: equal hex texts, opacity included.
bool matches(const Color &preset, const Color &current);

// What applying the hex field gives: the colour to report (none when the text is no colour)
// and the text the field shows afterwards.
struct HexApplied {
    std::optional<Color> picked;
    QString text;
};
// Trims white space, puts a "#" in front when missing and reads the colour; on failure the
// field shows the current colour's hex again and nothing is reported.
HexApplied applyHex(const QString &text, const Color &current);

// A channel (0 red, 1 green, 2 blue) of `current` on the 0...255 scale.
double channel(const Color &current, int index);
// `current` with one channel replaced by v / 255 (v clamped to 0...255); the other channels
// and the opacity are kept.
Color withChannel(const Color &current, int index, double value);

} // namespace fingora::SwatchColors
