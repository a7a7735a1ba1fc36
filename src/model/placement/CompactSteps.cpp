#include "model/placement/CompactSteps.h"

#include <algorithm>

namespace fingora::CompactSteps {

std::vector<double> scales(double compactMinScale)
{
    const double floor = compactMinScale >= 0.5 ? std::min(compactMinScale, 1.0) - 0.001 : 0.499;
    std::vector<double> out {1.0};
    // Counted in hundredths: repeated subtraction of 0.05 drifts below the minimum scale.
    for (int hundredths = 95; hundredths > 0; hundredths -= 5) {
        const double v = hundredths / 100.0;
        if (floor > v)
            break;
        out.push_back(v);
    }
    return out;
}

std::vector<CompactStep> steps(double fullHeight, const CompactSettings *settings)
{
    if (!settings || !settings->compactUnderPressure)
        return {CompactStep {0, 1.0, fullHeight}};
    const double s = settings->overlayScale;
    const double f = settings->showFunctionRow ? 34 * s : 0;
    const double removals[3] = {0, f, 48 * s + f};
    const std::vector<double> scaleList = scales(settings->compactMinScale);
    std::vector<CompactStep> out;
    for (int level = 0; level <= 2; ++level) {
        if (level == 1 && f == 0)
            continue;
        for (double scale : scaleList)
            out.push_back({level, scale, (fullHeight - removals[level]) * scale});
    }
    std::stable_sort(out.begin(), out.end(),
        [](const CompactStep &a, const CompactStep &b) { return a.height > b.height; });
    return out;
}

} // namespace fingora::CompactSteps
