#include "model/renderer/Color.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace fingora {

namespace {

double clamp01(double v)
{
    return std::clamp(v, 0.0, 1.0);
}

// Characters as the user sees them, so a decomposed accent counts once.
int graphemeCount(const QString &text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    while (finder.toNextBoundary() != -1)
        ++count;
    return count;
}

// The standard unsigned radix-16 parse: an optional leading sign, then at least one digit.
// A minus sign is only accepted for zero, since the result is unsigned.
std::optional<std::uint64_t> parseUnsignedHex(const QString &text)
{
    qsizetype i = 0;
    bool negative = false;
    if (!text.isEmpty() && (text[0] == u'+' || text[0] == u'-')) {
        negative = text[0] == u'-';
        i = 1;
    }
    if (i >= text.size())
        return std::nullopt;
    std::uint64_t value = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        int digit;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (c >= u'a' && c <= u'f')
            digit = c - u'a' + 10;
        else if (c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        else
            return std::nullopt;
        if (value > (UINT64_MAX >> 4))
            return std::nullopt;
        value = (value << 4) | static_cast<std::uint64_t>(digit);
    }
    if (negative && value != 0)
        return std::nullopt;
    return value;
}

// Nearest integer with halves away from zero, limited to one byte; NaN writes 0.
int channelByte(double component)
{
    const double scaled = component * 255.0;
    if (!(scaled > 0))
        return 0;
    return static_cast<int>(std::lround(std::min(scaled, 255.0)));
}

} // namespace

Color Color::fromHSB(double hue, double saturation, double brightness, double alpha)
{
    double h = hue - std::floor(hue);
    if (!std::isfinite(h))
        h = 0;
    const double s = clamp01(saturation);
    const double v = clamp01(brightness);
    const double h6 = h * 6.0;
    const int sector = static_cast<int>(std::floor(h6)) % 6;
    const double f = h6 - std::floor(h6);
    const double p = v * (1 - s);
    const double q = v * (1 - s * f);
    const double t = v * (1 - s * (1 - f));
    const double a = clamp01(alpha);
    switch (sector) {
    case 0:
        return Color(v, t, p, a);
    case 1:
        return Color(q, v, p, a);
    case 2:
        return Color(p, v, t, a);
    case 3:
        return Color(p, q, v, a);
    case 4:
        return Color(t, p, v, a);
    default:
        return Color(v, p, q, a);
    }
}

std::optional<Color> Color::fromHex(const QString &text)
{
    QString digits = text.startsWith(u'#') ? text.mid(1) : text;
    if (graphemeCount(digits) == 6)
        digits += QStringLiteral("FF");
    if (graphemeCount(digits) != 8)
        return std::nullopt;
    const auto parsed = parseUnsignedHex(digits);
    if (!parsed)
        return std::nullopt;
    const std::uint64_t n = *parsed;
    return Color(static_cast<double>((n >> 24) & 255) / 255.0,
        static_cast<double>((n >> 16) & 255) / 255.0, static_cast<double>((n >> 8) & 255) / 255.0,
        static_cast<double>(n & 255) / 255.0);
}

QString Color::toHex() const
{
    const int r = channelByte(r_), g = channelByte(g_), b = channelByte(b_), a = channelByte(a_);
    if (a < 255)
        return QString::asprintf("#%02X%02X%02X%02X", r, g, b, a);
    return QString::asprintf("#%02X%02X%02X", r, g, b);
}

Color::Hsb Color::hsb() const
{
    const double maxC = std::max({r_, g_, b_});
    const double minC = std::min({r_, g_, b_});
    const double delta = maxC - minC;
    Hsb out;
    out.brightness = maxC;
    out.alpha = a_;
    out.saturation = maxC > 0 ? delta / maxC : 0;
    if (delta > 0) {
        double h;
        if (maxC == r_)
            h = (g_ - b_) / delta;
        else if (maxC == g_)
            h = (b_ - r_) / delta + 2;
        else
            h = (r_ - g_) / delta + 4;
        h /= 6.0;
        if (h < 0)
            h += 1;
        out.hue = h;
    }
    return out;
}

