#pragma once
// The compactions the keyboard may take to fit a gap, with the keyboard height each gives:
// level 0 keeps every row, level 1 drops the function row, level 2 also the number row; each
// level at every permitted scale. Listed tallest first.

#include <vector>

namespace fingora {

struct CompactStep {
    int level = 0;
    double scale = 1.0;
    double height = 0;
    bool operator==(const CompactStep &) const = default;
};

struct CompactSettings {
    bool compactUnderPressure = false;
    double overlayScale = 1.0;
    bool showFunctionRow = false;
    double compactMinScale = 0.7;
};

namespace CompactSteps {
// 1.0, then 0.95, 0.90, ... down to the minimum scale (read as at least 0.5 and at most 1).
// Each scale is an exact multiple of 0.05, so the minimum itself is in the list as it is.
std::vector<double> scales(double compactMinScale);
// The permitted steps for a full keyboard height; the one step (0, 1.0, fullHeight) when
// compacting is off or there are no settings. Never empty.
std::vector<CompactStep> steps(double fullHeight, const CompactSettings *settings);
} // namespace CompactSteps

} // namespace fingora
