#pragma once
// The pieces of a confetti burst. Each piece is drawn from its own seeded generator, so a burst
// of a given size always looks the same; only the pieces' flight is animated.

#include "model/renderer/Color.h"

#include <QList>

namespace fingora {

struct ConfettiPiece {
    int id = 0;
    double angle = 0; // radians, [0, 2π)
    double speed = 0; // points, [60, 170]
    double size = 0; // points, [4, 8]
    bool round = false;
    double spin = 0; // degrees, [−270, 270]
    double life = 0; // seconds, [0.9, 1.4]
    bool operator==(const ConfettiPiece &) const = default;
};

namespace Confetti {

inline constexpr int defaultCount = 24;
const QList<Color> &defaultColors();
QList<ConfettiPiece> pieces(int count);
// The colour of a piece: the colours used in turn; clear for an empty list.
Color colorOf(const ConfettiPiece &piece, const QList<Color> &colors);

} // namespace Confetti

} // namespace fingora
