#pragma once
// One hand of the small diagram above the keyboard in the fingers-and-colours mode: four finger
// dots, the thumb dot moved towards the middle, and the hand's letter.

#include "model/keymodel/Finger.h"
#include "model/renderer/Color.h"

#include <QString>

#include <array>
#include <optional>

namespace fingora {

struct CompactHandView {
    Hand hand = Hand::left;
    std::optional<Finger> highlightedFinger;
    bool showFeedback = false;
    bool useColors = true;

    struct Dot {
        Finger finger;
        bool lit;
        double diameter;
        Color fill;
        // Transparent when the dot is not lit; the thumb dot has none.
        std::optional<Color> outline;
        double scaleEffect;
        bool operator==(const Dot &) const = default;
    };

    static constexpr double rowSpacing = 4;
    static constexpr double dotSpacing = 3;
    static constexpr double outlineWidth = 2;

    Color fingerColor(Finger finger, bool isHighlighted) const;
    // In screen order: left hand pinky to index, right hand index to pinky.
    std::array<Dot, 4> fingerDots() const;
    Dot thumbDot() const;
    double thumbOffsetX() const { return hand == Hand::left ? 12 : -12; }
    // "V" or "H", a key of the platform's own text lookup.
    QString letter() const;

    static double diameter(Finger finger);

    bool operator==(const CompactHandView &) const = default;
};

} // namespace fingora
