#include "model/settings/SettingsFormats.h"

#include "model/keymodel/L10n.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace fingora::SettingsFormats {

namespace {

// The power of ten that makes `step` a whole number (up to a millionth), so stops can be
// counted in whole units and divided once.
double decimalScale(double step)
{
    double scale = 1;
    for (int digits = 0; digits < 7; ++digits, scale *= 10) {
        const double units = step * scale;
        if (std::abs(units - std::round(units)) < 1e-9 * std::max(1.0, units))
            return scale;
    }
    return 0;
}

// The value truncated toward zero as a 64-bit integer. The sliders never give anything else,
// but a stored value may: not a number reads as 0 and one beyond the range as its nearest end,
// where the plain conversion would be undefined.
long long truncated(double value)
{
    if (std::isnan(value))
        return 0;
    // 2^63, exactly representable: everything below it converts.
    constexpr double limit = 9223372036854775808.0;
    if (value >= limit)
        return std::numeric_limits<long long>::max();
    if (value <= -limit)
        return std::numeric_limits<long long>::min();
    return static_cast<long long>(std::trunc(value));
}

} // namespace

QString pixelLabel(double value)
{
    return QString::number(truncated(value)) + QStringLiteral(" px");
}

namespace {

// The whole-number part of value × factor, taken after a tiny tolerance so a slider's own stop
// (an exact decimal quotient) reads as itself.
long long wholeOf(double value, double factor)
{
    const double percent = value * factor;
    return truncated(percent + (percent >= 0 ? 1e-7 : -1e-7));
}

QString wholePercent(double value, double factor)
{
    return QString::number(wholeOf(value, factor)) + QLatin1Char('%');
}

} // namespace

long long wholePercentOf(double value)
{
    return wholeOf(value, 100);
}

QString percentLabel(double value)
{
    // Plain truncation, no tolerance: 0.29 × 100 falls a hair below 29 and reads 28%.
    return QString::number(truncated(value * 100)) + QLatin1Char('%');
}

QString roundedPercentLabel(double value)
{
    return QString::number(truncated(std::round(value * 100))) + QLatin1Char('%');
}

QString secondsLabel(double value)
{
    return L10n::shared().format(QStringLiteral("common.secondsShortFmt"), {FormatArg(value)});
}

QString quarterRangeLabel(double value)
{
    return wholePercent(value, 250);
}

QString speedLabel(double value)
{
    // Up to two decimals, trailing zeros dropped.
    QString text = QString::number(std::round(value * 100) / 100, 'f', 2);
    while (text.contains(QLatin1Char('.')) && (text.endsWith(QLatin1Char('0')) || text.endsWith(QLatin1Char('.'))))
        text.chop(1);
    return text + QStringLiteral("×");
}

double snapped(double raw, double lower, double upper, double step)
{
    if (!std::isfinite(raw))
        return lower;
    double value = raw;
    if (step > 0) {
        const double scale = decimalScale(step);
        if (scale > 0) {
            // Whole units of 1/scale: the stop is units / scale, one rounding only.
            const double unit = std::round(step * scale);
            const double k = std::round(raw * scale / unit);
            value = (k * unit) / scale;
        } else {
            value = step * std::round(raw / step);
        }
    }
    return std::clamp(value, lower, upper);
}

} // namespace fingora::SettingsFormats
