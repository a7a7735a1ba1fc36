#pragma once
// A small drawing of one or both hands at rest, fitted to its own bounds, for the settings
// cards: optional per-finger colours or fingertip dots, one highlighted finger of the right hand,
// a zoom onto the fingertips, no thumb, and a fade toward the bottom.

#include "model/hands/HandPose.h"
#include "model/hands/HandTransform.h"
#include "model/keymodel/Finger.h"
#include "model/renderer/ActiveFingerColorMode.h"
#include "model/renderer/Color.h"
#include "model/renderer/PerFingerStyle.h"

#include <QList>
#include <QSizeF>

#include <optional>

namespace fingora {

struct MiniHandView {
    Color fillColor = Color(0.59, 0.63, 0.78);
    Color strokeColor = Color(0.35, 0.51, 1.0);
    double fillOpacity = 0.5;
    double strokeOpacity = 0.95;
    bool perFinger = false;
    PerFingerStyle perFingerStyle = PerFingerStyle::fill;
    bool floatFade = false;
    std::optional<QString> activeFingerName;
    ActiveFingerColorMode activeMode = ActiveFingerColorMode::finger;
    Color activeColor = Color(0.2, 0.78, 0.31);
    QList<Hand> sides = {Hand::left, Hand::right};
    bool anchorFingersTop = false;
    bool hideThumb = false;
    bool nailZoom = false;

    // The rest pose of each drawn side, in drawing order.
    QList<std::pair<Hand, FingerMap>> poses() const;
    // What decides the fit: the fingertips alone when zoomed, the hand without its thumb when
    // the thumb is hidden, else the whole hand.
    static FingerMap boxSource(const FingerMap &pose, bool nailZoom, bool hideThumb);
    // The transform into a canvas of `size`; none when there is nothing to draw.
    std::optional<FitHandTransform> transform(QSizeF size) const;
    // The highlight colour of the named finger of the right hand; none when nothing is lit.
    std::optional<Color> highlight(Hand side, const FingerMap &pose) const;
};

} // namespace fingora
