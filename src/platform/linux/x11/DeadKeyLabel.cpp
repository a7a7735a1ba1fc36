#include "platform/linux/x11/DeadKeyLabel.h"

#include <xkbcommon/xkbcommon-keysyms.h>

#include <utility>

namespace fingora {

namespace {

constexpr std::pair<std::uint32_t, const char16_t *> kLabels[] = {
    {XKB_KEY_dead_grave, u"`"},
    {XKB_KEY_dead_acute, u"´"},
    {XKB_KEY_dead_circumflex, u"^"},
    {XKB_KEY_dead_tilde, u"~"},
    {XKB_KEY_dead_macron, u"¯"},
    {XKB_KEY_dead_breve, u"˘"},
    {XKB_KEY_dead_abovedot, u"˙"},
    {XKB_KEY_dead_diaeresis, u"¨"},
    {XKB_KEY_dead_abovering, u"˚"},
    {XKB_KEY_dead_doubleacute, u"˝"},
    {XKB_KEY_dead_caron, u"ˇ"},
    {XKB_KEY_dead_cedilla, u"¸"},
    {XKB_KEY_dead_ogonek, u"˛"},
    {XKB_KEY_dead_iota, u"ͺ"},
    {XKB_KEY_dead_voiced_sound, u"゛"},
    {XKB_KEY_dead_semivoiced_sound, u"゜"},
    {XKB_KEY_dead_belowdot, u"◌̣"},
    {XKB_KEY_dead_hook, u"◌̉"},
    {XKB_KEY_dead_horn, u"◌̛"},
    {XKB_KEY_dead_stroke, u"/"},
    {XKB_KEY_dead_abovecomma, u"◌̓"},
    {XKB_KEY_dead_abovereversedcomma, u"◌̔"},
    {XKB_KEY_dead_doublegrave, u"◌̏"},
    {XKB_KEY_dead_belowring, u"˳"},
    {XKB_KEY_dead_belowmacron, u"ˍ"},
    {XKB_KEY_dead_belowcircumflex, u"◌̭"},
    {XKB_KEY_dead_belowtilde, u"◌̰"},
    {XKB_KEY_dead_belowbreve, u"◌̮"},
    {XKB_KEY_dead_belowdiaeresis, u"◌̤"},
    {XKB_KEY_dead_invertedbreve, u"◌̑"},
    {XKB_KEY_dead_belowcomma, u"◌̦"},
    {XKB_KEY_dead_currency, u"¤"},
    {XKB_KEY_dead_lowline, u"_"},
    {XKB_KEY_dead_aboveverticalline, u"ˈ"},
    {XKB_KEY_dead_belowverticalline, u"ˌ"},
    {XKB_KEY_dead_longsolidusoverlay, u"◌̸"},
};

} // namespace

std::optional<QString> deadKeyLabel(std::uint32_t keysym)
{
    for (const auto &[sym, label] : kLabels) {
        if (sym == keysym)
            return QString::fromUtf16(label);
    }
    return std::nullopt;
}

} // namespace fingora
