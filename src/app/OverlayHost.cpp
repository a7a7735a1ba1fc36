#include "app/OverlayHost.h"

#include "model/overlay/AppStateOverlayLinks.h"
#include "model/overlay/OverlayPanel.h"
#include "model/overlay/ScreenCoordinates.h"
#include "model/placement/FieldPlacement.h"
#include "ui/overlay/AppExclusionConfirmation.h"
#include "ui/overlay/OverlayWindow.h"

#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QWidget>

#include <chrono>

namespace fingora {

OverlayHost::OverlayHost(const Services &services, FieldPlacement &placement, PracticeHub &hub,
    KeyLight &keyLight, ClickGeneration &clicks, TrayMenu &menu)
    : OverlayVisibility(services.state, services.scheduler, placement, clicks, keyLight, menu,
        static_cast<VisibilityDesktop &>(*this))
    , m_accessibility(services.accessibility)
    , m_accessibilityPid(services.accessibilityPid)
    , m_dimmer(services.windows)
    , m_setup(overlayStateLinks(services.state), partsState(), placement, policy(), hub,
          static_cast<OverlayDelegateSetup::Dimmer &>(*this), services.scheduler, services.windows,
          services.pointer)
    , m_tourFollow(m_setup.delegateSetup().tourWindowMustFollow.connect(
          [this] { tourWindowMustFollow().send(); }))
{ }

// As before the window: the policy and the commands first.
OverlayHost::~OverlayHost()
{
    releaseParts();
}

void OverlayHost::setupOverlayWindow()
{
    m_setup.setupOverlayWindow();
    partsState().flowDimmed = false;
}

void OverlayHost::paintKey(const KeyEvent &)
{
    m_setup.showKeyFeedbackNow();
}

// --- The desktop, as the visibility policy asks ---

bool OverlayHost::programIsActive() const
{
    return QGuiApplication::applicationState() == Qt::ApplicationActive;
}

bool OverlayHost::ownWindowContains(QPointF pointNS) const
{
    const QPoint at
        = ScreenCoordinates::pointNSToAX(pointNS, OverlayWindow::primaryScreenHeight()).toPoint();
    for (const QWidget *w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && w->frameGeometry().contains(at))
            return true;
    }
    return false;
}

double OverlayHost::primaryScreenHeight() const
{
    return OverlayWindow::primaryScreenHeight();
}

std::int64_t OverlayHost::ownProcessId() const
{
    return std::int64_t(QCoreApplication::applicationPid());
}

ClickVisibility::Target OverlayHost::classifyClick(const MouseClickSnapshot &click) const
{
    if (!m_accessibility)
        return ClickVisibility::Target::unavailable;
    return ClickVisibility::target(click, *m_accessibility, m_accessibilityPid, [] {
        using namespace std::chrono;
        return duration<double>(steady_clock::now().time_since_epoch()).count();
    });
}

bool OverlayHost::confirmExclusion(const QString &appName, const RunningApplication &app)
{
    std::optional<QRect> overlayFrame;
    if (const OverlayWindow *window = m_setup.overlayWindow(); window && window->isVisible())
        overlayFrame = window->frameGeometry();
    return AppExclusionConfirmation::confirm(appName, QIcon::fromTheme(app.appId), overlayFrame);
}

// --- The screen dimmer behind the hub ---

void OverlayHost::show(std::function<void()> onExit)
{
    m_dimmer.onClose = std::move(onExit);
    m_dimmer.show(m_setup.overlayWindow());
}

void OverlayHost::update()
{
    m_dimmer.update(m_setup.overlayWindow());
}

bool OverlayHost::isMade() const
{
    return m_dimmer.window() != nullptr;
}

void OverlayHost::hide()
{
    m_dimmer.hide();
}

} // namespace fingora
