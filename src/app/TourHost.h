#pragma once
// Hosts the onboarding tour in an ordinary window: opens it at the first launch, on request
// from the tray, the settings or the command line, puts the overlay away while it is up and
// brings it back afterwards, and records where the tour stopped when the window closes.

#include "model/overlay/OverlayControl.h"
#include "model/tour/Tour.h"
#include "runtime/Subscription.h"
#include "ui/tour/OnboardingView.h"

#include <QMargins>
#include <QObject>
#include <QPointF>
#include <QRect>

#include <memory>
#include <optional>

namespace fingora {

class AppDelegate;
class DesktopSession;

class TourHost : public QObject, public Tour {
    Q_OBJECT
public:
    struct Services {
        AppDelegate &delegate;
        AppState::Services stateServices;
        PermissionRequests *permissionRequests = nullptr;
        // The overlay keyboard, which makes way for the tour and comes back after it.
        OverlayControl &overlay;
        // Shows the running program in the desktop's file manager.
        DesktopSession &session;
        QString applicationPath;
    };

    // The tour window follows the overlay from now on, as the overlay tells.
    explicit TourHost(Services services, QObject *parent = nullptr);
    ~TourHost() override;

    void presentOnboarding();
    // The window closed (not at quit): the page is recorded and the overlay comes back.
    void finishOnboarding();
    // Sizes the window to the screen and centres it.
    void positionOnboardingWindow();

    // Where the tour window goes in `available` (the screen's work area) when the window manager
    // draws `frame` around it: the full-size page where it fits, otherwise a shorter or narrower
    // one (the page scrolls), so the whole window, title bar and footer included, stays on screen.
    struct WindowPlacement {
        QRect frame;
        QSize content;
        QSize minimum;
    };
    static WindowPlacement placeWindow(const QRect &available, const QMargins &frame);
    // Tour.
    void showOnboardingIfNeeded() override;
    void showOnboarding() override;
    void handleOnboardingSlotChanged(qint64 slot) override;
    bool isPresenting() const override;
    bool isWindowVisible() const override;
    void noteActiveUse(Date now) override;

    OnboardingView *view() const { return m_view.get(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    // The tour window opened or closed: the program's other floating windows make way for it.
    void presentingChanged();

private:
    void onboardingPanelDidMove();
    void positionOverlayForOnboarding(bool animated);
    // While the practice hub is open the keyboard is practice's to place (beside the hub, in
    // the screen they share): the tour neither parks it nor takes it along.
    bool practiceHoldsTheKeyboard() const;

    Services m_services;
    std::unique_ptr<OnboardingView> m_view;
    bool m_startedAsFirstRun = false;
    bool m_overlayWasVisible = false;
    bool m_overlayVisibleSetting = false;
    bool m_programmaticMove = false;
    std::optional<QPoint> m_lastOrigin;
    // Where our own last move put the window: the window manager reports it late, and that
    // report is no drag of the user's.
    std::optional<QPoint> m_requestedOrigin;
    QMargins m_placedWithFrame;
    Subscription m_followOverlay;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

} // namespace fingora
