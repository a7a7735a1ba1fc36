#pragma once
// The ten fingers (stored as 0 to 9, left pinky to right pinky) and the two hands.

#include <QString>

#include <array>
#include <optional>

namespace fingora {

enum class Finger : int {
    leftPinky = 0,
    leftRing,
    leftMiddle,
    leftIndex,
    leftThumb,
    rightThumb,
    rightIndex,
    rightMiddle,
    rightRing,
    rightPinky,
};

enum class Hand { left, right };

namespace Fingers {
inline constexpr std::array<Finger, 10> allCases = {
    Finger::leftPinky, Finger::leftRing,   Finger::leftMiddle,  Finger::leftIndex, Finger::leftThumb,
    Finger::rightThumb, Finger::rightIndex, Finger::rightMiddle, Finger::rightRing, Finger::rightPinky,
};

constexpr int rawValue(Finger f) { return static_cast<int>(f); }
constexpr std::optional<Finger> fromRaw(long long raw)
{
    if (raw < 0 || raw > 9)
        return std::nullopt;
    return static_cast<Finger>(raw);
}
constexpr bool isThumb(Finger f) { return f == Finger::leftThumb || f == Finger::rightThumb; }
constexpr Hand hand(Finger f) { return rawValue(f) <= 4 ? Hand::left : Hand::right; }

// The case name ("leftPinky"), which also builds the text keys.
QString caseName(Finger f);
// Localised full and short names ("finger.<case>", "finger.short.<case>").
QString displayName(Finger f);
QString shortName(Finger f);
} // namespace Fingers

namespace Hands {
inline constexpr std::array<Hand, 2> allCases = {Hand::left, Hand::right};
QString rawValue(Hand h);
// Raw strings are lower case: "Left" is no hand.
std::optional<Hand> fromRaw(const QString &raw);
} // namespace Hands

} // namespace fingora
