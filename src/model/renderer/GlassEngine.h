#pragma once
// Which mechanism supplies the blur behind the glass chassis. Persisted as its integer raw value
// under "glassEngine"; the codes are not positions (1, 2, 3 and 6 or more name nothing).

#include <array>
#include <optional>

namespace fingora {

enum class GlassEngine : int {
    // The desktop's own blur behind the window, where the compositor offers one.
    native = 0,
    // No blur: the slab is clear.
    clearPane = 5,
    // A vibrancy backdrop drawn by ourselves.
    vibrancy = 4,
};

namespace GlassEngines {
inline constexpr std::array<GlassEngine, 3> allCases
    = {GlassEngine::native, GlassEngine::clearPane, GlassEngine::vibrancy};

constexpr int rawValue(GlassEngine e)
{
    return static_cast<int>(e);
}
constexpr std::optional<GlassEngine> fromRaw(long long raw)
{
    switch (raw) {
    case 0:
        return GlassEngine::native;
    case 4:
        return GlassEngine::vibrancy;
    case 5:
        return GlassEngine::clearPane;
    default:
        return std::nullopt;
    }
}
// A stored value: 0 native, 4 vibrancy, any other integer clearPane.
constexpr GlassEngine restored(long long raw)
{
    if (raw == 0)
        return GlassEngine::native;
    if (raw == 4)
        return GlassEngine::vibrancy;
    return GlassEngine::clearPane;
}
} // namespace GlassEngines

} // namespace fingora
