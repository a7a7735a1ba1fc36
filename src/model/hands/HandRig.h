#pragma once
// The hand-pose library, read once from the resource "hand_poses.json", and the arithmetic on
// poses: the library's name for a key, the hand a pose belongs to, mirroring to the other hand,
// blending two poses and the rest pose of a hand on the home row.

#include "model/hands/HandPose.h"
#include "model/keymodel/Finger.h"

#include <QByteArray>
#include <QStringList>

#include <memory>
#include <optional>

namespace fingora::HandRig {

using Library = QMap<QString, HandPose>;

// The art is 1805 units wide; the hands mirror each other about its middle.
inline constexpr double artWidth = 1805;
inline constexpr double mirrorAxis = 902.5;
// The art point a transform puts on its anchor (the middle of the A key).
inline constexpr double anchorX = 430;
inline constexpr double anchorY = 410;
// View points per art unit at keyboard scale 1.
inline constexpr double pointsPerUnit = 16.0 / 35.0;

// The library, loaded on first use; empty when the resource is missing or unreadable. Safe to
// call from any thread.
const Library &library();
// Replaces the library (tests, the gallery); none drops it so the next read loads the resource.
void installLibrary(std::optional<Library> library);
// Counts the installs, so what was derived from an earlier library can tell it is stale.
int libraryGeneration();
// A document of the resource's format read into a library: a structural fault anywhere gives
// the empty library; a pose with a joint of fewer than three finite numbers, or with a part
// without joints, is left out.
Library decodeLibrary(const QByteArray &json);
Library loadLibrary(const QString &path);
QByteArray encodeLibrary(const Library &library);

// "pinky", "ring", "middle", "index", "thumb".
const QStringList &fingerOrder();

// The pose name of a key name (modifiers, arrows and two punctuation keys are renamed).
QString libKey(const QString &keyName);
Hand side(const HandPose &pose);
FingerMap mirror(const FingerMap &f);
// Joints of a blended part by part; a part whose joint counts differ keeps a's joints, and a
// part only b has is dropped. `active` and `both` come from a.
HandPose blend(const HandPose &a, const HandPose &b, double t);
// The home-key pose of the side with the index finger of its neighbour's pose (F with D's index,
// J with K's), or the mirror of the other side's when the side has none.
FingerMap restPose(Hand side);
FingerMap restPose(const Library &library, Hand side);
std::optional<Finger> finger(Hand side, const QString &name);
// The tip of the pressing finger of the pose "BACKSPACE" (x, y, radius), where the keyboard
// shows its pop-up Backspace; none without that pose or its finger.
std::optional<QList<double>> backspaceFingertip();

} // namespace fingora::HandRig
