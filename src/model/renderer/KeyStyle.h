#pragma once
// What kind of key a key record describes: it picks the key view's drawing.

#include <array>

namespace fingora {

enum class KeyStyle {
    // Letters, digits, punctuation, and Shift, Caps Lock, Tab, Return and Backspace.
    normal,
    // The function-row keys.
    function,
    // fn, Control, Option, Command and the two Japanese input keys.
    modifier,
    // A half-height single arrow.
    arrow,
    // The stacked up/down pair.
    arrowDouble,
    // The three-unit inverted-T block.
    arrowCluster,
    // An empty place-holder drawn clear (the ISO Enter sits over it).
    spacer,
};

namespace KeyStyles {
inline constexpr std::array<KeyStyle, 7> allCases
    = {KeyStyle::normal,      KeyStyle::function,     KeyStyle::modifier, KeyStyle::arrow,
       KeyStyle::arrowDouble, KeyStyle::arrowCluster, KeyStyle::spacer};
} // namespace KeyStyles

} // namespace fingora
