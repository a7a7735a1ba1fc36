#include "model/keymodel/Finger.h"

#include "model/keymodel/L10n.h"

namespace fingora {

QString Fingers::caseName(Finger f)
{
    static const char *const names[] = {"leftPinky",  "leftRing",   "leftMiddle",  "leftIndex",
                                        "leftThumb",  "rightThumb", "rightIndex",  "rightMiddle",
                                        "rightRing",  "rightPinky"};
    return QString::fromLatin1(names[rawValue(f)]);
}

QString Fingers::displayName(Finger f)
{
    return L10n::shared().string(QStringLiteral("finger.") + caseName(f));
}

QString Fingers::shortName(Finger f)
{
    return L10n::shared().string(QStringLiteral("finger.short.") + caseName(f));
}

QString Hands::rawValue(Hand h)
{
    return h == Hand::left ? QStringLiteral("left") : QStringLiteral("right");
}

std::optional<Hand> Hands::fromRaw(const QString &raw)
{
    if (raw == QLatin1String("left"))
        return Hand::left;
    if (raw == QLatin1String("right"))
        return Hand::right;
    return std::nullopt;
}

} // namespace fingora
