#pragma once
// The application delegate's neighbours as a test sets them: the program's steps, the overlay,
// the field tracker, the practice hub, the speed counter, the tour, tool focus and the coach,
// each writing the commands a test watches into one shared log, in order; the launch steps and
// questions nobody watches do nothing and answer no.

#include "app/AppDelegate.h"
#include "app/ProgramSteps.h"
#include "model/app/CoachPreviewRequest.h"
#include "model/counter/SpeedCounter.h"
#include "model/hands/CoachCommands.h"
#include "model/hub/PracticeHub.h"
#include "model/overlay/OverlayControl.h"
#include "model/shortcuts/ToolFocus.h"
#include "model/tour/Tour.h"
#include "support/QuietFieldTracker.h"

#include <QStringList>

namespace fingora::testing {

class FakeDelegateNeighbours {
public:
    explicit FakeDelegateNeighbours(QStringList &log)
        : m_program(log)
        , m_overlay(log)
        , m_placement(log)
        , m_hub(log)
        , m_counter(log)
        , m_tour(log)
        , m_coach(log)
    { }

    AppDelegate::Neighbours neighbours()
    {
        return {m_program, m_overlay, m_placement, m_hub, m_counter, m_tour, m_toolFocus, m_coach};
    }

private:
    class Logging {
    public:
        explicit Logging(QStringList &log)
            : m_log(log)
        { }

    protected:
        void note(const QString &line) const { m_log << line; }

    private:
        QStringList &m_log;
    };

    struct Program final : ProgramSteps, Logging {
        using Logging::Logging;
        void setupOverlayWindow() override { }
        void setupKeyboardListener() override { }
        void afterSettingsLoaded() override { }
        void setupOverlayPolicies() override { }
        void setupSystemObservers() override { }
        void setupSettingsPanel() override { }
        void setupOverlayObservers() override { }
        void setUpHomeRowCoach() override { }
        void stopForQuit() override { note(QStringLiteral("stopForQuit")); }
        void quitApplication() override { }
        void reloadOverlay() override { note(QStringLiteral("reloadOverlay")); }
        void showPermissionPrimer() override { note(QStringLiteral("showPermissionPrimer")); }
        std::optional<QPointF> mouseLocation() const override { return std::nullopt; }
    };

    struct Overlay final : OverlayControl, Logging {
        using Logging::Logging;
        OverlayPanel *panel() const override { return nullptr; }
        Hiding hiding() const override { return {}; }
        void forgetHiding() override { }
        void forgetAutoHidden() override { }
        bool isPresentingTour() const override { return false; }
        void setPresentingTour(bool) override { }
        void restoreHidingFromBeforeTour() override { }
        bool tourWindowFollows() const override { return false; }
        void setTourWindowFollows(bool) override { }
        Signal<> &tourWindowMustFollow() override { return m_follow; }
        void toggle(bool) override { }
        void summon() override { note(QStringLiteral("reopen")); }
        void showForSettings() override { note(QStringLiteral("summonOverlayForSettings")); }
        void hideFromButton() override { }
        void snooze(int minutes) override { note(QStringLiteral("snoozeOverlay %1").arg(minutes)); }
        void cancelSnooze() override { }
        void scheduleAutoHide() override { }
        void cancelAutoHide() override { }
        void undim() override { }
        void rescheduleFlowDimIfIdle() override { }
        bool frontAppExcluded() const override { return false; }
        std::optional<RunningApplication> lastNonOwnFrontApp() const override
        {
            return std::nullopt;
        }
        bool isOwnApplication(const RunningApplication &) const override { return false; }

    private:
        Signal<> m_follow;
    };

    struct Placement final : QuietFieldTracker, Logging {
        using Logging::Logging;
        void reapplyPlacementForFrontApp() override { note(QStringLiteral("reapplyPlacement")); }
    };

    struct Hub final : PracticeHub, Logging {
        using Logging::Logging;
        void open(HubExercise exercise) override
        {
            note(QStringLiteral("openPracticeHub %1").arg(int(exercise)));
        }
        void showChooser() override { }
        void hide() override { }
        void dock(const QRectF &, std::optional<QRectF>, const PracticeUnit::HubPlace &) override { }
        double neededHeight() const override { return 0; }
        std::optional<QRectF> panelFrame() const override { return std::nullopt; }
    };

    struct Counter final : SpeedCounter, Logging {
        using Logging::Logging;
        void refresh() override { }
        void keepClear() override { }
        void snooze(int minutes) override { note(QStringLiteral("snoozeCounter %1").arg(minutes)); }
        void cancelSnooze() override { note(QStringLiteral("cancelCounterSnooze")); }
        void showHiddenHint() override { note(QStringLiteral("showCounterHiddenHint")); }
        void moveToFocusedFieldScreen() override { }
    };

    struct TheTour final : Tour, Logging {
        using Logging::Logging;
        void showOnboardingIfNeeded() override { note(QStringLiteral("showOnboardingIfNeeded")); }
        void showOnboarding() override { note(QStringLiteral("showOnboarding")); }
        bool isPresenting() const override { return false; }
        bool isWindowVisible() const override { return false; }
        void noteActiveUse(Date) override { }
        void handleOnboardingSlotChanged(qint64) override { }
    };

    struct Tools final : ToolFocus {
        void handleToolFocusRequested(const Notification &) override { }
    };

    struct Coach final : CoachCommands, Logging {
        using Logging::Logging;
        void playPreview(const CoachPreviewRequest &r) override
        {
            note(QStringLiteral("coach %1 %2 %3").arg(r.variant).arg(int(r.help)).arg(r.tipIndex));
        }
        void saveNow() override { }
    };

    Program m_program;
    Overlay m_overlay;
    Placement m_placement;
    Hub m_hub;
    Counter m_counter;
    TheTour m_tour;
    Tools m_toolFocus;
    Coach m_coach;
};

} // namespace fingora::testing
