#include "ui/kit/FontRoles.h"

namespace fingora::FontRoles {

namespace {

const QStringList &tail()
{
    // CJK, Devanagari and emoji follow every role, so 英数, かな, 한글, हिन्दी and 😀 always find a
    // glyph; WenQuanYi fills the Hangul and traditional Han that Droid Sans Fallback lacks.
    static const QStringList t = {QStringLiteral("Droid Sans Fallback"),
                                  QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Lohit Devanagari"),
                                  QStringLiteral("Noto Color Emoji"), QStringLiteral("DejaVu Sans")};
    return t;
}

} // namespace

QStringList families(Role role)
{
    switch (role) {
    case Role::system:
        return QStringList{QStringLiteral("Inter")} + tail();
    case Role::rounded:
        return QStringList{QStringLiteral("Quicksand"), QStringLiteral("Inter")} + tail();
    case Role::condensedNumerals:
        return QStringList{QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("Inter")} + tail();
    case Role::monospaced:
        return QStringList {QStringLiteral("DejaVu Sans Mono")} + tail();
    case Role::display:
        return QStringList {QStringLiteral("Roboto Condensed"),
                   QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("Inter")}
            + tail();
    case Role::displayText:
        return QStringList {QStringLiteral("Roboto"), QStringLiteral("Inter")} + tail();
    case Role::cjk:
        return QStringList{QStringLiteral("Droid Sans Fallback"), QStringLiteral("Inter")} + tail();
    case Role::emoji:
        return QStringList{QStringLiteral("Noto Color Emoji")} + tail();
    }
    return tail();
}

QFont::Weight qtWeight(FontWeight weight)
{
    switch (weight) {
    case FontWeight::regular:
        return QFont::Normal;
    case FontWeight::medium:
        return QFont::Medium;
    case FontWeight::semibold:
        return QFont::DemiBold;
    case FontWeight::bold:
        return QFont::Bold;
    }
    return QFont::Normal;
}

QFont font(Role role, double pixelSize, FontWeight weight)
{
    QFont f;
    f.setFamilies(families(role));
    f.setPixelSize(std::max(1, int(std::lround(pixelSize))));
    f.setWeight(qtWeight(weight));
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

QFont font(const TextStyle &style)
{
    return font(style.design == FontDesign::rounded ? Role::rounded : Role::system, style.size,
                style.weight);
}

} // namespace fingora::FontRoles
