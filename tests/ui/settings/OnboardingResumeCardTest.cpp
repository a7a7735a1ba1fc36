// The settings window's reminder of a tour left early: when it shows, and its two buttons.

#include "ui/settings/OnboardingResumeCard.h"
#include "model/tour/TourSettings.h"
#include "ui/settings/SettingsPanelFixture.h"

#include <QAbstractButton>

#include <gtest/gtest.h>

using namespace fingora;
using namespace fingora::testing;

namespace {

// A tour left early on the style page.
void leaveEarly(OnboardingJourney &journey)
{
    journey.go(OnboardingJourney::Page::style);
    journey.dismiss(false);
}

QAbstractButton *button(QWidget &card, const QString &name)
{
    for (QAbstractButton *b : card.findChildren<QAbstractButton *>()) {
        if (b->accessibleName() == name || b->text() == name)
            return b;
    }
    return nullptr;
}

} // namespace

TEST(OnboardingResumeCard, ShowsOnlyForATourLeftEarlyWithBothPermissions)
{
    struct Case {
        bool completed;
        bool inputMonitoring;
        bool accessibility;
        bool leftEarly;
        bool shows;
    };
    const Case cases[] = {
        {false, true, true, true, true},
        {false, false, true, true, false},
        {false, true, false, true, false},
        {true, true, true, true, false},
        {false, true, true, false, false},
    };
    for (const Case &c : cases) {
        SettingsPanelFixture f;
        f.h.permissions.inputMonitoring = c.inputMonitoring;
        f.h.permissions.accessibility = c.accessibility;
        f.state->refreshPermissions();
        f.state->tourSettings().hasCompletedOnboarding = c.completed;
        if (c.leftEarly)
            leaveEarly(f.state->onboardingJourney);
        EXPECT_EQ(OnboardingResumeCard::shows(*f.state, f.state->onboardingJourney), c.shows)
            << c.completed << c.inputMonitoring << c.accessibility << c.leftEarly;
    }
}

TEST(OnboardingResumeCard, ContinuesTheTourOrHidesTheReminderForGood)
{
    SettingsPanelFixture f;
    f.h.permissions.inputMonitoring = f.h.permissions.accessibility = true;
    f.state->refreshPermissions();
    leaveEarly(f.state->onboardingJourney);
    OnboardingResumeCard card(f.context, f.state->onboardingJourney);
    card.show();
    f.settle();
    ASSERT_TRUE(card.isVisible());

    QAbstractButton *resume = button(card, "Fortsett oppsettet");
    ASSERT_TRUE(resume);
    resume->click();
    EXPECT_EQ(f.posted, QStringList {"replayOnboarding"});

    QAbstractButton *hide = button(card, "Skjul påminnelsen");
    ASSERT_TRUE(hide);
    hide->click();
    f.settle();
    EXPECT_FALSE(card.isVisible());
    // Saved: a later start does not offer it again.
    OnboardingJourney reread(f.h.store);
    EXPECT_TRUE(reread.progress().reminderDismissed);
    EXPECT_FALSE(reread.shouldOfferResume());
}
