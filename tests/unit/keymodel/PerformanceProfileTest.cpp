#include "model/keymodel/PerformanceProfile.h"
#include "runtime/VirtualScheduler.h"
#include "platform/fake/FakeMotionPreference.h"
#include "platform/fake/FakePowerState.h"

#include <gtest/gtest.h>

#include <thread>

using namespace fingora;

namespace {

struct Inputs {
    FakePowerState power;
    FakeMotionPreference motion;
    VirtualScheduler mainQueue;
};

} // namespace

TEST(PerformanceProfile, ReduceMotionFollowsEachInput)
{
    struct Case {
        const char *name;
        bool lowPower;
        ThermalState thermal;
        bool reduce;
        bool expected;
    };
    const Case cases[] = {
        {"nothing asks", false, ThermalState::nominal, false, false},
        {"low power", true, ThermalState::nominal, false, true},
        {"fair thermal state", false, ThermalState::fair, false, false},
        {"serious thermal state", false, ThermalState::serious, false, true},
        {"critical thermal state", false, ThermalState::critical, false, true},
        {"the user's setting", false, ThermalState::nominal, true, true},
        {"all at once", true, ThermalState::critical, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Inputs in;
        in.power.lowPower = c.lowPower;
        in.power.thermal = c.thermal;
        in.motion.reduce = c.reduce;
        // Read at creation...
        PerformanceProfile created(in.power, in.motion, in.mainQueue);
        EXPECT_EQ(created.reduceMotion().get(), c.expected);

        // ...and on each notice.
        Inputs live;
        PerformanceProfile profile(live.power, live.motion, live.mainQueue);
        live.power.setLowPower(c.lowPower);
        live.power.setThermal(c.thermal);
        live.motion.setReduceMotion(c.reduce);
        EXPECT_EQ(profile.reduceMotion().get(), c.expected);
    }
}

TEST(PerformanceProfile, OnlyAChangedValueIsAnnounced)
{
    Inputs in;
    PerformanceProfile profile(in.power, in.motion, in.mainQueue);
    std::vector<bool> announced;
    bool storedInside = true;
    auto sub = profile.reduceMotion().subscribe([&](const bool &v) {
        announced.push_back(v);
        storedInside = profile.reduceMotion().get();
    });
    int willChange = 0;
    auto all = profile.objectWillChange.connect([&] { ++willChange; });

    in.power.setLowPower(true);
    EXPECT_FALSE(storedInside) << "observers see the new value before it is stored";
    in.power.setThermal(ThermalState::serious); // still on: no notice
    in.motion.setReduceMotion(true); // still on
    in.power.setLowPower(false); // thermal keeps it on
    in.power.setThermal(ThermalState::fair);
    in.motion.setReduceMotion(false);
    in.motion.setReduceMotion(false); // unchanged off

    EXPECT_EQ(announced, (std::vector<bool> {true, false}));
    EXPECT_EQ(willChange, 2);
}

TEST(PerformanceProfile, NoticesFromAnotherThreadUpdateOnTheMainQueue)
{
    Inputs in;
    auto profile = std::make_unique<PerformanceProfile>(in.power, in.motion, in.mainQueue);
    std::thread([&] { in.power.setLowPower(true); }).join();
    EXPECT_FALSE(profile->reduceMotion().get()) << "written only when the main queue runs";
    in.mainQueue.runPending();
    EXPECT_TRUE(profile->reduceMotion().get());

    // An update still queued when the instance goes does nothing.
    std::thread([&] { in.power.setLowPower(false); }).join();
    EXPECT_EQ(in.mainQueue.pendingCount(), 1u);
    profile.reset();
    in.mainQueue.runPending();
}

TEST(PerformanceProfile, OcclusionFlagsAreSettableAndObserved)
{
    Inputs in;
    PerformanceProfile profile(in.power, in.motion, in.mainQueue);
    int willChange = 0;
    auto all = profile.objectWillChange.connect([&] { ++willChange; });
    profile.overlayOccluded = true;
    profile.counterOccluded = true;
    profile.counterOccluded = true; // every assignment signals
    EXPECT_TRUE(profile.overlayOccluded.get());
    EXPECT_TRUE(profile.counterOccluded.get());
    EXPECT_EQ(willChange, 3);
    EXPECT_FALSE(profile.reduceMotion().get());
}

TEST(PerformanceProfile, SharedIsTheInstalledInstanceOrAQuietOne)
{
    PerformanceProfile &quiet = PerformanceProfile::shared();
    EXPECT_FALSE(quiet.reduceMotion().get());

    Inputs in;
    in.motion.reduce = true;
    auto installed = std::make_shared<PerformanceProfile>(in.power, in.motion, in.mainQueue);
    PerformanceProfile::install(installed);
    EXPECT_EQ(&PerformanceProfile::shared(), installed.get());
    EXPECT_TRUE(PerformanceProfile::shared().reduceMotion().get());

    PerformanceProfile::install(nullptr);
    EXPECT_EQ(&PerformanceProfile::shared(), &quiet);
}
