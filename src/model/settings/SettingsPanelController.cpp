#include "model/settings/SettingsPanelController.h"

#include "model/overlay/OverlayPanel.h"
#include "model/settings/SettingsPanelGeometry.h"

#include <cmath>

namespace fingora {

namespace Geometry = SettingsPanelGeometry;

SettingsPanelController::SettingsPanelController(
    Published<bool> &showSettingsPanel, Scheduler &scheduler, Host &host)
    : m_flag(showSettingsPanel)
    , m_host(host)
    , m_pendingReposition(scheduler, [this] { reposition(false); })
{ }

SettingsPanelController::~SettingsPanelController() = default;

void SettingsPanelController::setup()
{
    // The handler gets the new value before the flag stores it.
    m_flagSubscription = m_flag.publisher().sink([this](const bool &open) { flagChanged(open); });
}

void SettingsPanelController::setOverlay(OverlayPanel *overlay)
{
    m_overlayMoves.clear();
    m_overlay = overlay;
    if (!overlay)
        return;
    m_overlayMoves += overlay->didMove.connect([this] { scheduleReposition(); });
    m_overlayMoves += overlay->didResize.connect([this] { overlayResized(); });
    updateWindowLevels(m_flag());
}

void SettingsPanelController::flagChanged(bool open)
{
    if (open) {
        makeRoom();
        showPanel();
    } else {
        if (m_panel)
            m_panel->orderOut();
        m_isAbove.reset();
        restoreFromDodge();
    }
    updateWindowLevels(open);
}

void SettingsPanelController::updateWindowLevels(bool open)
{
    if (m_overlay)
        m_host.setOverlayLevel(open ? overlayLevelOpen : overlayLevelClosed);
    if (m_panel)
        m_panel->setLevel(open ? panelLevelOpen : panelLevelClosed);
}

void SettingsPanelController::scheduleReposition()
{
    followOrigin();
    m_pendingReposition.schedule(repositionDelay);
}

void SettingsPanelController::overlayResized()
{
    // A keyboard of another size while the panel is open (the key statistics giving way to the
    // keyboard) may leave room made for its old size; it is made again unless the user moved
    // the keyboard meanwhile. The origin to go back to stays the one from before the opening.
    if (m_flag() && m_overlay && !m_overlay->controlsRestingOrigin()) {
        // (A keyboard keeps its bottom edge as it changes size.)
        const double bottom = m_overlay->frame().y();
        const bool whereWePutIt = !m_dodgeTargetOrigin || m_overlay->isAutoPositioning()
            || std::abs(bottom - m_dodgeTargetOrigin->y()) < restoreTolerance;
        if (whereWePutIt) {
            const auto saved = m_dodgeSaved;
            const auto target = m_dodgeTargetOrigin;
            makeRoom();
            if (saved)
                m_dodgeSaved = saved;
            // Room enough at the new size: the keyboard stays, and where it stays now is where
            // closing finds it still.
            if (target && m_dodgeTargetOrigin == target)
                m_dodgeTargetOrigin
                    = m_overlay->autoMoveTargetOrigin().value_or(m_overlay->frame().topLeft());
        }
    }
    scheduleReposition();
}

void SettingsPanelController::followOrigin()
{
    if (!m_panel || !m_flag() || !m_overlay)
        return;
    const QRectF o = m_overlay->frame();
    const auto v = m_host.visibleFrameNear(o);
    if (!v)
        return;
    const QRectF current = m_panel->frame();
    const QPointF origin = Geometry::followOrigin(o, *v, current.size(), m_isAbove);
    if (std::abs(origin.x() - current.x()) > frameTolerance
        || std::abs(origin.y() - current.y()) > frameTolerance)
        m_panel->setFrameOrigin(origin);
}

void SettingsPanelController::makeRoom()
{
    if (!m_overlay)
        return;
    const QRectF o = m_overlay->frame();
    const auto v = m_host.visibleFrameNear(o);
    if (!v)
        return;
    const auto y = Geometry::dodgeOriginY(o, *v);
    if (!y)
        return;
    m_dodgeSaved = o;
    m_dodgeTargetOrigin = QPointF(o.x(), *y);
    // With its quick controls lifted the overlay stays; closing then leaves it too.
    if (!m_overlay->controlsRestingOrigin())
        m_overlay->performAutomaticMove(*m_dodgeTargetOrigin, true);
}

void SettingsPanelController::restoreFromDodge()
{
    if (!m_dodgeSaved)
        return;
    const QRectF saved = *std::exchange(m_dodgeSaved, std::nullopt);
    const auto target = std::exchange(m_dodgeTargetOrigin, std::nullopt);
    if (!m_overlay || !target)
        return;
    const QRectF f = m_overlay->frame();
    const QPointF at = f.topLeft();
    const bool stillThere = m_overlay->isAutoPositioning()
        || (std::abs(at.x() - target->x()) < restoreTolerance
            && std::abs(at.y() - target->y()) < restoreTolerance);
    if (!stillThere || m_overlay->controlsRestingOrigin())
        return;
    // Back about the centre it had, with its bottom edge, at the size it has now.
    const QPointF back(saved.center().x() - f.width() / 2, saved.y());
    m_overlay->performAutomaticMove(m_overlay->keptInWorkArea(back, f.size()), true);
}

void SettingsPanelController::showPanel()
{
    if (!m_panel)
        m_panel = m_host.ensureWindow();
    if (!m_panel)
        return;
    m_isAbove.reset(); // the first placement never cross-fades
    m_panel->setAlpha(0);
    reposition(true); // the flag still reads false here
    m_panel->orderFront();
    m_panel->animateAlpha(1, showFade, SettingsPanelSurface::Ease::out, nullptr);
}

void SettingsPanelController::reposition(bool assumeShowing)
{
    if (!m_panel || (!assumeShowing && !m_flag()) || !m_overlay)
        return;
    const QRectF o = m_overlay->frame();
    const auto v = m_host.visibleFrameNear(o);
    if (!v)
        return;
    if (o.width() > Geometry::centringShare * v->width()
        && o.height() > Geometry::centringShare * v->height()) {
        m_isAbove = false;
        m_panel->setFrame(Geometry::place(o, *v).frame);
        return;
    }
    const Geometry::Placement p = Geometry::place(o, *v);
    const QRectF current = m_panel->frame();
    const auto near = [](double a, double b) { return std::abs(a - b) < frameTolerance; };
    if (near(current.x(), p.frame.x()) && near(current.y(), p.frame.y())
        && near(current.width(), p.frame.width()) && near(current.height(), p.frame.height()))
        return;
    if (m_isAbove && *m_isAbove != p.above && m_panel->isVisible()) {
        m_isAbove = p.above;
        fadeMove(p.frame);
        return;
    }
    m_isAbove = p.above;
    if (near(current.width(), p.frame.width()) && near(current.height(), p.frame.height()))
        m_panel->setFrameOrigin(p.frame.topLeft());
    else
        m_panel->setFrame(p.frame);
}

void SettingsPanelController::fadeMove(const QRectF &target)
{
    if (!m_panel)
        return;
    std::weak_ptr<int> alive = m_alive;
    m_panel->animateAlpha(0, sideFadeOut, SettingsPanelSurface::Ease::out, [this, alive, target] {
        if (!alive.lock() || !m_panel)
            return;
        m_panel->setFrame(target);
        m_panel->animateAlpha(1, sideFadeIn, SettingsPanelSurface::Ease::in, nullptr);
    });
}

} // namespace fingora
