#include "app/TourHost.h"

#include "app/AppDelegate.h"
#include "model/keymodel/PerformanceProfile.h"
#include "model/overlay/OverlayControl.h"
#include "model/overlay/OverlayPanel.h"
#include "model/overlay/OverlaySettings.h"
#include "model/overlay/ScreenCoordinates.h"
#include "model/shortcuts/ShortcutSettings.h"
#include "model/tour/TourSettings.h"
#include "ui/overlay/OverlayWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <algorithm>

namespace fingora {

namespace {

// What the window manager draws around the window; zero before it has framed it.
QMargins frameOf(const QWidget &window)
{
    const QRect inner = window.geometry();
    const QRect outer = window.frameGeometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
        outer.bottom() - inner.bottom()};
}

} // namespace

TourHost::TourHost(Services services, QObject *parent)
    : QObject(parent)
    , m_services(std::move(services))
    , m_followOverlay(
          m_services.overlay.tourWindowMustFollow().connect([this] { positionOnboardingWindow(); }))
{ }

TourHost::~TourHost()
{
    if (m_view)
        m_view->removeEventFilter(this);
}

bool TourHost::isPresenting() const
{
    return m_services.overlay.isPresentingTour();
}

bool TourHost::isWindowVisible() const
{
    return m_view && m_view->isVisible();
}

void TourHost::noteActiveUse(Date now)
{
    m_services.delegate.appState().onboardingJourney.noteActiveUse(now);
}

void TourHost::showOnboardingIfNeeded()
{
    AppState &state = m_services.delegate.appState();
    if (!state.tourSettings().hasCompletedOnboarding()
        && !state.onboardingJourney.progress().dismissed)
        presentOnboarding();
}

void TourHost::showOnboarding()
{
    AppState &state = m_services.delegate.appState();
    if (state.onboardingJourney.progress().completed)
        state.onboardingJourney.restart();
    presentOnboarding();
}

void TourHost::presentOnboarding()
{
    OverlayControl &overlay = m_services.overlay;
    AppState &state = m_services.delegate.appState();
    OverlayPanel *panel = overlay.panel();
    if (!overlay.isPresentingTour()) {
        m_startedAsFirstRun = !state.tourSettings().hasCompletedOnboarding();
        m_overlayWasVisible = panel && panel->isVisible();
        m_overlayVisibleSetting = state.overlaySettings().overlayVisible();
    }
    overlay.setPresentingTour(true);
    overlay.cancelAutoHide();
    if (!m_view) {
        OnboardingView::Services services {
            TourFrame::Services {state, m_services.stateServices, m_services.permissionRequests,
                [] { return QGuiApplication::applicationState() == Qt::ApplicationActive; },
                [] { return PerformanceProfile::shared().reduceMotion()(); },
                [this] {
                    if (m_view)
                        m_view->lower();
                },
                [this](bool completed) {
                    m_services.delegate.appState().onboardingJourney.dismiss(completed);
                    if (m_view)
                        m_view->close();
                }},
            &m_services.session, m_services.applicationPath};
        m_view = std::make_unique<OnboardingView>(std::move(services));
        m_view->setWindowTitle(QStringLiteral("Fingora"));
        m_view->setObjectName(QStringLiteral("tourWindow"));
        m_view->setAttribute(Qt::WA_DeleteOnClose, false);
        m_view->installEventFilter(this);
        m_lastOrigin.reset();
    }
    overlay.setTourWindowFollows(false);
    if (panel)
        panel->orderOut();
    state.showSettingsPanel = false;
    positionOnboardingWindow();
    m_view->show();
    m_view->raise();
    m_view->activateWindow();
    // The window manager may place a new window its own way: centre it once more.
    std::weak_ptr<int> alive = m_alive;
    QTimer::singleShot(80, this, [this, alive] {
        if (alive.lock())
            positionOnboardingWindow();
    });
    emit presentingChanged();
}

TourHost::WindowPlacement TourHost::placeWindow(const QRect &available, const QMargins &frame)
{
    const int decoration = frame.top() + frame.bottom();
    const QSize content(std::max(1, std::min(available.width() - 32 - frame.left() - frame.right(), 940)),
        std::max(1, std::min(available.height() - 32 - decoration, 760)));
    const QSize outer = content.grownBy(frame);
    const QPoint topLeft(available.x() + (available.width() - outer.width()) / 2,
        available.y() + (available.height() - outer.height()) / 2);
    return {QRect(topLeft, outer), content,
        QSize(std::min(640, content.width()), std::min(540, content.height()))};
}

void TourHost::positionOnboardingWindow()
{
    if (!m_view)
        return;
    QScreen *screen = m_view->screen() ? m_view->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // Until the window manager has framed the window its margins read zero; the placement is
    // made again once they are known.
    m_placedWithFrame = frameOf(*m_view);
    const WindowPlacement placed = placeWindow(screen->availableGeometry(), m_placedWithFrame);
    m_programmaticMove = true;
    m_view->setMinimumSize(placed.minimum);
    m_view->resize(placed.content);
    // A window's position is its frame's.
    m_view->move(placed.frame.topLeft());
    m_requestedOrigin = placed.frame.topLeft();
    m_programmaticMove = false;
}

