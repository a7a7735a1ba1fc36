// The tour's journey: moving through the pages, restarting, leaving and finishing, the answers'
// profile, and the typing that ends the offer to resume.

#include "model/tour/OnboardingJourney.h"
#include "platform/ports/MemorySettingsStore.h"

#include <gtest/gtest.h>

using namespace fingora;

namespace onboarding_journey_test {

using Page = OnboardingJourney::Page;

namespace {

// Counts the progress saves.
class CountingStore : public MemorySettingsStore {
public:
    void setObject(const QString &key, const QVariant &value) override
    {
        if (key == OnboardingJourney::storeKey)
            ++saves;
        MemorySettingsStore::setObject(key, value);
    }
    int saves = 0;
};

OnboardingJourney::Progress saved(const SettingsStore &store)
{
    return OnboardingJourney::Progress::fromJson(*store.dataValue(OnboardingJourney::storeKey))
        .value();
}

} // namespace

TEST(OnboardingJourneyFlow, RestartForgetsEverythingButTheSettingsChosenByHand)
{
    CountingStore store;
    OnboardingJourney journey(store);
    OnboardingJourney::Progress p;
    p.page = Page::practice;
    p.furthestSection = 5;
    p.gaze = QStringLiteral("rarely");
    p.hands = QStringLiteral("home");
    p.dismissed = p.completed = p.reminderDismissed = true;
    p.activeSeconds = 120;
    p.editedSettings = {QStringLiteral("hands"), QStringLiteral("look")};
    journey.progress = p;
    journey.needsAnswer = true;

    journey.restart();

    OnboardingJourney::Progress expected;
    expected.started = true;
    expected.editedSettings = p.editedSettings;
    EXPECT_EQ(journey.progress(), expected);
    EXPECT_FALSE(journey.needsAnswer());
    EXPECT_EQ(saved(store), expected);
}

TEST(OnboardingJourneyFlow, ASettingNameThatIsNoTextCostsOnlyItself)
{
    const auto p = OnboardingJourney::Progress::fromJson(
        R"({"page":2,"furthestSection":1,"activeSeconds":3,"started":true,"dismissed":false,)"
        R"("completed":false,"reminderDismissed":false,"editedSettings":["hands",7,"look"]})");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->editedSettings, (QSet<QString> {QStringLiteral("hands"), QStringLiteral("look")}));
    EXPECT_TRUE(p->started);
}

TEST(OnboardingJourneyFlow, AFinishedTourStaysFinishedWhenTheWindowCloses)
{
    CountingStore store;
    OnboardingJourney journey(store);
    journey.start();
    journey.dismiss(true);
    journey.dismiss(false);
    EXPECT_TRUE(journey.progress().completed);
    EXPECT_TRUE(journey.progress().dismissed);
    EXPECT_TRUE(saved(store).completed);

    // Showing it again clears only the dismissal.
    journey.start();
    EXPECT_FALSE(journey.progress().dismissed);
    EXPECT_TRUE(journey.progress().completed);
}

TEST(OnboardingJourneyFlow, AQuestionHoldsTheTourUntilItIsAnswered)
{
    CountingStore store;
    OnboardingJourney journey(store);
    journey.go(Page::gaze);
    const int saves = store.saves;

    journey.next();
    EXPECT_EQ(journey.progress().page, Page::gaze);
    EXPECT_TRUE(journey.needsAnswer());
    EXPECT_EQ(store.saves, saves);

    auto p = journey.progress();
    p.gaze = QStringLiteral("often");
    journey.progress = p;
    journey.next();
    EXPECT_EQ(journey.progress().page, Page::hands);
    EXPECT_FALSE(journey.needsAnswer());
    EXPECT_FALSE(journey.canAdvance());

    // The last page has nowhere to go and saves nothing.
    journey.go(Page::done);
    const int atDone = store.saves;
    journey.next();
    EXPECT_EQ(journey.progress().page, Page::done);
    EXPECT_EQ(store.saves, atDone);
}

TEST(OnboardingJourneyFlow, GoingBackKeepsTheFurthestSection)
{
    CountingStore store;
    OnboardingJourney journey(store);
    journey.go(Page::style);
    journey.go(Page::welcome);
    EXPECT_EQ(journey.progress().furthestSection, 3);
    EXPECT_EQ(saved(store).page, Page::welcome);
}

TEST(OnboardingJourneyFlow, SectionsOfThePages)
{
    const std::pair<Page, int> cases[] = {{Page::welcome, 0}, {Page::permissions, 1},
        {Page::gaze, 2}, {Page::recommendation, 2}, {Page::style, 3}, {Page::practice, 4},
        {Page::room, 5}, {Page::done, 5}};
    for (const auto &[page, section] : cases)
        EXPECT_EQ(OnboardingJourney::section(page), section) << static_cast<int>(page);
    EXPECT_FALSE(OnboardingJourney::pageFromRaw(16));
    EXPECT_FALSE(OnboardingJourney::pageFromRaw(-1));
}

