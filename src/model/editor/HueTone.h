#pragma once
// The maths of the editor's hue and tone bars: where a colour puts each thumb and which colour a
// position along each bar gives. The tone bar runs black (0), pure hue (0.5), white (1).

#include "model/renderer/Color.h"

namespace fingora::HueTone {

// The pointer's place along a track of `width` as 0...1; the thumb centre follows the pointer,
// so the first and last 8 px (half a thumb) give the ends.
double trackFraction(double x, double width);
// A thumb position clamped to 0...1; not a number gives 0.
double clampedPosition(double position);

double huePosition(const Color::Hsb &hsb);
// Hue t; a nearly gray colour becomes a clear one as soon as the hue is dragged.
Color hueChange(const Color::Hsb &hsb, double t);

double tonePosition(const Color::Hsb &hsb);
Color toneChange(const Color::Hsb &hsb, double t);

// One drag of the tone bar. Its end points are black and white, which carry no hue or
// saturation: deriving each step from the colour the previous step produced would lose them
// there for good, so the drag keeps those of the colour it started from.
class ToneDrag {
public:
    explicit ToneDrag(const Color &start);
    Color change(double t) const;

private:
    Color::Hsb m_start;
};

} // namespace fingora::HueTone
