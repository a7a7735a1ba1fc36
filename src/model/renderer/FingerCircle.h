#pragma once
// One finger of the fingers-only hands: a circle in the finger's colour while it is lit, gray
// otherwise, with the finger's short name on it.

#include "model/keymodel/Finger.h"
#include "model/renderer/Color.h"

#include <QString>

namespace fingora {

struct FingerCircle {
    Finger finger = Finger::leftPinky;
    bool isHighlighted = false;
    bool showFeedback = false;
    bool useColors = true;

    // The palette colour with finger colours on, white at 0.8 without.
    Color fingerColor() const;
    Color fillColor() const;
    Color strokeColor() const;
    static constexpr double strokeWidth = 2;
    Color textColor() const;
    QString text() const;
    static constexpr double fontSize = 10;
    // Diameter in points, by the finger's kind.
    double diameter() const;
    // The lit circle grows while the feedback shows.
    double scaleEffect() const { return isHighlighted && showFeedback ? 1.3 : 1.0; }

    bool operator==(const FingerCircle &) const = default;
};

} // namespace fingora
