#include "model/renderer/KeyboardColorMode.h"

#include "model/keymodel/L10n.h"

namespace fingora::KeyboardColorModes {

QString displayNameKey(KeyboardColorMode m)
{
    switch (m) {
    case KeyboardColorMode::colored:
        return QStringLiteral("kbcolor.colored");
    case KeyboardColorMode::minimal:
        return QStringLiteral("common.off");
    case KeyboardColorMode::monotone:
        return QStringLiteral("kbcolor.monotone");
    case KeyboardColorMode::custom:
        return QStringLiteral("common.custom");
    case KeyboardColorMode::rgb:
        return QStringLiteral("kbcolor.rgb");
    case KeyboardColorMode::cutePink:
        return QStringLiteral("kbcolor.cutePink");
    }
    return {};
}

QString tipKey(KeyboardColorMode m)
{
    switch (m) {
    case KeyboardColorMode::colored:
        return QStringLiteral("kbcolor.tip.colored");
    case KeyboardColorMode::minimal:
        return QStringLiteral("kbcolor.tip.minimal");
    case KeyboardColorMode::monotone:
        return QStringLiteral("kbcolor.tip.monotone");
    case KeyboardColorMode::custom:
        return QStringLiteral("kbcolor.tip.custom");
    case KeyboardColorMode::rgb:
        return QStringLiteral("kbcolor.tip.rgb");
    case KeyboardColorMode::cutePink:
        return QStringLiteral("kbcolor.tip.cutePink");
    }
    return {};
}

QString displayName(KeyboardColorMode m)
{
    return L10n::shared().string(displayNameKey(m));
}

QString tip(KeyboardColorMode m)
{
    return L10n::shared().string(tipKey(m));
}

} // namespace fingora::KeyboardColorModes
