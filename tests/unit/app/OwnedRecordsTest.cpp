// The small records the settings state owns for other parts of the program: the tour's saved
// progress, the games' saved choices and the per-application placements.

#include "model/games/ArcadeEngine.h"
#include "model/placement/AppPlacementConfig.h"
#include "model/tour/OnboardingJourney.h"
#include "platform/ports/MemorySettingsStore.h"
#include "runtime/VirtualScheduler.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace fingora;

namespace {

QJsonObject savedProgress()
{
    return QJsonObject {{"page", 5}, {"furthestSection", 2}, {"started", true}, {"dismissed", true},
        {"completed", false}, {"reminderDismissed", false}, {"activeSeconds", 42.5},
        {"editedSettings", QJsonArray {"look"}}, {"gaze", "rarely"}};
}

std::optional<OnboardingJourney::Progress> read(const QJsonObject &o)
{
    MemorySettingsStore store;
    store.setData(OnboardingJourney::storeKey, QJsonDocument(o).toJson());
    OnboardingJourney journey(store);
    if (journey.progress() == OnboardingJourney::Progress {})
        return std::nullopt;
    return journey.progress();
}

} // namespace

TEST(OnboardingJourney, ReadsTheSavedProgressOrStartsOver)
{
    const auto progress = read(savedProgress());
    ASSERT_TRUE(progress);
    EXPECT_EQ(progress->page, OnboardingJourney::Page::lessonZones);
    EXPECT_EQ(progress->gaze, "rarely");
    EXPECT_FALSE(progress->hands);
    EXPECT_EQ(progress->editedSettings, QSet<QString> {"look"});

    // Every member but the answers is required; the page must name one.
    for (const char *broken : {"started", "activeSeconds", "editedSettings"}) {
        QJsonObject o = savedProgress();
        o.remove(QLatin1String(broken));
        EXPECT_FALSE(read(o)) << broken;
    }
    QJsonObject o = savedProgress();
    o.insert("page", 16);
    EXPECT_FALSE(read(o));
    o = savedProgress();
    o.insert("dismissed", 1);
    EXPECT_FALSE(read(o));
}

TEST(OnboardingJourney, ResumeIsOfferedOnlyForATourLeftEarly)
{
    MemorySettingsStore store;
    store.setData(OnboardingJourney::storeKey, QJsonDocument(savedProgress()).toJson());
    OnboardingJourney journey(store);
    EXPECT_TRUE(journey.shouldOfferResume());
    auto p = journey.progress();
    p.activeSeconds = 300;
    journey.progress = p;
    EXPECT_FALSE(journey.shouldOfferResume());
    p.activeSeconds = 0;
    p.furthestSection = 5;
    journey.progress = p;
    EXPECT_FALSE(journey.shouldOfferResume());

    journey.save();
    OnboardingJourney reread(store);
    EXPECT_EQ(reread.progress(), p);
}

TEST(ArcadeEngine, ReadsItsSavedModeAndInfiniteFlag)
{
    VirtualScheduler clock;
    MemorySettingsStore empty;
    ArcadeEngine fresh(empty, clock);
    EXPECT_EQ(fresh.mode(), ArcadeEngine::Mode::classic);
    EXPECT_FALSE(fresh.infinite());

    MemorySettingsStore saved;
    saved.setInteger("arcadeMode", 1);
    saved.setBool("arcadeInfinite", true);
    ArcadeEngine engine(saved, clock);
    EXPECT_EQ(engine.mode(), ArcadeEngine::Mode::sequential);
    EXPECT_TRUE(engine.infinite());
    EXPECT_EQ(engine.phase(), ArcadeEngine::Phase::ready);

    // A value the game does not know reads as classic.
    saved.setInteger("arcadeMode", 7);
    EXPECT_EQ(ArcadeEngine(saved, clock).mode(), ArcadeEngine::Mode::classic);
}

TEST(AppPlacementConfig, AnEntryMissingAMemberIsSkippedAndTheOthersKept)
{
    const QByteArray good
        = R"([{"appId":"a","appName":"A","anchor":"topLeft","offsetX":1,"offsetY":2}])";
    const auto list = AppPlacementConfig::listFromJson(good);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->at(0).anchor, PlacementAnchor::topLeft);
    EXPECT_EQ(AppPlacementConfig::listFromJson(AppPlacementConfig::listToJson(*list)), list);

    for (const char *bad : {R"({"appId":"a","appName":"A","anchor":"topLeft","offsetX":1})",
             R"({"appId":"a","appName":"A","anchor":"middle","offsetX":1,"offsetY":2})",
             R"({"appId":"a","appName":"A","anchor":"topLeft","offsetX":"1","offsetY":2})"}) {
        int skipped = 0;
        const QByteArray mixed = "[" + QByteArray(bad)
            + R"(,{"appId":"b","appName":"B","anchor":"center","offsetX":0,"offsetY":0}])";
        const auto kept = AppPlacementConfig::listFromJson(mixed, &skipped);
        ASSERT_TRUE(kept) << bad;
        EXPECT_EQ(kept->size(), 1) << bad;
        EXPECT_EQ(kept->value(0).appId, "b") << bad;
        EXPECT_EQ(skipped, 1) << bad;
    }
    EXPECT_FALSE(AppPlacementConfig::listFromJson(R"({"appId":"a"})")) << "not a list";
}
