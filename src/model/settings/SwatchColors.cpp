#include "model/settings/SwatchColors.h"

#include "model/renderer/SystemColors.h"

#include <algorithm>

namespace fingora::SwatchColors {

const QList<Color> &rowPresets()
{
    static const QList<Color> presets {Color(1, 1, 1), Color::gray(0.55), Color(0, 0, 0),
        Color(0.35, 0.51, 1.0), SystemColors::cyan, SystemColors::green, SystemColors::yellow,
        SystemColors::orange, SystemColors::red, SystemColors::pink, SystemColors::purple};
    return presets;
}

const QList<Color> &popoverPresets()
{
    static const QList<Color> presets {Color(1, 1, 1), Color::gray(0.75), Color::gray(0.5),
        Color::gray(0.25), Color(0, 0, 0), Color(0.9, 0.3, 0.3), Color(0.9, 0.6, 0.2),
        Color(0.9, 0.85, 0.2), Color(0.4, 0.8, 0.4), Color(0.3, 0.7, 0.9), Color(0.3, 0.5, 0.9),
        Color(0.6, 0.4, 0.9), Color(0.9, 0.4, 0.7), SystemColors::cyan, SystemColors::mint,
        SystemColors::teal, SystemColors::indigo, SystemColors::brown, Color(0.95, 0.6, 0.6),
        Color(0.6, 0.95, 0.6), Color(0.6, 0.6, 0.95)};
    return presets;
}

bool matches(const Color &preset, const Color &current)
{
    return preset.toHex() == current.toHex();
}

HexApplied applyHex(const QString &text, const Color &current)
{
    QString candidate = text.trimmed();
    if (!candidate.startsWith(QLatin1Char('#')))
        candidate.prepend(QLatin1Char('#'));
    if (const auto color = Color::fromHex(candidate))
        return {color, color->toHex()};
    return {std::nullopt, current.toHex()};
}

double channel(const Color &current, int index)
{
    const double component = index == 0 ? current.red()
        : index == 1                     ? current.green()
                                         : current.blue();
    return component * 255;
}

Color withChannel(const Color &current, int index, double value)
{
    const double c = std::clamp(value, 0.0, 255.0) / 255.0;
    return Color(index == 0 ? c : current.red(), index == 1 ? c : current.green(),
        index == 2 ? c : current.blue(), current.alpha());
}

} // namespace fingora::SwatchColors
