#pragma once
// The two typing habits of the hands question as looping scripts over the hand-pose library:
// in the moving habit the whole hand travels to each key and the index finger presses it; in
// the home habit the hand rests on the home row and the key's own finger reaches out and back.
// A script is a list of timed segments between hand poses, sampled at any moment.

#include "model/hands/HandPose.h"
#include "model/hands/HandRig.h"
#include "model/keymodel/Finger.h"

#include <QList>
#include <QString>

namespace fingora {

class OnboardingHabitMotion {
public:
    enum class Phase { reach, press, release };

    struct Segment {
        // Whole milliseconds, so a cycle's length is exact.
        int durationMs = 0;
        FingerMap fromLeft;
        FingerMap fromRight;
        FingerMap toLeft;
        FingerMap toRight;
        Hand side = Hand::left;
        QString key;
        QString finger;
        Phase phase = Phase::reach;
    };

    struct Frame {
        HandPose left;
        HandPose right;
        QString key;
        Phase phase = Phase::release;
        QString finger;
    };

    // Built from the pose library as it is now; keys whose pose is missing or has no usable
    // pressing finger are left out.
    explicit OnboardingHabitMotion(bool wholeHand);
    OnboardingHabitMotion(bool wholeHand, const HandRig::Library &library);

    // The two scripts, built on first use (and again after the library was replaced).
    static const OnboardingHabitMotion &moving();
    static const OnboardingHabitMotion &home();
    static const QStringList &movingKeys();
    static const QStringList &homeKeys();

    const QList<Segment> &segments() const { return m_segments; }
    int totalMs() const;
    // The hands at `seconds` into the loop; negative times sample the start.
    Frame frame(double seconds) const;
    // The key lit at that moment: the frame's key during its press, else none.
    std::optional<QString> pressedKey(double seconds) const;

    static FingerMap translated(const FingerMap &hand, double dx, double dy);
    // The hand moved so that its index fingertip lands on `target`.
    static FingerMap indexPose(const FingerMap &hand, const HandJoint &target);
    static FingerMap pressedIndex(
        const HandRig::Library &library, const FingerMap &hand, Hand side, const HandJoint &tip);

private:
    QList<Segment> m_segments;
};

} // namespace fingora
