#include "ui/settings/SettingsPanelHost.h"

#include "model/app/AppState.h"
#include "model/app/SettingsScreen.h"
#include "model/keymodel/PerformanceProfile.h"
#include "model/overlay/ScreenCoordinates.h"
#include "model/settings/SettingsPanelController.h"
#include "platform/ports/PanelWindowSystem.h"
#include "ui/overlay/OverlayWindow.h"
#include "ui/settings/InlineSettingsView.h"
#include "ui/settings/KeyboardHolderWatch.h"
#include "ui/settings/RefreshHub.h"
#include "ui/settings/SettingsPanelWindow.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

namespace fingora {

SettingsPanelHost::SettingsPanelHost(Services services, QObject *parent)
    : QObject(parent)
    , m_services(std::move(services))
    , m_hub(std::make_unique<RefreshHub>())
    , m_nav(m_services.scheduler)
    , m_context {m_services.state, m_services.scheduler, m_services.notifications, *m_hub,
          m_anchors, &m_nav.tracking, &m_services.windows, m_services.updateStatus}
{
    m_context.runningApps = m_services.runningApps;
    m_context.workspace = m_services.workspace;
    m_hub->follow(m_services.state.objectWillChange);
    m_hub->follow(m_services.state.onboardingJourney.objectWillChange);
    m_hub->follow(PerformanceProfile::shared().objectWillChange);
    m_controller = std::make_unique<SettingsPanelController>(m_services.state.showSettingsPanel,
        m_services.scheduler, static_cast<SettingsPanelController::Host &>(*this));
    m_keyboardHolders = std::make_unique<KeyboardHolderWatch>(m_services.state.settingsDialogKeys);
}

SettingsPanelHost::~SettingsPanelHost()
{
    // The controller may still reach the window while it goes.
    m_controller.reset();
    m_window.reset();
}

void SettingsPanelHost::setup()
{
    m_controller->setup();
}

void SettingsPanelHost::setOverlay(OverlayWindow *overlay)
{
    m_overlay = overlay;
    m_controller->setOverlay(overlay ? &overlay->panel() : nullptr);
}

SettingsPanelWindow *SettingsPanelHost::window() const
{
    return m_window.get();
}

SettingsPanelSurface *SettingsPanelHost::ensureWindow()
{
    if (!m_window) {
        auto *view = new InlineSettingsView(m_context, m_nav);
        m_window = std::make_unique<SettingsPanelWindow>(m_services.windows, view);
        m_hub->setRoot(m_window.get());
    }
    return m_window.get();
}

void SettingsPanelHost::setOverlayLevel(int level)
{
    if (m_overlay)
        m_services.windows.setStackingLevel(m_overlay->winId(), level);
}

std::optional<QRectF> SettingsPanelHost::visibleFrameNear(const QRectF &rect) const
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    const double h = OverlayWindow::primaryScreenHeight();
    QList<QRectF> frames;
    std::optional<qsizetype> main;
    for (qsizetype i = 0; i < screens.size(); ++i) {
        frames << ScreenCoordinates::rectAXToNS(QRectF(screens[i]->geometry()), h);
        if (screens[i] == QGuiApplication::primaryScreen())
            main = i;
    }
    const QPointF mouse = ScreenCoordinates::pointAXToNS(QPointF(QCursor::pos()), h);
    const auto index = SettingsScreen::screenForSettings(rect, frames, mouse, main);
    if (!index)
        return std::nullopt;
    return ScreenCoordinates::rectAXToNS(QRectF(screens[*index]->availableGeometry()), h);
}

} // namespace fingora