TEST(OnboardingJourneyFlow, ProfileFromTheTwoAnswers)
{
    struct Case {
        std::optional<QString> gaze;
        std::optional<QString> hands;
        const char *profile;
    };
    const Case cases[] = {
        {"rarely", "home", "flow"},
        {"sometimes", "home", "support"},
        {"often", "home", "learn"},
        {std::nullopt, "home", "learn"},
        {"rarely", "moving", "learn"},
        {"rarely", std::nullopt, "learn"},
    };
    MemorySettingsStore store;
    OnboardingJourney journey(store);
    for (const Case &c : cases) {
        auto p = journey.progress();
        p.gaze = c.gaze;
        p.hands = c.hands;
        journey.progress = p;
        EXPECT_EQ(journey.profile(), QLatin1String(c.profile))
            << c.gaze.value_or("-").toStdString() << " " << c.hands.value_or("-").toStdString();
    }
}

TEST(OnboardingJourneyFlow, TypingAfterLeavingEarlyEndsTheResumeOffer)
{
    CountingStore store;
    OnboardingJourney journey(store);
    const Date t0 = Date::fromSecondsSince1970(1'000'000);

    // Not counted while the tour runs.
    journey.start();
    journey.noteActiveUse(t0);
    journey.noteActiveUse(t0 + 5);
    EXPECT_EQ(journey.progress().activeSeconds, 0);

    journey.dismiss(false);
    const int saves = store.saves;
    journey.noteActiveUse(t0 + 10); // only remembered
    journey.noteActiveUse(t0 + 26); // 16 s apart: a break
    EXPECT_EQ(journey.progress().activeSeconds, 0);
    journey.noteActiveUse(t0 + 31);
    journey.noteActiveUse(t0 + 35);
    EXPECT_EQ(journey.progress().activeSeconds, 9);
    EXPECT_EQ(store.saves, saves); // under 10 s counted: kept in memory
    journey.noteActiveUse(t0 + 36);
    EXPECT_EQ(journey.progress().activeSeconds, 10);
    EXPECT_EQ(store.saves, saves + 1);
    EXPECT_EQ(saved(store).activeSeconds, 10);

    auto p = journey.progress();
    p.activeSeconds = 298;
    journey.progress = p;
    journey.noteActiveUse(t0 + 41);
    EXPECT_EQ(journey.progress().activeSeconds, 300);
    EXPECT_EQ(saved(store).activeSeconds, 300);
    EXPECT_FALSE(journey.shouldOfferResume());
    journey.noteActiveUse(t0 + 42);
    EXPECT_EQ(journey.progress().activeSeconds, 300);
}

// A saved section or typing time the tour could not have counted is read within what it counts,
// so the offer to resume ends as it would have.
TEST(OnboardingJourneyFlow, ASavedProgressIsReadWithinWhatTheTourCounts)
{
    const struct {
        const char *furthest;
        const char *seconds;
        int section;
        double counted;
    } cases[] = {
        {"-3", "-500", 0, 0},
        {"3000000000", "1e9", OnboardingJourney::sectionCount - 1, 300},
        {"2", "42.5", 2, 42.5},
    };
    for (const auto &c : cases) {
        const QByteArray json = QByteArray(R"({"page":0,"furthestSection":)") + c.furthest
            + R"(,"activeSeconds":)" + c.seconds
            + R"(,"started":true,"dismissed":true,"completed":false,)"
              R"("reminderDismissed":false,"editedSettings":[]})";
        const auto p = OnboardingJourney::Progress::fromJson(json);
        ASSERT_TRUE(p) << c.furthest;
        EXPECT_EQ(p->furthestSection, c.section) << c.furthest;
        EXPECT_EQ(p->activeSeconds, c.counted) << c.seconds;
    }
}

TEST(OnboardingJourneyFlow, AfterARestartTheCountSavesAgainOnlyTenSecondsPastItsLastSave)
{
    CountingStore store;
    OnboardingJourney journey(store);
    const Date t0 = Date::fromSecondsSince1970(2'000'000);
    journey.dismiss(false);
    for (int i = 0; i <= 2; ++i)
        journey.noteActiveUse(t0 + i * 5); // 10 s: saved
    ASSERT_EQ(saved(store).activeSeconds, 10);

    journey.restart();
    journey.dismiss(false);
    const int saves = store.saves;
    for (int i = 0; i <= 3; ++i)
        journey.noteActiveUse(t0 + 100 + i * 5); // 15 s, under the 10 + 10 last saved
    EXPECT_EQ(store.saves, saves);
    journey.noteActiveUse(t0 + 120);
    EXPECT_EQ(store.saves, saves + 1);
    EXPECT_EQ(saved(store).activeSeconds, 20);
}

} // namespace onboarding_journey_test
