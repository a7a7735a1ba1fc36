#pragma once
// One hand of the fingers-only mode: its name, four finger circles in screen order and the thumb
// circle moved towards the middle of the screen.

#include "model/keymodel/Finger.h"
#include "model/renderer/FingerCircle.h"

#include <QString>

#include <array>
#include <optional>

namespace fingora {

struct HandView {
    Hand hand = Hand::left;
    std::optional<Finger> highlightedFinger;
    bool showFeedback = false;
    bool useColors = true;

    static constexpr double rowSpacing = 8;
    static constexpr double circleSpacing = 4;

    // Shown verbatim, not translated.
    QString label() const;
    // Left hand pinky to index, right hand index to pinky: the order they sit on screen.
    std::array<FingerCircle, 4> fingerCircles() const;
    FingerCircle thumbCircle() const;
    // Sideways shift of the thumb circle, towards the other hand.
    double thumbOffsetX() const { return hand == Hand::left ? 20 : -20; }

    bool operator==(const HandView &) const = default;

private:
    FingerCircle circle(Finger f) const;
};

} // namespace fingora
