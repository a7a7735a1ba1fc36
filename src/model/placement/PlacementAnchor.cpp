#include "model/placement/PlacementAnchor.h"

#include "model/keymodel/L10n.h"

namespace fingora::PlacementAnchors {

QString rawValue(PlacementAnchor a)
{
    switch (a) {
    case PlacementAnchor::topLeft:
        return QStringLiteral("topLeft");
    case PlacementAnchor::topCenter:
        return QStringLiteral("topCenter");
    case PlacementAnchor::topRight:
        return QStringLiteral("topRight");
    case PlacementAnchor::centerLeft:
        return QStringLiteral("centerLeft");
    case PlacementAnchor::center:
        return QStringLiteral("center");
    case PlacementAnchor::centerRight:
        return QStringLiteral("centerRight");
    case PlacementAnchor::bottomLeft:
        return QStringLiteral("bottomLeft");
    case PlacementAnchor::bottomCenter:
        return QStringLiteral("bottomCenter");
    case PlacementAnchor::bottomRight:
        return QStringLiteral("bottomRight");
    }
    return QStringLiteral("center");
}

std::optional<PlacementAnchor> fromRaw(const QString &raw)
{
    for (PlacementAnchor a : allCases) {
        if (rawValue(a) == raw)
            return a;
    }
    return std::nullopt;
}

QString displayName(PlacementAnchor a)
{
    return L10n::shared().string(QStringLiteral("anchor.") + rawValue(a));
}

} // namespace fingora::PlacementAnchors
