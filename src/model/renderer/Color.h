#pragma once
// The colour value shared by the renderer, the hands and the settings: gamma-encoded sRGB
// components plus alpha. Components normally lie in 0...1, but extended colours may go beyond,
// so every writer of a stored form clamps. All arithmetic works on the gamma-encoded values or
// on hue, saturation and brightness; only the contrast measure is linearised.
//
// Our colours are always sRGB, so the fallbacks a colour-space conversion would need
// (mid gray, white, clear) never arise here.

#include <QColor>
#include <QString>

#include <optional>

namespace fingora {

class Color {
public:
    // Hue, saturation, brightness and alpha, each 0...1 (hue 0 for grays).
    struct Hsb {
        double hue = 0;
        double saturation = 0;
        double brightness = 0;
        double alpha = 1;
    };

    // Clear (all components 0).
    constexpr Color() = default;
    constexpr Color(double red, double green, double blue, double alpha = 1.0)
        : r_(red)
        , g_(green)
        , b_(blue)
        , a_(alpha)
    { }
    // An sRGB gray: the white level on all three channels.
    static constexpr Color gray(double white, double alpha = 1.0)
    {
        return Color(white, white, white, alpha);
    }
    // Hue wraps around 1; saturation, brightness and alpha are limited to 0...1.
    static Color fromHSB(double hue, double saturation, double brightness, double alpha = 1.0);

    // Reads #RRGGBB, RRGGBB, #RRGGBBAA or RRGGBBAA (either letter case); anything else, also
    // short forms, names or surrounding spaces, gives no colour.
    static std::optional<Color> fromHex(const QString &text);
    // "#RRGGBB" for an opaque colour, "#RRGGBBAA" otherwise; upper-case digits. Each channel is
    // clamped to 0...255 so that an extended colour still writes a text fromHex reads back.
    QString toHex() const;

    constexpr double red() const { return r_; }
    constexpr double green() const { return g_; }
    constexpr double blue() const { return b_; }
    constexpr double alpha() const { return a_; }

    Hsb hsb() const;
    double hue() const { return hsb().hue; }
    double saturation() const { return hsb().saturation; }
    double brightness() const { return hsb().brightness; }

    // 0.299 R + 0.587 G + 0.114 B; alpha is ignored.
    double perceivedLuminance() const;
    // The one linearised measure: relative luminance as the web's contrast guidelines define
    // it, alpha ignored, and the contrast ratio of two colours (1 to 21).
    double relativeLuminance() const;
    static double contrastRatio(const Color &a, const Color &b);
    // This colour drawn over `below` (source over, on the encoded values): what is seen.
    Color over(const Color &below) const;
    // Luma strictly above 0.6.
    bool isLightTone() const;
    // Near-black (white 0.12) on light tones, pure white otherwise.
    Color readableText() const;
    // Opaque legend colour for a key of this colour under the light or the dark keyboard theme.
    Color labelTint(bool isLightTheme) const;

    // Less saturated and brighter (resp. more saturated and darker) by the amount; hue and
    // alpha kept.
    Color lighter(double amount) const;
    Color darker(double amount) const;
    // Moves R, G, B toward white by the amount (clamped to 0...1); alpha kept.
    Color pastel(double amount) const;
    // Mixes every component, alpha included, toward the other colour by the fraction (clamped to
    // 0...1): 0 gives this colour, 1 the other one.
    Color blended(const Color &other, double fraction) const;
    // The HSB saturation.
    double saturationLevel() const;
    // Scales R, G, B by 1 - amount (amount clamped to 0...1); alpha kept.
    Color blackened(double amount) const;
    // Lowers the HSB brightness by the amount (not below 0); unlike darker(), saturation stays.
    Color dim(double amount) const;
    // The same colour with its opacity set to `a`, or multiplied by `f` (a colour drawn at an
    // opacity).
    constexpr Color withAlpha(double a) const { return Color(r_, g_, b_, a); }
    constexpr Color opacity(double f) const { return Color(r_, g_, b_, a_ * f); }

    QColor toQColor() const;
    // An invalid QColor reads as clear.
    static Color fromQColor(const QColor &color);

    constexpr bool operator==(const Color &) const = default;

private:
    double r_ = 0;
    double g_ = 0;
    double b_ = 0;
    double a_ = 0;
};

} // namespace fingora
