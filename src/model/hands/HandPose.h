#pragma once
// One hand pose of the pose library: which finger presses, whether both hands press, and the
// circles of each part of the hand in hand-art units (x right, y down; the two hands mirror
// each other about x = 902.5). A finger's joints run from its knuckle to its tip.

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

class QJsonValue;

namespace fingora {

struct HandJoint {
    double x = 0;
    double y = 0;
    double r = 0;
    bool operator==(const HandJoint &) const = default;
};

using HandJoints = QList<HandJoint>;
// Part name ("wrist", "pinky", "ring", "middle", "index", "thumb") to its joints.
using FingerMap = QMap<QString, HandJoints>;

struct HandPose {
    // The pressing finger's part name; none marks no finger.
    std::optional<QString> active;
    // Pressed with both hands; absent counts as false.
    std::optional<bool> both;
    FingerMap F;

    bool isBoth() const { return both.value_or(false); }

    // How a pose object of the resource reads.
    enum class Reading {
        ok,
        // Well formed, but a joint has fewer than three finite numbers or a part has no joints:
        // the pose is left out of the library.
        unusable,
        // Not a pose at all (no "F", a wrong type): the whole document is refused.
        malformed,
    };
    static Reading read(const QJsonValue &value, HandPose &out);
    QJsonObject toJson() const;

    bool operator==(const HandPose &) const = default;
};

} // namespace fingora
