#include "model/renderer/KeyboardFrameStyle.h"

namespace fingora::KeyboardFrameStyles {

QString rawValue(KeyboardFrameStyle s)
{
    switch (s) {
    case KeyboardFrameStyle::matte:
        return QStringLiteral("matte");
    case KeyboardFrameStyle::metal:
        return QStringLiteral("metal");
    case KeyboardFrameStyle::none:
        return QStringLiteral("none");
    }
    return {};
}

std::optional<KeyboardFrameStyle> fromRaw(const QString &raw)
{
    for (KeyboardFrameStyle s : allCases) {
        if (rawValue(s) == raw)
            return s;
    }
    return std::nullopt;
}

KeyboardFrameStyle restored(const std::optional<QString> &value, std::optional<bool> legacyMetal)
{
    if (value) {
        if (auto s = fromRaw(*value))
            return *s;
    }
    return legacyMetal.value_or(true) ? KeyboardFrameStyle::metal : KeyboardFrameStyle::matte;
}

std::optional<KeyboardFrameStyle> restoredLastFramed(const std::optional<QString> &value)
{
    if (!value)
        return std::nullopt;
    auto s = fromRaw(*value);
    if (s == KeyboardFrameStyle::matte || s == KeyboardFrameStyle::metal)
        return s;
    return std::nullopt;
}

} // namespace fingora::KeyboardFrameStyles
