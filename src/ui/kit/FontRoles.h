#pragma once
// The fonts the views ask for by role, from Debian font packages (scripts/packages.txt): Inter for
// the system face, Quicksand for the rounded design, DejaVu Sans Condensed for condensed
// numerals, DejaVu Sans Mono for the monospaced design, Roboto Condensed for the display figures
// of the practice screens and the speed counter, Roboto for the counter's labels, Droid Sans
// Fallback and WenQuanYi Micro Hei for CJK, Lohit Devanagari for Hindi and Noto Color Emoji for
// emoji. Each role lists fallbacks, so a missing family or glyph falls through to the next.

#include "model/renderer/TextStyle.h"

#include <QFont>
#include <QStringList>

namespace fingora::FontRoles {

// display: condensed figures; displayText: the plain-width face of the labels beside them.
enum class Role { system, rounded, condensedNumerals, monospaced, display, displayText, cjk, emoji };

// Family names tried in order for the role.
QStringList families(Role role);
// A font of the role at a pixel size (our points are logical pixels) and weight.
QFont font(Role role, double pixelSize, FontWeight weight = FontWeight::regular);
// The font a legend asks for.
QFont font(const TextStyle &style);
QFont::Weight qtWeight(FontWeight weight);

} // namespace fingora::FontRoles
