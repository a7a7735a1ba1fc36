#include "model/app/CommandNotifications.h"

#include <gtest/gtest.h>

using namespace fingora;
using C = CommandNotifications;

// Other processes and stored scripts know the commands by these strings.
TEST(CommandNotifications, EachNameIsItsOwnString)
{
    const std::pair<const QString *, const char *> names[] = {
        {&C::reloadOverlay, "reloadOverlay"},
        {&C::openSettingsRequested, "openSettingsRequested"},
        {&C::checkForUpdatesRequested, "checkForUpdatesRequested"},
        {&C::replayOnboarding, "replayOnboarding"},
        {&C::permissionPrimerRequested, "permissionPrimerRequested"},
        {&C::hideOverlayRequested, "hideOverlayRequested"},
        {&C::toolFocusRequested, "toolFocusRequested"},
        {&C::snoozeOverlayRequested, "snoozeOverlayRequested"},
        {&C::cancelSnoozeRequested, "cancelSnoozeRequested"},
        {&C::practiceHubRequested, "practiceHubRequested"},
        {&C::snoozeCounterRequested, "snoozeCounterRequested"},
        {&C::cancelCounterSnoozeRequested, "cancelCounterSnoozeRequested"},
        {&C::disableCounterRequested, "disableCounterRequested"},
        {&C::excludeFrontAppRequested, "excludeFrontAppRequested"},
        {&C::overlayDragBegan, "overlayDragBegan"},
        {&C::overlayDragChanged, "overlayDragChanged"},
        {&C::overlayDragEnded, "overlayDragEnded"},
        {&C::minutesKey, "minutes"},
        {&C::exerciseKey, "exercise"},
        {&C::toolKey, "tool"},
    };
    for (const auto &[constant, text] : names)
        EXPECT_EQ(*constant, QString::fromUtf8(text));
}

TEST(CommandNotifications, SnoozeMinutesFallBackToThirty)
{
    const std::pair<QVariant, int> cases[] = {
        {QVariant(10), 10},
        {QVariant(qint64(60)), 60},
        {QVariant(-1), -1}, // until tomorrow
        {QVariant(), 30},
        {QVariant(QStringLiteral("10")), 30},
        {QVariant(12.5), 30},
        {QVariant(qint64(1) << 40), 30},
    };
    for (const auto &[value, expected] : cases) {
        Notification n {C::snoozeOverlayRequested, {}, {}};
        if (value.isValid())
            n.userInfo.insert(C::minutesKey, value);
        EXPECT_EQ(C::snoozeMinutes(n), expected) << value.toString().toStdString();
    }
}

TEST(CommandNotifications, HubRequestOpensTheNamedExerciseOrTheChooser)
{
    const std::pair<QVariant, HubExercise> cases[] = {
        {QVariant(QStringLiteral("ladder")), HubExercise::ladder},
        {QVariant(QStringLiteral("arcade")), HubExercise::arcade},
        {QVariant(QStringLiteral("sushi")), HubExercise::sushi},
        {QVariant(QStringLiteral("timed")), HubExercise::chooser},
        {QVariant(QStringLiteral("Ladder")), HubExercise::chooser},
        {QVariant(3), HubExercise::chooser},
        {QVariant(), HubExercise::chooser},
    };
    for (const auto &[value, expected] : cases) {
        Notification n {C::practiceHubRequested, {}, {}};
        if (value.isValid())
            n.userInfo.insert(C::exerciseKey, value);
        EXPECT_EQ(C::requestedExercise(n), expected) << value.toString().toStdString();
    }
}

TEST(NotificationCenter, DeliversByNameUntilTheObserverEnds)
{
    NotificationCenter center;
    QStringList seen;
    Subscription hub = center.observe(C::practiceHubRequested, [&](const Notification &n) {
        seen << n.name + QLatin1Char(':') + n.userInfo.value(C::exerciseKey).toString();
    });
    Subscription exclude = center.observe(C::excludeFrontAppRequested,
        [&](const Notification &n) { seen << n.name + QLatin1Char(':') + n.object.toString(); });
    center.post(C::practiceHubRequested, {}, {{C::exerciseKey, QStringLiteral("sushi")}});
    center.post(C::excludeFrontAppRequested, QStringLiteral("org.gnome.Terminal"));
    center.post(C::reloadOverlay); // nobody listens
    hub.cancel();
    center.post(C::practiceHubRequested);
    EXPECT_EQ(seen,
        (QStringList {QStringLiteral("practiceHubRequested:sushi"),
            QStringLiteral("excludeFrontAppRequested:org.gnome.Terminal")}));
}

TEST(NotificationCenter, ObserverMayStopListeningWhileHandling)
{
    NotificationCenter center;
    int calls = 0;
    Subscription once;
    once = center.observe(C::reloadOverlay, [&](const Notification &) {
        ++calls;
        once.cancel();
    });
    center.post(C::reloadOverlay);
    center.post(C::reloadOverlay);
    EXPECT_EQ(calls, 1);
}
