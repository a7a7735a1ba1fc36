#pragma once
// The raised orange keycap look of the main buttons: its fixed colours, its gradients, and how
// the face lifts under the pointer and sinks onto its wall while pressed.

#include "model/renderer/Color.h"
#include "model/renderer/LinearGradient.h"

#include <QPointF>

#include <array>

namespace fingora {

// What the button passes to its label: the pointer is over it, it is held down.
struct BuyKeyInteraction {
    bool hovered = false;
    bool pressed = false;
    bool operator==(const BuyKeyInteraction &) const = default;
};

namespace BuyKeyPalette {

inline constexpr std::array<Color, 3> rest = {Color(0.949, 0.478, 0.322), Color(0.898, 0.259, 0.122),
                                              Color(0.812, 0.212, 0.082)};
inline constexpr std::array<Color, 3> hover = {Color(1.0, 0.604, 0.447), Color(0.941, 0.353, 0.196),
                                               Color(0.863, 0.259, 0.125)};
inline constexpr std::array<Color, 3> pressed = {Color(0.851, 0.325, 0.169),
                                                 Color(0.749, 0.216, 0.086),
                                                 Color(0.647, 0.173, 0.063)};
inline constexpr Color wall{0.608, 0.165, 0.063};

// Pressed wins over hovered.
LinearGradient face(bool hovered, bool pressed);
LinearGradient rim(bool hovered, bool pressed);

// The drawing rules of the keycap at scale s for an interaction.
struct Geometry {
    // The face's vertical move: down 3 s pressed, up 2 s lifted (hovered, not pressed).
    double faceDy = 0;
    // The wall's offset from the face's resting place.
    QPointF wallOffset;
    Color shadowColor;
    double shadowRadius = 0;
    QPointF shadowOffset;
    // The pressed face's inner shadow (clear when not pressed).
    Color innerShadowColor;
    double innerShadowRadius = 0;
    double innerShadowDy = 0;
    double rimWidth = 0;
    double spacing = 0;
    bool operator==(const Geometry &) const = default;
};
Geometry geometry(const BuyKeyInteraction &interaction, double s);

// Everything the keycap's drawing takes from an interaction: what moves while the keycap
// animates from one interaction to the next.
struct Look {
    Geometry geometry;
    LinearGradient face;
    LinearGradient rim;
    bool operator==(const Look &) const = default;
};
Look look(const BuyKeyInteraction &interaction, double s);
// `from` moved toward `to` by `t` (0 gives `from`, 1 gives `to`): every distance, radius,
// colour and gradient stop.
Look mix(const Look &from, const Look &to, double t);

// Every change of the interaction animates with this ease-out duration.
inline constexpr double animationDuration = 0.12;

} // namespace BuyKeyPalette

} // namespace fingora
