#pragma once
// The commands posted on the default notification centre: each name's string is the name
// itself. Payloads travel in the user information under "minutes", "exercise" and "tool";
// excludeFrontAppRequested carries the application to exclude as its object.

#include "model/app/AppEnums.h"
#include "model/app/NotificationCenter.h"

#include <QString>
#include <QStringList>

namespace fingora {

struct CommandNotifications {
    static inline const QString reloadOverlay = QStringLiteral("reloadOverlay");
    static inline const QString openSettingsRequested = QStringLiteral("openSettingsRequested");
    static inline const QString checkForUpdatesRequested
        = QStringLiteral("checkForUpdatesRequested");
    static inline const QString replayOnboarding = QStringLiteral("replayOnboarding");
    static inline const QString permissionPrimerRequested
        = QStringLiteral("permissionPrimerRequested");
    static inline const QString hideOverlayRequested = QStringLiteral("hideOverlayRequested");
    static inline const QString toolFocusRequested = QStringLiteral("toolFocusRequested");
    static inline const QString snoozeOverlayRequested = QStringLiteral("snoozeOverlayRequested");
    static inline const QString cancelSnoozeRequested = QStringLiteral("cancelSnoozeRequested");
    static inline const QString practiceHubRequested = QStringLiteral("practiceHubRequested");
    static inline const QString snoozeCounterRequested = QStringLiteral("snoozeCounterRequested");
    static inline const QString cancelCounterSnoozeRequested
        = QStringLiteral("cancelCounterSnoozeRequested");
    static inline const QString disableCounterRequested = QStringLiteral("disableCounterRequested");
    static inline const QString excludeFrontAppRequested
        = QStringLiteral("excludeFrontAppRequested");
    static inline const QString overlayDragBegan = QStringLiteral("overlayDragBegan");
    static inline const QString overlayDragChanged = QStringLiteral("overlayDragChanged");
    static inline const QString overlayDragEnded = QStringLiteral("overlayDragEnded");

    // Payload keys.
    static inline const QString minutesKey = QStringLiteral("minutes");
    static inline const QString exerciseKey = QStringLiteral("exercise");
    static inline const QString toolKey = QStringLiteral("tool");

    // The snooze length of a snooze request: its integer "minutes", else 30.
    static int snoozeMinutes(const Notification &notification);
    // The hub screen a hub request opens: ladder, arcade or sushi by name, else the chooser.
    static HubExercise requestedExercise(const Notification &notification);
    // The tool id of a tool-focus request, or empty.
    static QString toolId(const Notification &notification);
};

} // namespace fingora
