#include "model/hands/MiniHandView.h"

#include "model/hands/HandGeometry.h"
#include "model/hands/HandRig.h"
#include "model/renderer/FingerColors.h"

#include <algorithm>

namespace fingora {

QList<std::pair<Hand, FingerMap>> MiniHandView::poses() const
{
    QList<std::pair<Hand, FingerMap>> out;
    for (Hand side : sides)
        out.append({side, HandRig::restPose(side)});
    return out;
}

FingerMap MiniHandView::boxSource(const FingerMap &pose, bool nailZoom, bool hideThumb)
{
    if (nailZoom) {
        FingerMap tips;
        for (auto it = pose.cbegin(); it != pose.cend(); ++it) {
            if (it.key() == QLatin1String("thumb") || it.key() == QLatin1String("wrist")
                || it->isEmpty())
                continue;
            tips.insert(it.key(), {it->last()});
        }
        return tips;
    }
    if (hideThumb) {
        FingerMap without = pose;
        without.remove(QStringLiteral("thumb"));
        return without;
    }
    return pose;
}

std::optional<FitHandTransform> MiniHandView::transform(QSizeF size) const
{
    QList<FingerMap> sources;
    for (const auto &[side, pose] : poses())
        sources.append(boxSource(pose, nailZoom, hideThumb));
    const QRectF box = HandGeometry::boundingBox(sources);
    if (!(box.width() > 0))
        return std::nullopt;
    if (anchorFingersTop || nailZoom) {
        const double scale = std::max(size.width() - 12, 1.0) / std::max(box.width(), 1.0);
        return FitHandTransform(scale, QPointF(6 - box.left() * scale, 2 - box.top() * scale));
    }
    return FitHandTransform::fit(box, size, 3);
}

std::optional<Color> MiniHandView::highlight(Hand side, const FingerMap &pose) const
{
    if (side != Hand::right || activeMode == ActiveFingerColorMode::off || !activeFingerName
        || pose.value(*activeFingerName).size() < 2)
        return std::nullopt;
    const auto finger = HandRig::finger(Hand::right, *activeFingerName);
    if (activeMode == ActiveFingerColorMode::finger && finger)
        return FingerColors::palette()[*finger];
    return activeColor;
}

} // namespace fingora
