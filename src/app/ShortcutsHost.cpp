#include "app/ShortcutsHost.h"

#include "model/app/AppState.h"
#include "model/overlay/OverlayControl.h"
#include "model/shortcuts/ToolKeyPress.h"
#include "platform/ports/FrontApplication.h"
#include "platform/ports/WindowList.h"
#include "ui/shortcuts/HintWindow.h"
#include "ui/shortcuts/ShortcutPocketWindow.h"

#include <QCoreApplication>
#include <QIcon>

namespace fingora {

ShortcutsHost::ShortcutsHost(const Services &services, OverlayControl &overlay)
    : m_services(services)
    , m_overlay(overlay)
    , m_policy(std::make_unique<ShortcutOverlayPolicy>(services.state, overlay,
          services.scheduler, services.front, static_cast<ShortcutWindows &>(*this)))
{ }

// The policy goes first, then the pocket, the tool key press and the hint.
ShortcutsHost::~ShortcutsHost() = default;

bool ShortcutsHost::showPocket()
{
    if (!m_pocket) {
        m_pocket = std::make_unique<ShortcutPocketController>(ShortcutPocketController::Services {
            m_services.state, m_services.windows, m_services.scheduler, m_services.layout,
            m_services.center, [this] { return frontWindowFrame(); }, m_services.front});
    }
    if (!m_pocket->panel() && !m_pocket->buildPanel())
        return false;
    m_pocket->positionAtAnchor();
    m_pocket->orderFront();
    m_pocket->startFollow();
    return true;
}

void ShortcutsHost::hidePocket()
{
    if (!m_pocket)
        return;
    m_pocket->stopFollow();
    m_services.state.pocketExpanded = false;
    m_pocket->orderOut();
}

void ShortcutsHost::showHint()
{
    if (!m_hint)
        m_hint = std::make_unique<HintWindowController>(m_services.state, m_services.windows);
    m_hint->show();
}

void ShortcutsHost::hideHint()
{
    if (m_hint)
        m_hint->hide();
}

QImage ShortcutsHost::iconOf(const RunningApplication &app) const
{
    const QIcon icon = QIcon::fromTheme(app.appId);
    return icon.isNull() ? QImage() : icon.pixmap(64, 64).toImage();
}

void ShortcutsHost::pressToolKey(const RunningApplication &app, const QString &keyName)
{
    if (!m_toolKeys && m_services.keyPress && m_services.windowList) {
        m_toolKeys = std::make_unique<ToolKeyPress>(
            *m_services.windowList, *m_services.keyPress, m_services.scheduler);
    }
    if (m_toolKeys)
        m_toolKeys->activateAndPress(app.pid, keyName);
}

std::optional<QRect> ShortcutsHost::frontWindowFrame() const
{
    const FrontApplication *front = m_services.front;
    auto app = front ? front->frontmostApplication() : std::nullopt;
    // A click on one of our own windows (the pocket itself) brings this program to the front on
    // X11; the pocket stays with the application the user works in and never rides on our own
    // windows, which it would follow round the screen.
    const std::int64_t own = QCoreApplication::applicationPid();
    if (app && (app->pid == own || m_overlay.isOwnApplication(*app)))
        app = m_overlay.lastNonOwnFrontApp();
    if (!app || !m_services.windowList || app->pid <= 0 || app->pid == own)
        return std::nullopt;
    QList<QRect> frames;
    for (const ListedWindow &w : m_services.windowList->visibleWindows()) {
        if (w.pid == app->pid)
            frames << w.frameAX.toRect();
    }
    return ShortcutPocketController::largestWindow(frames);
}

} // namespace fingora
