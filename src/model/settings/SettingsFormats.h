#pragma once
// The value texts of the settings sliders and the stops the sliders store. A stop is computed
// as an exact decimal quotient (for a 0.05 step: 115 / 100, not 23 × 0.05), so a stored 1.15 is
// the double nearest 1.15. A value that is not a number reads as 0 and one too large for a
// whole number as the nearest end of the range.

#include <QString>

namespace fingora::SettingsFormats {

// Whole pixels: the value truncated toward zero, then " px" (27.9 gives "27 px").
QString pixelLabel(double value);
// Whole percent: value × 100 truncated toward zero, as the double arithmetic gives it (0.18
// gives "18%", 0.29 gives "28%" and 0.57 "56%": their products fall a hair below the whole
// number).
QString percentLabel(double value);
// Whole percent with a tiny tolerance, so a stop reads as itself (0.29 gives 29, 0.6999 still 69).
long long wholePercentOf(double value);
// Rounded percent: value × 100 rounded to the nearest whole number, halves away from zero
// (0.5 gives "50%", 0.125 gives "13%").
QString roundedPercentLabel(double value);
// Seconds: the translated "common.secondsShortFmt" filled with the value.
QString secondsLabel(double value);
// The glass frame and key-frost sliders show their 0...0.4 range as 0...100 %: value × 250,
// read the same way as `percentLabel`.
QString quarterRangeLabel(double value);
// The colour cycle's speed: its stop as written ("0.25×", "1×", "1.25×", "3×").
QString speedLabel(double value);
// The stop nearest `raw` on the grid k × step (halves away from zero), then kept within
// lower...upper. A step that is not positive leaves the value only clamped.
double snapped(double raw, double lower, double upper, double step);

} // namespace fingora::SettingsFormats