double Color::perceivedLuminance() const
{
    return 0.299 * r_ + 0.587 * g_ + 0.114 * b_;
}

double Color::relativeLuminance() const
{
    const auto linear = [](double c) {
        c = clamp01(c);
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(r_) + 0.7152 * linear(g_) + 0.0722 * linear(b_);
}

double Color::contrastRatio(const Color &a, const Color &b)
{
    const double x = a.relativeLuminance();
    const double y = b.relativeLuminance();
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

Color Color::over(const Color &below) const
{
    const double a = clamp01(a_);
    const double rest = clamp01(below.a_) * (1 - a);
    const double out = a + rest;
    if (out <= 0)
        return Color();
    return Color((r_ * a + below.r_ * rest) / out, (g_ * a + below.g_ * rest) / out,
        (b_ * a + below.b_ * rest) / out, out);
}

bool Color::isLightTone() const
{
    return perceivedLuminance() > 0.6;
}

Color Color::readableText() const
{
    return isLightTone() ? gray(0.12) : gray(1.0);
}

Color Color::labelTint(bool isLightTheme) const
{
    const Hsb c = hsb();
    if (c.saturation <= 0.05)
        return gray(c.brightness > 0.55 ? 0.25 : 0.88);
    if (isLightTheme) {
        const double s = c.saturation <= 0.55 ? 0.75 : std::min(c.saturation + 0.2, 1.0);
        return fromHSB(c.hue, s, 0.42);
    }
    return fromHSB(c.hue, std::max(c.saturation * 0.55, 0.25), 0.95);
}

Color Color::lighter(double amount) const
{
    const Hsb c = hsb();
    return fromHSB(
        c.hue, std::max(c.saturation - amount, 0.0), std::min(c.brightness + amount, 1.0), c.alpha);
}

Color Color::darker(double amount) const
{
    const Hsb c = hsb();
    return fromHSB(
        c.hue, std::min(c.saturation + amount, 1.0), std::max(c.brightness - amount, 0.0), c.alpha);
}

Color Color::dim(double amount) const
{
    const Hsb c = hsb();
    return fromHSB(c.hue, c.saturation, std::max(c.brightness - amount, 0.0), c.alpha);
}

Color Color::pastel(double amount) const
{
    const double t = clamp01(amount);
    // lerp is exact at both ends, so 0 keeps the colour and 1 gives white exactly.
    return Color(std::lerp(r_, 1.0, t), std::lerp(g_, 1.0, t), std::lerp(b_, 1.0, t), a_);
}

Color Color::blended(const Color &other, double fraction) const
{
    const double t = clamp01(fraction);
    return Color(std::lerp(r_, other.r_, t), std::lerp(g_, other.g_, t), std::lerp(b_, other.b_, t),
        std::lerp(a_, other.a_, t));
}

double Color::saturationLevel() const
{
    return hsb().saturation;
}

Color Color::blackened(double amount) const
{
    const double k = 1 - clamp01(amount);
    return Color(r_ * k, g_ * k, b_ * k, a_);
}

QColor Color::toQColor() const
{
    return QColor::fromRgbF(static_cast<float>(r_), static_cast<float>(g_), static_cast<float>(b_),
        static_cast<float>(a_));
}

Color Color::fromQColor(const QColor &color)
{
    if (!color.isValid())
        return Color();
    // Only an extended colour keeps its half-float components; everything else reads through
    // the 16-bit RGB form, which is the more precise one for components inside 0...1.
    const QColor c = color.spec() == QColor::ExtendedRgb ? color : color.toRgb();
    return Color(c.redF(), c.greenF(), c.blueF(), c.alphaF());
}

} // namespace fingora
