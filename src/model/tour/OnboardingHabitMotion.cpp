#include "model/tour/OnboardingHabitMotion.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace fingora {

namespace {

const QString kIndex = QStringLiteral("index");

struct Usable {
    HandJoint tip;
    Hand side = Hand::left;
    QString finger;
    HandJoints fingerJoints;
};

std::optional<Usable> usableKey(const HandRig::Library &library, const QString &key)
{
    const auto it = library.constFind(key);
    if (it == library.cend() || !it->active || it->F.isEmpty())
        return std::nullopt;
    const HandJoints joints = it->F.value(*it->active);
    if (joints.isEmpty())
        return std::nullopt;
    return Usable {joints.last(), HandRig::side(*it), *it->active, joints};
}

} // namespace

const QStringList &OnboardingHabitMotion::movingKeys()
{
    static const QStringList keys = QStringLiteral("F U E P W J E F U P").split(QLatin1Char(' '));
    return keys;
}

const QStringList &OnboardingHabitMotion::homeKeys()
{
    static const QStringList keys =
        QStringLiteral("H E I F J E L L U P W").split(QLatin1Char(' '));
    return keys;
}

OnboardingHabitMotion::OnboardingHabitMotion(bool wholeHand)
    : OnboardingHabitMotion(wholeHand, HandRig::library())
{ }

OnboardingHabitMotion::OnboardingHabitMotion(bool wholeHand, const HandRig::Library &library)
{
    const FingerMap restLeft = HandRig::restPose(library, Hand::left);
    const FingerMap restRight = HandRig::restPose(library, Hand::right);
    const auto rest = [&](Hand side) { return side == Hand::left ? restLeft : restRight; };
    const QStringList &keys = wholeHand ? movingKeys() : homeKeys();

    FingerMap currentLeft = restLeft;
    FingerMap currentRight = restRight;
    if (wholeHand) {
        // Start where the last key of each side leaves its hand, so the loop has no jump.
        for (const QString &key : keys) {
            if (const auto u = usableKey(library, key)) {
                (u->side == Hand::left ? currentLeft : currentRight) =
                    indexPose(rest(u->side), u->tip);
            }
        }
    }

    struct Entry {
        Phase phase;
        int durationMs;
        FingerMap end;
    };
    for (const QString &key : keys) {
        const auto u = usableKey(library, key);
        if (!u)
            continue;
        const FingerMap restHand = rest(u->side);
        QList<Entry> entries;
        QString finger;
        if (wholeHand) {
            const FingerMap placed = indexPose(restHand, u->tip);
            entries = {{Phase::reach, 280, translated(placed, 0, -12)},
                {Phase::press, 140, pressedIndex(library, placed, u->side, u->tip)},
                {Phase::release, 120, placed}};
            finger = kIndex;
        } else {
            FingerMap reached = restHand;
            reached.insert(u->finger, u->fingerJoints);
            entries = {{Phase::reach, 120, reached}, {Phase::press, 130, reached},
                {Phase::release, 140, restHand}};
            finger = u->finger;
        }
        for (const Entry &e : entries) {
            Segment s;
            s.durationMs = e.durationMs;
            s.fromLeft = currentLeft;
            s.fromRight = currentRight;
            s.toLeft = u->side == Hand::left ? e.end : currentLeft;
            s.toRight = u->side == Hand::right ? e.end : currentRight;
            s.side = u->side;
            s.key = key;
            s.finger = finger;
            s.phase = e.phase;
            currentLeft = s.toLeft;
            currentRight = s.toRight;
            m_segments.append(std::move(s));
        }
    }
}

const OnboardingHabitMotion &OnboardingHabitMotion::moving()
{
    static std::unique_ptr<OnboardingHabitMotion> script;
    static int generation = -1;
    if (!script || generation != HandRig::libraryGeneration()) {
        script = std::make_unique<OnboardingHabitMotion>(true);
        generation = HandRig::libraryGeneration();
    }
    return *script;
}

const OnboardingHabitMotion &OnboardingHabitMotion::home()
{
    static std::unique_ptr<OnboardingHabitMotion> script;
    static int generation = -1;
    if (!script || generation != HandRig::libraryGeneration()) {
        script = std::make_unique<OnboardingHabitMotion>(false);
        generation = HandRig::libraryGeneration();
    }
    return *script;
}

int OnboardingHabitMotion::totalMs() const
{
    int total = 0;
    for (const Segment &s : m_segments)
        total += s.durationMs;
    return total;
}

OnboardingHabitMotion::Frame OnboardingHabitMotion::frame(double seconds) const
{
    if (m_segments.isEmpty())
        return Frame {{}, {}, QStringLiteral("F"), Phase::release, kIndex};
    const double total = totalMs();
    double local = std::fmod(std::max(seconds, 0.0) * 1000.0, total);
    if (!std::isfinite(local))
        local = 0;
    const Segment *current = &m_segments.last();
    for (const Segment &s : m_segments) {
        if (s.durationMs > local) {
            current = &s;
            break;
        }
        local -= s.durationMs;
    }
    // Each segment moves during its first three quarters and holds for the last.
    const double progress = std::clamp(local / (0.75 * current->durationMs), 0.0, 1.0);
    const double eased = progress * progress * (3 - 2 * progress);
    Frame f;
    f.left.F = HandRig::blend(HandPose {{}, {}, current->fromLeft},
        HandPose {{}, {}, current->toLeft}, eased).F;
    f.right.F = HandRig::blend(HandPose {{}, {}, current->fromRight},
        HandPose {{}, {}, current->toRight}, eased).F;
    if (current->phase == Phase::press)
        (current->side == Hand::left ? f.left : f.right).active = current->finger;
    f.key = current->key;
    f.phase = current->phase;
    f.finger = current->finger;
    return f;
}

std::optional<QString> OnboardingHabitMotion::pressedKey(double seconds) const
{
    const Frame f = frame(seconds);
    if (m_segments.isEmpty() || f.phase != Phase::press)
        return std::nullopt;
    return f.key;
}

FingerMap OnboardingHabitMotion::translated(const FingerMap &hand, double dx, double dy)
{
    FingerMap out;
    for (auto it = hand.cbegin(); it != hand.cend(); ++it) {
        HandJoints joints;
        joints.reserve(it->size());
        for (const HandJoint &j : *it)
            joints.append({j.x + dx, j.y + dy, j.r});
        out.insert(it.key(), joints);
    }
    return out;
}

FingerMap OnboardingHabitMotion::indexPose(const FingerMap &hand, const HandJoint &target)
{
    const HandJoints index = hand.value(kIndex);
    if (index.isEmpty())
        return hand;
    return translated(hand, target.x - index.last().x, target.y - index.last().y);
}

FingerMap OnboardingHabitMotion::pressedIndex(
    const HandRig::Library &library, const FingerMap &hand, Hand side, const HandJoint &tip)
{
    const auto pose =
        library.constFind(side == Hand::right ? QStringLiteral("J") : QStringLiteral("F"));
    if (pose == library.cend() || pose->F.value(kIndex).isEmpty())
        return hand;
    const FingerMap moved = indexPose(pose->F, tip);
    FingerMap out = hand;
    out.insert(kIndex, moved.value(kIndex));
    return out;
}

} // namespace fingora
