#pragma once
// The font a legend asks for: size in points, weight and design. The interface maps the design
// to its font roles.

namespace fingora {

enum class FontWeight { regular, medium, semibold, bold };

enum class FontDesign { standard, rounded };

struct TextStyle {
    double size = 12;
    FontWeight weight = FontWeight::regular;
    FontDesign design = FontDesign::standard;

    bool operator==(const TextStyle &) const = default;
};

} // namespace fingora
