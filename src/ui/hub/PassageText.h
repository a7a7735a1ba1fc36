#pragma once
// Lays out the runs of a drill's passage (typed, current, to come, the end tick) as one coloured,
// wrapping text in the monospaced design; the ladder's target card, the adaptive drill's and the
// fixed text's passage box all draw it this way.

#include "model/hub/DrillDisplay.h"
#include "model/renderer/Color.h"

#include <QTextLayout>

namespace fingora {

struct PassageColors {
    Color typed;
    Color highlight;
    Color toCome; // the text colour of the units still to come, before their own opacity
};

namespace PassageText {

// Lays `runs` out in `layout` at `width`, lines `lineSpacing` apart; the height used.
double lay(QTextLayout &layout, const QList<PassageRun> &runs, const PassageColors &colors,
    double fontSize, double width, double lineSpacing);

} // namespace PassageText

} // namespace fingora
