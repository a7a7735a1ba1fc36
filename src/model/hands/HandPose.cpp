#include "model/hands/HandPose.h"

#include <QJsonArray>
#include <QJsonValue>

#include <cmath>

namespace fingora {

HandPose::Reading HandPose::read(const QJsonValue &value, HandPose &out)
{
    if (!value.isObject())
        return Reading::malformed;
    const QJsonObject o = value.toObject();
    HandPose pose;
    const QJsonValue active = o.value(QLatin1String("active"));
    if (active.isString())
        pose.active = active.toString();
    else if (!active.isUndefined() && !active.isNull())
        return Reading::malformed;
    const QJsonValue both = o.value(QLatin1String("both"));
    if (both.isBool())
        pose.both = both.toBool();
    else if (!both.isUndefined() && !both.isNull())
        return Reading::malformed;
    const QJsonValue parts = o.value(QLatin1String("F"));
    if (!parts.isObject())
        return Reading::malformed;

    bool usable = true;
    const QJsonObject f = parts.toObject();
    for (auto it = f.begin(); it != f.end(); ++it) {
        if (!it.value().isArray())
            return Reading::malformed;
        const QJsonArray list = it.value().toArray();
        HandJoints joints;
        joints.reserve(list.size());
        for (const QJsonValue &j : list) {
            if (!j.isArray())
                return Reading::malformed;
            const QJsonArray numbers = j.toArray();
            for (const QJsonValue &n : numbers) {
                if (!n.isDouble())
                    return Reading::malformed;
            }
            // Only the first three numbers count; fewer, or a number too large to be finite,
            // make the pose unusable rather than read past what is there.
            if (numbers.size() < 3) {
                usable = false;
                continue;
            }
            const HandJoint joint {
                numbers[0].toDouble(), numbers[1].toDouble(), numbers[2].toDouble()};
            if (!std::isfinite(joint.x) || !std::isfinite(joint.y) || !std::isfinite(joint.r))
                usable = false;
            joints.append(joint);
        }
        if (joints.isEmpty())
            usable = false;
        pose.F.insert(it.key(), joints);
    }
    if (pose.F.isEmpty())
        usable = false;
    if (!usable)
        return Reading::unusable;
    out = std::move(pose);
    return Reading::ok;
}

QJsonObject HandPose::toJson() const
{
    QJsonObject parts;
    for (auto it = F.cbegin(); it != F.cend(); ++it) {
        QJsonArray list;
        for (const HandJoint &j : it.value())
            list.append(QJsonArray {j.x, j.y, j.r});
        parts.insert(it.key(), list);
    }
    QJsonObject o {{QStringLiteral("F"), parts}};
    if (active)
        o.insert(QStringLiteral("active"), *active);
    if (both)
        o.insert(QStringLiteral("both"), *both);
    return o;
}

} // namespace fingora
