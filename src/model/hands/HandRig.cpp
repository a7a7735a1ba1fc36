#include "model/hands/HandRig.h"

#include "runtime/Resources.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <atomic>
#include <mutex>
#include <vector>

namespace fingora::HandRig {

namespace {

std::mutex libraryMutex;
std::shared_ptr<const Library> loadedLibrary;
// Libraries replaced by an install stay alive: a caller may still hold a reference to one.
std::vector<std::shared_ptr<const Library>> retiredLibraries;
std::atomic<int> generation {0};

} // namespace

const Library &library()
{
    std::lock_guard lock(libraryMutex);
    if (!loadedLibrary) {
        const QString path = Resources::locate(QStringLiteral("hand_poses.json"));
        loadedLibrary
            = std::make_shared<const Library>(path.isEmpty() ? Library() : loadLibrary(path));
    }
    return *loadedLibrary;
}

void installLibrary(std::optional<Library> library)
{
    std::lock_guard lock(libraryMutex);
    if (loadedLibrary)
        retiredLibraries.push_back(loadedLibrary);
    if (library)
        loadedLibrary = std::make_shared<const Library>(std::move(*library));
    else
        loadedLibrary.reset();
    ++generation;
}

int libraryGeneration()
{
    return generation;
}

Library decodeLibrary(const QByteArray &json)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return {};
    Library out;
    const QJsonObject top = doc.object();
    for (auto it = top.begin(); it != top.end(); ++it) {
        HandPose pose;
        switch (HandPose::read(it.value(), pose)) {
        case HandPose::Reading::ok:
            out.insert(it.key(), pose);
            break;
        case HandPose::Reading::unusable:
            break;
        case HandPose::Reading::malformed:
            return {};
        }
    }
    return out;
}

Library loadLibrary(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return decodeLibrary(file.readAll());
}

QByteArray encodeLibrary(const Library &library)
{
    QJsonObject top;
    for (auto it = library.cbegin(); it != library.cend(); ++it)
        top.insert(it.key(), it.value().toJson());
    return QJsonDocument(top).toJson(QJsonDocument::Compact);
}

const QStringList &fingerOrder()
{
    static const QStringList order = {QStringLiteral("pinky"), QStringLiteral("ring"),
        QStringLiteral("middle"), QStringLiteral("index"), QStringLiteral("thumb")};
    return order;
}

QString libKey(const QString &keyName)
{
    static const QMap<QString, QString> names = {
        {QStringLiteral("COMMAND_L"), QStringLiteral("CMD_L")},
        {QStringLiteral("COMMAND_R"), QStringLiteral("CMD_R")},
        {QStringLiteral("OPTION_L"), QStringLiteral("OPT_L")},
        {QStringLiteral("OPTION_R"), QStringLiteral("OPT_R")},
        {QStringLiteral("CONTROL_L"), QStringLiteral("CTRL")},
        {QStringLiteral("CONTROL_R"), QStringLiteral("CTRL")},
        {QStringLiteral("CAPSLOCK"), QStringLiteral("CAPS")},
        {QStringLiteral("LEFT"), QStringLiteral("ARROWS")},
        {QStringLiteral("RIGHT"), QStringLiteral("ARROWS")},
        {QStringLiteral("UP"), QStringLiteral("ARROWS")},
        {QStringLiteral("DOWN"), QStringLiteral("ARROWS")},
        {QStringLiteral("§"), QStringLiteral("'")},
        {QStringLiteral("'"), QStringLiteral("@")},
    };
    return names.value(keyName, keyName);
}

Hand side(const HandPose &pose)
{
    const auto wrist = pose.F.constFind(QStringLiteral("wrist"));
    if (wrist != pose.F.cend() && !wrist->isEmpty() && wrist->first().x < mirrorAxis)
        return Hand::left;
    return Hand::right;
}

FingerMap mirror(const FingerMap &f)
{
    FingerMap out;
    for (auto it = f.cbegin(); it != f.cend(); ++it) {
        HandJoints joints;
        joints.reserve(it->size());
        for (const HandJoint &j : *it)
            joints.append(HandJoint {artWidth - j.x, j.y, j.r});
        out.insert(it.key(), joints);
    }
    return out;
}

HandPose blend(const HandPose &a, const HandPose &b, double t)
{
    HandPose out;
    out.active = a.active;
    out.both = a.both;
    for (auto it = a.F.cbegin(); it != a.F.cend(); ++it) {
        const auto other = b.F.constFind(it.key());
        if (other == b.F.cend() || other->size() != it->size()) {
            out.F.insert(it.key(), *it);
            continue;
        }
        HandJoints joints;
        joints.reserve(it->size());
        for (qsizetype i = 0; i < it->size(); ++i) {
            const HandJoint &p = it->at(i);
            const HandJoint &q = other->at(i);
            joints.append(HandJoint {
                p.x * (1 - t) + q.x * t, p.y * (1 - t) + q.y * t, p.r * (1 - t) + q.r * t});
        }
        out.F.insert(it.key(), joints);
    }
    return out;
}

FingerMap restPose(Hand side)
{
    return restPose(library(), side);
}

FingerMap restPose(const Library &library, Hand side)
{
    if (library.isEmpty())
        return {};
    const QString index = QStringLiteral("index");
    const bool left = side == Hand::left;
    const QString own = left ? QStringLiteral("F") : QStringLiteral("J");
    const QString partner = left ? QStringLiteral("D") : QStringLiteral("K");
    if (const auto it = library.constFind(own); it != library.cend()) {
        FingerMap f = it->F;
        const auto p = library.constFind(partner);
        if (p != library.cend() && !p->F.isEmpty() && p->F.contains(index))
            f.insert(index, p->F.value(index));
        return f;
    }
    const QString other = left ? QStringLiteral("J") : QStringLiteral("F");
    const QString otherPartner = left ? QStringLiteral("K") : QStringLiteral("D");
    const auto o = library.constFind(other);
    if (o == library.cend())
        return {};
    FingerMap f = mirror(o->F);
    const auto p = library.constFind(otherPartner);
    if (p != library.cend() && !p->F.isEmpty() && p->F.contains(index))
        f.insert(index, mirror(FingerMap {{index, p->F.value(index)}}).value(index));
    return f;
}

std::optional<Finger> finger(Hand side, const QString &name)
{
    static const QStringList names = {QStringLiteral("pinky"), QStringLiteral("ring"),
        QStringLiteral("middle"), QStringLiteral("index"), QStringLiteral("thumb")};
    const qsizetype i = names.indexOf(name);
    if (i < 0)
        return std::nullopt;
    // Left: pinky 0 ... thumb 4; right: thumb 5 ... pinky 9.
    return Fingers::fromRaw(side == Hand::left ? i : 9 - i);
}

std::optional<QList<double>> backspaceFingertip()
{
    const Library &poses = library();
    const auto pose = poses.constFind(QStringLiteral("BACKSPACE"));
    if (pose == poses.cend() || !pose->active)
        return std::nullopt;
    const auto joints = pose->F.constFind(*pose->active);
    if (joints == pose->F.cend() || joints->isEmpty())
        return std::nullopt;
    const HandJoint &tip = joints->last();
    return QList<double> {tip.x, tip.y, tip.r};
}

} // namespace fingora::HandRig
