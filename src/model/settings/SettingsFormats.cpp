#include "model/settings/SettingsFormats.h"

#include "model/keymodel/L10n.h"

#include <algorithm>
#include <cmath>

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

} // namespace

QString pixelLabel(double value)
{
    return QString::number(static_cast<long long>(std::trunc(value))) + QStringLiteral(" px");
}

namespace {

// The whole-number part of value × factor, taken after a tiny tolerance so a slider's own stop
// (an exact decimal quotient) reads as itself.
long long wholeOf(double value, double factor)
{
    const double percent = value * factor;
    return static_cast<long long>(std::trunc(percent + (percent >= 0 ? 1e-7 : -1e-7)));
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
    return wholePercent(value, 100);
}

QString roundedPercentLabel(double value)
{
    return QString::number(static_cast<long long>(std::round(value * 100))) + QLatin1Char('%');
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
