#include "model/renderer/CustomColorScheme.h"

#include "model/renderer/FingerColors.h"

namespace fingora {

std::optional<KeyLegend> CustomColorScheme::legend(const KeyDef &key) const
{
    if (keyLegends.isEmpty())
        return std::nullopt;
    auto it = keyLegends.constFind(key.lookupName().toUpper());
    if (it == keyLegends.constEnd())
        return std::nullopt;
    return *it;
}

std::optional<Color> CustomColorScheme::keyColor(const KeyDef &key) const
{
    auto it = keyColors.constFind(key.lookupName().toUpper());
    if (it == keyColors.constEnd())
        return std::nullopt;
    return Color::fromHex(*it);
}

Color CustomColorScheme::backgroundColor(const KeyDef &key, std::optional<Finger> finger) const
{
    if (auto own = keyColor(key))
        return *own;
    if (!finger)
        return Color::gray(0.4);
    auto it = fingerColors.constFind(QString::number(Fingers::rawValue(*finger)));
    if (it != fingerColors.constEnd()) {
        if (auto c = Color::fromHex(*it))
            return *c;
    }
    // The standard palette holds every finger, so the system-gray step never arises.
    return FingerColors::palette()[*finger];
}

} // namespace fingora
