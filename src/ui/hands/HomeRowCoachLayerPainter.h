#pragma once
// Draws one moment of a home-row coach cue over the keyboard: the lit home keys, the knobs and
// rings on F and J, and the help bubble.

#include "model/hands/HomeRowCoachLayer.h"

class QPainter;

namespace fingora::HomeRowCoachLayerPainter {

void paint(QPainter &painter, const HomeRowCoachLayer &layer, const CoachFrame &frame);
// The help bubble's rectangle at rest (helpOpacity 1); empty without a help text.
QRectF bubbleRect(const HomeRowCoachLayer &layer, const CoachFrame &frame);

} // namespace fingora::HomeRowCoachLayerPainter
