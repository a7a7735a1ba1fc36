#pragma once
// The tour's saved progress: the page shown, how far the user came, the two answers, whether the
// tour was started, left or finished, and the typing counted since it was left early. Read from
// the store at creation and written back whole on every save. Main thread only.

#include "model/core/Published.h"

#include <QByteArray>
#include <QSet>
#include <QString>

#include <optional>

namespace fingora {

class SettingsStore;

class OnboardingJourney {
public:
    enum class Page : int {
        welcome = 0,
        permissions,
        gaze,
        hands,
        lessonHands,
        lessonZones,
        lessonP,
        lessonHome,
        lessonBumps,
        recommendation,
        style,
        practice,
        room,
        follow,
        pause,
        done,
    };

    struct Progress {
        Page page = Page::welcome;
        int furthestSection = 0;
        std::optional<QString> gaze;
        std::optional<QString> hands;
        bool started = false;
        bool dismissed = false;
        bool completed = false;
        bool reminderDismissed = false;
        double activeSeconds = 0;
        QSet<QString> editedSettings;

        QByteArray toJson() const;
        // Every member but the two answers is required with its own type, and the page must be
        // 0 to 15; anything else makes the whole record unreadable.
        static std::optional<Progress> fromJson(const QByteArray &json);

        bool operator==(const Progress &) const = default;
    };

    static inline const QString storeKey = QStringLiteral("onboardingJourneyV2");

    // Reads the saved progress; nothing saved or an unreadable record gives the default progress.
    explicit OnboardingJourney(SettingsStore &defaults);
    OnboardingJourney(const OnboardingJourney &) = delete;
    OnboardingJourney &operator=(const OnboardingJourney &) = delete;

    Signal<> objectWillChange;
    Published<Progress> progress {Progress {}, &objectWillChange};

    // Left early (not finished, reminder not hidden, not past section 4) with less than 300 s of
    // typing counted since.
    bool shouldOfferResume() const;
    void save();

private:
    SettingsStore &m_defaults;
};

} // namespace fingora
