#pragma once
// The tour's saved progress: the page shown, how far the user came, the two answers, whether the
// tour was started, left or finished, and the typing counted since it was left early. Read from
// the store at creation and written back whole on every save. Main thread only.

#include "runtime/Date.h"
#include "runtime/Published.h"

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
    static constexpr int pageCount = 16;
    static constexpr int sectionCount = 6;

    // The numbered step a page belongs to (0 to 5).
    static int section(Page page);
    static bool isPlacement(Page page);
    // None outside 0 to 15.
    static std::optional<Page> pageFromRaw(int raw);

    // Reads the saved progress; nothing saved or an unreadable record gives the default progress.
    explicit OnboardingJourney(SettingsStore &defaults);
    OnboardingJourney(const OnboardingJourney &) = delete;
    OnboardingJourney &operator=(const OnboardingJourney &) = delete;

    Signal<> objectWillChange;
    Published<Progress> progress {Progress {}, &objectWillChange};
    // The user tried to go on from a question without answering it; not saved.
    Published<bool> needsAnswer {false, &objectWillChange};

    // The tour is shown: started and no longer dismissed.
    void start();
    // Back to the first page with everything forgotten except the settings the user chose by
    // hand, then started.
    void restart();
    // Closed, finished or left; a finished tour stays finished whatever later calls say.
    void dismiss(bool completed);
    void go(Page page);
    // The next page, or only `needsAnswer` on an unanswered question.
    void next();
    bool canAdvance() const;
    // "flow", "support" or "learn", from the two answers.
    QString profile() const;

    // Left early (not finished, reminder not hidden, not past section 4) with less than 300 s of
    // typing counted since.
    bool shouldOfferResume() const;
    // One typed key while the tour is not shown: gaps of up to 15 s count as active typing, and
    // 300 s of it end the resume offer. Saved every 10 s counted, not on every key.
    void noteActiveUse(Date now);
    void save();

private:
    template<class F> void change(F &&edit)
    {
        Progress p = progress();
        edit(p);
        progress = std::move(p);
    }

    SettingsStore &m_defaults;
    std::optional<Date> m_lastUse;
    double m_lastSavedUse = 0;
};

} // namespace fingora
