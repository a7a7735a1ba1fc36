#pragma once
// The nine places of an application's window a fixed per-application placement can hold the
// overlay at.
// Stored as the case name.

#include <QString>

#include <array>
#include <optional>

namespace fingora {

enum class PlacementAnchor {
    topLeft,
    topCenter,
    topRight,
    centerLeft,
    center,
    centerRight,
    bottomLeft,
    bottomCenter,
    bottomRight,
};

namespace PlacementAnchors {
inline constexpr std::array<PlacementAnchor, 9> allCases
    = {PlacementAnchor::topLeft, PlacementAnchor::topCenter, PlacementAnchor::topRight,
        PlacementAnchor::centerLeft, PlacementAnchor::center, PlacementAnchor::centerRight,
        PlacementAnchor::bottomLeft, PlacementAnchor::bottomCenter, PlacementAnchor::bottomRight};

// "topLeft" ... "bottomRight".
QString rawValue(PlacementAnchor a);
// Exact match of a case name; anything else is none.
std::optional<PlacementAnchor> fromRaw(const QString &raw);
// The anchor's name in the interface language ("anchor.topLeft" ...).
QString displayName(PlacementAnchor a);
} // namespace PlacementAnchors

} // namespace fingora
