// The two habit scripts of the hands question over the shipped pose library and over a
// library with a broken pose.

#include "model/hands/HandRig.h"
#include "runtime/Resources.h"
#include "model/tour/OnboardingHabitMotion.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

using namespace fingora;
using Phase = OnboardingHabitMotion::Phase;

namespace {

HandRig::Library shippedLibrary()
{
    return HandRig::loadLibrary(Resources::locate(QStringLiteral("hand_poses.json")));
}

TEST(HabitMotion, ShippedScriptsHaveEveryKey)
{
    const HandRig::Library library = shippedLibrary();
    ASSERT_FALSE(library.isEmpty());
    const OnboardingHabitMotion moving(true, library);
    const OnboardingHabitMotion home(false, library);
    EXPECT_EQ(moving.segments().size(), 30);
    EXPECT_EQ(moving.totalMs(), 5400);
    EXPECT_EQ(home.segments().size(), 33);
    EXPECT_EQ(home.totalMs(), 4290);
}

TEST(HabitMotion, MovingLoopStartsWhereItEnds)
{
    const OnboardingHabitMotion moving(true, shippedLibrary());
    const auto start = moving.frame(0);
    EXPECT_EQ(start.key, QStringLiteral("F"));
    EXPECT_EQ(start.phase, Phase::reach);
    EXPECT_FALSE(start.left.active);
    EXPECT_FALSE(start.right.active);
    // Progress 0: the start poses themselves, which are where the last segment ends.
    EXPECT_EQ(start.left.F, moving.segments().first().fromLeft);
    EXPECT_EQ(moving.segments().first().fromLeft, moving.segments().last().toLeft);
    EXPECT_EQ(moving.segments().first().fromRight, moving.segments().last().toRight);
    const auto wrapped = moving.frame(5.4);
    EXPECT_EQ(wrapped.left.F, start.left.F);
    EXPECT_EQ(wrapped.right.F, start.right.F);
    EXPECT_EQ(moving.frame(-3).left.F, start.left.F);
}

TEST(HabitMotion, FrozenMomentOfReducedMotion)
{
    const HandRig::Library library = shippedLibrary();
    const OnboardingHabitMotion moving(true, library);
    const auto m = moving.frame(1.48);
    EXPECT_EQ(m.key, QStringLiteral("E"));
    EXPECT_EQ(m.phase, Phase::press);
    EXPECT_EQ(m.left.active, QStringLiteral("index")); // E belongs to the left hand
    EXPECT_FALSE(m.right.active);
    EXPECT_EQ(moving.pressedKey(1.48), QStringLiteral("E"));

    const OnboardingHabitMotion home(false, library);
    const auto h = home.frame(1.48);
    EXPECT_EQ(h.key, QStringLiteral("F"));
    EXPECT_EQ(h.phase, Phase::release);
    EXPECT_EQ(home.pressedKey(1.48), std::nullopt);
    // Eased progress 0.6064 between the reached and the rest hand.
    const auto &seg = home.segments().at(11);
    ASSERT_EQ(seg.key, QStringLiteral("F"));
    ASSERT_EQ(seg.phase, Phase::release);
    const HandJoint from = seg.fromLeft.value(QStringLiteral("index")).last();
    const HandJoint to = seg.toLeft.value(QStringLiteral("index")).last();
    const HandJoint got = h.left.F.value(QStringLiteral("index")).last();
    const double eased = 0.6064;
    EXPECT_NEAR(got.x, from.x + (to.x - from.x) * eased, 0.01 * std::abs(to.x - from.x) + 1e-6);
    EXPECT_NEAR(got.y, from.y + (to.y - from.y) * eased, 0.01 * std::abs(to.y - from.y) + 1e-6);
}

TEST(HabitMotion, SegmentHoldsItsEndPoseForTheLastQuarter)
{
    const OnboardingHabitMotion moving(true, shippedLibrary());
    // The first segment lasts 280 ms: from 210 ms on it shows its end pose.
    const auto &first = moving.segments().first();
    EXPECT_EQ(moving.frame(0.21).left.F, first.toLeft);
    EXPECT_EQ(moving.frame(0.27).right.F, first.toRight);
    EXPECT_NE(moving.frame(0.1).left.F, first.toLeft);
}

TEST(HabitMotion, HomePressUsesTheKeysOwnFinger)
{
    const OnboardingHabitMotion home(false, shippedLibrary());
    const auto &press = home.segments().at(1);
    EXPECT_EQ(press.key, QStringLiteral("H"));
    EXPECT_EQ(press.finger, QStringLiteral("index"));
    const auto &pPress = home.segments().at(28);
    EXPECT_EQ(pPress.key, QStringLiteral("P"));
    EXPECT_EQ(pPress.finger, QStringLiteral("pinky"));
    EXPECT_EQ(pPress.side, Hand::right);
}

// A joint of two numbers makes the loader leave the pose "E" out, so both scripts skip E and
// play the rest.
TEST(HabitMotion, BrokenPoseIsSkipped)
{
    QFile file(Resources::locate(QStringLiteral("hand_poses.json")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QJsonObject doc = QJsonDocument::fromJson(file.readAll()).object();
    QJsonObject e = doc.value(QStringLiteral("E")).toObject();
    QJsonObject parts = e.value(QStringLiteral("F")).toObject();
    QJsonArray middle = parts.value(QStringLiteral("middle")).toArray();
    middle.replace(0, QJsonArray {649.5, 827});
    parts.insert(QStringLiteral("middle"), middle);
    e.insert(QStringLiteral("F"), parts);
    doc.insert(QStringLiteral("E"), e);
    const HandRig::Library library = HandRig::decodeLibrary(QJsonDocument(doc).toJson());
    ASSERT_FALSE(library.contains(QStringLiteral("E")));
    ASSERT_TRUE(library.contains(QStringLiteral("F")));

    const OnboardingHabitMotion moving(true, library);
    const OnboardingHabitMotion home(false, library);
    EXPECT_EQ(moving.segments().size(), 24);
    EXPECT_EQ(home.segments().size(), 27);
    for (const auto &s : moving.segments())
        EXPECT_NE(s.key, QStringLiteral("E"));
    // Sampling still works all the way round.
    for (int ms = 0; ms < moving.totalMs(); ms += 90)
        EXPECT_FALSE(moving.frame(ms / 1000.0).key.isEmpty());
}

TEST(HabitMotion, EmptyLibraryGivesEmptyHands)
{
    const OnboardingHabitMotion moving(true, HandRig::Library {});
    EXPECT_TRUE(moving.segments().isEmpty());
    const auto f = moving.frame(2.0);
    EXPECT_TRUE(f.left.F.isEmpty());
    EXPECT_TRUE(f.right.F.isEmpty());
    EXPECT_EQ(f.key, QStringLiteral("F"));
    EXPECT_EQ(moving.pressedKey(2.0), std::nullopt);
}

} // namespace