bool TourHost::practiceHoldsTheKeyboard() const
{
    return m_services.delegate.appState().hubOpen();
}

void TourHost::positionOverlayForOnboarding(bool animated)
{
    OverlayPanel *panel = m_services.overlay.panel();
    if (!panel || panel->controlsRestingOrigin() || practiceHoldsTheKeyboard())
        return;
    QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const double primaryHeight = OverlayWindow::primaryScreenHeight();
    const QRectF v = ScreenCoordinates::rectAXToNS(QRectF(screen->availableGeometry()), primaryHeight);
    const QRectF frame = panel->frame();
    panel->performAutomaticMove(QPointF(v.center().x() - frame.width() / 2, v.top() + 28), animated);
}

void TourHost::handleOnboardingSlotChanged(qint64 slot)
{
    if (!isPresenting() || slot >= 0)
        return;
    m_services.overlay.setTourWindowFollows(true);
    positionOverlayForOnboarding(true);
}

void TourHost::onboardingPanelDidMove()
{
    OverlayPanel *panel = m_services.overlay.panel();
    const std::optional<QPoint> origin
        = m_view ? std::optional<QPoint>(m_view->pos()) : std::nullopt;
    if (origin && origin == m_requestedOrigin) {
        m_lastOrigin = origin;
        return;
    }
    m_requestedOrigin.reset();
    if (isPresenting() && !m_programmaticMove && m_services.overlay.tourWindowFollows() && m_view
        && panel) {
        if (!m_lastOrigin) {
            m_lastOrigin = origin;
            return;
        }
        const QPoint delta = *origin - *m_lastOrigin;
        if (std::abs(delta.x()) < 0.5 && std::abs(delta.y()) < 0.5)
            return;
        // The overlay's frame counts y upwards.
        if (!panel->controlsRestingOrigin() && !practiceHoldsTheKeyboard())
            panel->performAutomaticMove(panel->frame().topLeft() + QPointF(delta.x(), -delta.y()), false);
    }
    m_lastOrigin = origin;
}

void TourHost::finishOnboarding()
{
    OverlayControl &overlay = m_services.overlay;
    AppState &state = m_services.delegate.appState();
    const bool firstRun = m_startedAsFirstRun;
    state.onboardingJourney.dismiss(false);
    state.tourSettings().onboardingStep = static_cast<int>(state.onboardingJourney.progress().page);
    if (!firstRun)
        state.overlaySettings().overlayVisible = m_overlayVisibleSetting;
    state.saveSettings();
    overlay.setTourWindowFollows(true);
    state.onboardingKeyboardSlot = -1;
    m_lastOrigin.reset();
    overlay.setPresentingTour(false);
    overlay.cancelAutoHide();
    OverlayPanel *panel = overlay.panel();
    // Practice, holding the keyboard now, takes it to the user's place when it ends.
    if (panel && !panel->controlsRestingOrigin() && !practiceHoldsTheKeyboard())
        panel->performAutomaticMove(state.overlaySettings().overlayPosition, false);
    if (state.overlaySettings().overlayVisible() && (m_overlayWasVisible || firstRun)
        && state.inputMonitoringGranted() && state.accessibilityGranted() && !state.isSnoozed()
        && !state.shortcutSettings().shortcutsOnlyMode()) {
        overlay.forgetHiding();
        if (panel)
            panel->fadeInAndShow(0.25, false);
        if (state.overlaySettings().autoHideWhenIdle())
            overlay.scheduleAutoHide();
    } else {
        overlay.restoreHidingFromBeforeTour();
        if (panel && !(state.overlaySettings().overlayVisible() && m_overlayWasVisible))
            panel->orderOut();
    }
    emit presentingChanged();
}

bool TourHost::eventFilter(QObject *watched, QEvent *event)
{
    if (m_view && watched == m_view.get()) {
        if (event->type() == QEvent::Move) {
            onboardingPanelDidMove();
            // The window manager has framed the window (or changed its frame): place it again
            // so the frame, not only the page, fits the screen.
            if (frameOf(*m_view) != m_placedWithFrame && isPresenting())
                positionOnboardingWindow();
        } else if (event->type() == QEvent::Close) {
            if (!m_services.delegate.isTerminating()) {
                // The window goes once the close has been handled; a new opening builds a new one.
                std::weak_ptr<int> alive = m_alive;
                QTimer::singleShot(0, this, [this, alive] {
                    if (!alive.lock() || !m_view || m_view->isVisible())
                        return;
                    m_view->removeEventFilter(this);
                    m_view.reset();
                });
                finishOnboarding();
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace fingora
