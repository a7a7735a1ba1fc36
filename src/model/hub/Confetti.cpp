#include "model/hub/Confetti.h"

#include "model/practice/SeededRNG.h"

#include <numbers>

namespace fingora::Confetti {

const QList<Color> &defaultColors()
{
    static const QList<Color> colors = {Color(0.30, 0.70, 0.96), Color(0.25, 0.78, 0.45),
        Color(0.96, 0.74, 0.30), Color(0.96, 0.45, 0.71), Color(0.65, 0.55, 0.98)};
    return colors;
}

QList<ConfettiPiece> pieces(int count)
{
    QList<ConfettiPiece> out;
    for (int i = 0; i < count; ++i) {
        SeededRNG rng(static_cast<std::uint64_t>(i) * 7919u + 13u);
        ConfettiPiece p;
        p.id = i;
        p.angle = rng.nextDouble(0, 2 * std::numbers::pi);
        p.speed = rng.nextDouble(60, 170);
        p.size = rng.nextDouble(4, 8);
        p.round = (rng.next() >> 17) & 1;
        p.spin = rng.nextDouble(-270, 270);
        p.life = rng.nextDouble(0.9, 1.4);
        out.append(p);
    }
    return out;
}

Color colorOf(const ConfettiPiece &piece, const QList<Color> &colors)
{
    if (colors.isEmpty())
        return Color();
    return colors[piece.id % colors.size()];
}

} // namespace fingora::Confetti
