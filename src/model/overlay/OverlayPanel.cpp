#include "model/overlay/OverlayPanel.h"

#include "model/keymodel/PerformanceProfile.h"
#include "model/overlay/OverlayContentLayout.h"
#include "model/overlay/OverlayFieldTracker.h"
#include "model/overlay/OverlayFit.h"
#include "model/overlay/OverlayPanelSurface.h"
#include "model/overlay/ScreenCoordinates.h"
#include "platform/ports/PointerMonitor.h"

#include <algorithm>
#include <cmath>

namespace fingora {

namespace {

QPointF originOf(const QRectF &frame)
{
    return {frame.x(), frame.y()};
}

// Writes a published flag only when it changes, so a still state costs no redraw.
void setIfChanged(Published<bool> &property, bool value)
{
    if (property.get() != value)
        property = value;
}

void setOccluded(bool occluded)
{
    setIfChanged(PerformanceProfile::shared().overlayOccluded, occluded);
}

} // namespace

OverlayPanel::OverlayPanel(OverlayPanelSurface &surface, const OverlayStateLinks &state,
    Scheduler &scheduler, PointerMonitor *pointer)
    : m_surface(surface)
    , m_state(state)
    , m_scheduler(scheduler)
    , m_pointer(pointer)
    , m_pointerTimer(scheduler)
    , m_pendingSizeUpdate(scheduler, {})
    , m_fadeTailWork(scheduler, {})
{
    setFrameOrigin(*m_state.overlayPosition);
}

OverlayPanel::~OverlayPanel()
{
    stopPointerTracking();
}

template<class F> void OverlayPanel::withTracker(F &&call) const
{
    if (auto tracker = m_activeFieldTracker.lock())
        call(*tracker);
}

void OverlayPanel::observeAppState()
{
    m_cancellables += m_state.editMode->publisher().sink(
        [this](const bool &editing) { m_surface.setEditingBackground(editing); });

    std::weak_ptr<int> alive = m_alive;
    auto onMain = [this, alive] {
        m_scheduler.post([this, alive] {
            if (alive.lock())
                configurePointerTracking();
        });
    };
    m_cancellables
        += combineLatest(m_state.hideKeyboardOnHover->publisher(), m_state.editMode->publisher())
               .sink([onMain](const auto &) { onMain(); });
    // Where the panel takes clicks also depends on a running drag and on suppressed drags.
    auto reevaluate = [this, alive](const bool &) {
        m_scheduler.post([this, alive] {
            if (alive.lock())
                updatePointerVisibility();
        });
    };
    m_cancellables += m_state.isDraggingOverlay->changes().sink(reevaluate);
    m_cancellables += m_state.suppressOverlayDrag->changes().sink(reevaluate);
}

QRectF OverlayPanel::frame() const
{
    return m_surface.frame();
}

std::optional<QRectF> OverlayPanel::visibleFrame() const
{
    return m_surface.visibleFrame();
}

bool OverlayPanel::isVisible() const
{
    return m_surface.isVisible();
}

void OverlayPanel::frameChanged()
{
    stirPointerTracking();
    updatePointerVisibility();
    if (onFrameChanged)
        onFrameChanged(m_surface.frame());
}

void OverlayPanel::setFrameOrigin(QPointF origin)
{
    const QRectF current = m_surface.frame();
    // Setting the frame ends a running automatic move (and clears the flag), so the flag is
    // read first: an origin set during the move is not the user's.
    const bool automatic = m_isAutoPositioning;
    m_surface.setFrame(QRectF(origin, current.size()));
    if (!automatic)
        *m_state.overlayPosition = origin;
    frameChanged();
}

void OverlayPanel::performAutomaticMove(QPointF to, bool animated)
{
    const QSizeF size = m_surface.frame().size();
    m_isAutoPositioning = true;
    m_autoMoveTargetOrigin = to;
    const std::int64_t token = ++m_autoMoveToken;
    const QRectF target(to, size);

    auto finish = [this] {
        m_isAutoPositioning = false;
        m_autoMoveTargetOrigin.reset();
        frameChanged();
    };
    if (animated) {
        std::weak_ptr<int> alive = m_alive;
        m_surface.animateFrame(target, automaticMoveDuration, [this, alive, token, finish] {
            if (!alive.lock() || m_autoMoveToken != token)
                return;
            finish();
        });
        return;
    }
    m_surface.setFrame(target);
    finish();
}

void OverlayPanel::updateSizeCentered(QSizeF size)
{
    if (m_isUpdatingSize)
        return;
    const QRectF current = m_surface.frame();
    if (std::abs(size.width() - current.width()) <= 1
        && std::abs(size.height() - current.height()) <= 1)
        return;
    m_isUpdatingSize = true;
    // The keys stay whole in the work area: a keyboard resting with its see-through margin below
    // the bottom edge (as the placement in the bottom strip leaves it) would otherwise take its
    // keys down there as it shrinks, the margin being smaller than the keyboard it had.
    const auto centred = [&](QPointF origin) {
        return QPointF(origin.x() - (size.width() - current.width()) / 2, origin.y());
    };
    const auto resized = [&](QPointF origin) { return keptInWorkArea(centred(origin), size); };
    // An automatic move under way still lands where it was going, at the new size: setting the
    // frame would otherwise stop it half way. Going to another screen, it keeps to that one's
    // work area there.
    std::optional<QPointF> resumeTo;
    if (m_autoMoveTargetOrigin) {
        const auto visible = m_surface.visibleFrame();
        const QPointF to = centred(*m_autoMoveTargetOrigin);
        resumeTo = visible && visible->intersects(QRectF(to, size)) ? keptInWorkArea(to, size) : to;
        ++m_autoMoveToken;
        // Whoever hears of the resize learns where the move now ends.
        m_autoMoveTargetOrigin = resumeTo;
    }
    // Lifted for the quick controls, the panel drops back to its resting place as resized.
    if (m_controlsRestingOrigin)
        m_controlsRestingOrigin = resized(*m_controlsRestingOrigin);
    m_surface.setFrame(QRectF(resized(current.topLeft()), size));
    frameChanged();
    if (resumeTo)
        performAutomaticMove(*resumeTo, true);
    m_isUpdatingSize = false;
    // The root view lays out again inside the resize; a size it settled on there is its newest.
    if (const auto later = std::exchange(m_sizeDuringUpdate, std::nullopt))
        scheduleSizeUpdate(*later);
}

void OverlayPanel::fittingSizeChanged(std::optional<QSizeF> oldSize, std::optional<QSizeF> newSize)
{
    if (!oldSize || !newSize || *oldSize == *newSize)
        return;
    // A size too large for the work area is laid out again at the size it holds, well within
    // the coalescing below: the panel never takes the size that does not fit.
    fitToWorkArea(*newSize);
    // A report from within a resize does not start another one, but it is not lost either:
    // content that grew while the panel was hidden reports its size during the first resize.
    if (m_isUpdatingSize) {
        m_sizeDuringUpdate = *newSize;
        return;
    }
    scheduleSizeUpdate(*newSize);
}

void OverlayPanel::scheduleSizeUpdate(QSizeF size)
{
    m_pendingSizeUpdate.cancel();
    m_pendingSize = size;
    std::weak_ptr<int> alive = m_alive;
    m_pendingSizeUpdate.setAction([this, alive, size] {
        if (!alive.lock())
            return;
        m_pendingSize.reset();
        updateSizeCentered(size);
    });
    m_pendingSizeUpdate.schedule(sizeCoalescing);
}

void OverlayPanel::fitToWorkArea(QSizeF size)
{
    using namespace OverlayContentLayout;
    const auto visible = m_surface.visibleFrame();
    if (!visible
        || !followsScale(shownMode(m_state.currentMode->get(), m_state.showSettingsPanel->get())))
        return;
    // A compacted keyboard (rows hidden, or shrunk beside the hub) tells nothing of the whole one.
    if (m_state.compactLevel->get() != 0 || m_state.compactScale->get() < 0.999)
        return;
    const double chosen = m_state.overlayScale->get();
    const double limit = m_state.overlayScaleLimit->get();
    const double shown = std::min(chosen, limit);
    const bool fits = OverlayFit::fits(size, visible->size());
    if (fits && chosen <= limit)
        return;
    double largest = OverlayFit::largestScale(size, shown, visible->size());
    // A keyboard that fits never shrinks; one that does not always does.
    largest = fits ? std::max(largest, shown) : std::min(largest, shown - 0.01);
    if (largest > 0 && std::abs(largest - limit) >= 0.005)
        *m_state.overlayScaleLimit = largest;
}

std::optional<QRectF> OverlayPanel::keyboardBody() const
{
    const QRectF body = m_state.keyboardBodyRect->get();
    if (body.isEmpty())
        return std::nullopt;
    return body;
}

QPointF OverlayPanel::keptInWorkArea(QPointF origin, QSizeF size) const
{
    const auto visible = m_surface.visibleFrame();
    if (!visible)
        return origin;
    return OverlayFit::keptInside(origin, size, keyboardBody(), *visible);
}

void OverlayPanel::workAreaChanged()
{
    const QRectF f = m_surface.frame();
    fitToWorkArea(f.size());
    // A lift, a drag or a move under way ends where it ends; the next resize keeps it inside.
    if (m_controlsRestingOrigin || m_isAutoPositioning || m_state.isDraggingOverlay->get())
        return;
    const QPointF inside = keptInWorkArea(f.topLeft(), f.size());
    if (inside != f.topLeft())
        performAutomaticMove(inside, false);
}

void OverlayPanel::settleSize()
{
    if (!m_pendingSizeUpdate.isPending() || !m_pendingSize)
        return;
    m_pendingSizeUpdate.cancel();
    updateSizeCentered(*std::exchange(m_pendingSize, std::nullopt));
}

void OverlayPanel::setVisibleAlpha(double alpha, double duration)
{
    const double clamped = std::clamp(alpha, 0.0, 1.0);
    if (std::abs(clamped - m_visibleAlpha) <= 0.001)
        return;
    m_visibleAlpha = clamped;
    // Hidden or fading out: the value applies at the next fade in, or when the fade out ends.
    if (!m_surface.isVisible() || m_isFadingOut)
        return;
    m_surface.animateAlpha(clamped, duration, {});
}

void OverlayPanel::fadeOutAndHide(double duration)
{
    const std::int64_t token = ++m_fadeToken;
    m_isFadingOut = true;
    m_fadeTailStarted = false;

    std::weak_ptr<int> alive = m_alive;
    m_fadeTailWork.setAction([this, alive, token] {
        if (!alive.lock() || m_fadeToken != token || !m_isFadingOut)
            return;
        m_fadeTailStarted = true;
        withTracker([](OverlayFieldTracker &t) { t.overlayRestorationReadinessChanged(); });
    });
    m_fadeTailWork.schedule(std::max(duration, 0.0) * fadeTailFraction);

    m_surface.animateAlpha(0.0, duration, [this, alive, token] {
        if (!alive.lock() || m_fadeToken != token)
            return;
        m_isFadingOut = false;
        // The tail belongs to the fade that just ended.
        m_fadeTailStarted = false;
        orderOut();
        // The next show starts from the right value.
        m_surface.setAlpha(m_visibleAlpha);
    });
}

void OverlayPanel::fadeInAndShow(double duration, bool manual)
{
    // A show the user asked for runs the same steps.
    (void)manual;
    withTracker([](OverlayFieldTracker &t) { t.cancelPendingRoomRestoration(); });
    ++m_fadeToken;
    m_isFadingOut = false;
    m_fadeTailStarted = false;
    if (!m_surface.isVisible()) {
        m_surface.setAlpha(0.0);
        orderFront();
    }
    if (onBecameVisible)
        onBecameVisible();
    m_surface.animateAlpha(m_visibleAlpha, duration, {});
}

void OverlayPanel::orderFront()
{
    m_surface.orderFront();
    m_appliedInputRegion.reset();
    setOccluded(false);
    configurePointerTracking();
}

void OverlayPanel::makeKeyAndOrderFront()
{
    // The panel never takes the keyboard focus: ordering it front is all there is.
    orderFront();
}

void OverlayPanel::orderOut()
{
    m_surface.orderOut();
    setOccluded(true);
    m_revealClickArea.reset();
    if (const auto resting = std::exchange(m_controlsRestingOrigin, std::nullopt)) {
        m_pointerVisibility.controlsRevealed = false;
        performAutomaticMove(*resting, false);
    }
    m_pointerVisibility.controlsNeedReveal = false;
    stopPointerTracking();
    m_ignoresMouseEvents = false;
    m_pointerVisibility.aperture.clear();
    m_pointerVisibility.hovering = false;
    *m_state.isHoveringOverlay = false;
    withTracker([](OverlayFieldTracker &t) { t.overlayRestorationReadinessChanged(); });
}

void OverlayPanel::mouseDown(QPointF screenLocation)
{
    if (m_state.suppressOverlayDrag->get())
        return;
    m_initialMouseLocation = screenLocation;
    m_initialWindowOrigin = originOf(m_surface.frame());
    *m_state.isDraggingOverlay = true;
}

bool OverlayPanel::mouseDragged(QPointF screenLocation)
{
    if (m_state.suppressOverlayDrag->get() || !m_initialMouseLocation || !m_initialWindowOrigin)
        return false;
    m_controlsRestingOrigin.reset();
    m_revealClickArea.reset();
    m_pointerVisibility.controlsRevealed = false;
    setFrameOrigin(*m_initialWindowOrigin + (screenLocation - *m_initialMouseLocation));
    return true;
}

void OverlayPanel::mouseUp()
{
    if (m_initialMouseLocation) {
        if (m_state.saveSettings)
            m_state.saveSettings();
        withTracker([](OverlayFieldTracker &t) {
            t.setUserDidManuallyReposition(true);
            t.clearPendingClick();
        });
    }
    m_initialMouseLocation.reset();
    m_initialWindowOrigin.reset();
    *m_state.isDraggingOverlay = false;
}

void OverlayPanel::setPointerRegions(const PointerRegionMap &regions)
{
    m_pointerRegions = regions;
    m_hasPointerRegions = true;
    stirPointerTracking();
    std::weak_ptr<int> alive = m_alive;
    m_scheduler.post([this, alive] {
        if (alive.lock())
            updatePointerVisibility();
    });
}

void OverlayPanel::configurePointerTracking()
{
    stopPointerTracking();
    if (!m_surface.isVisible()) {
        m_ignoresMouseEvents = false;
        m_pointerVisibility.aperture.clear();
        return;
    }
    m_trackingPointer = true;
    if (m_pointer) {
        m_globalPointerMonitor = m_pointer->watch([this] {
            stirPointerTracking();
            updatePointerVisibility();
        });
    }
    stirPointerTracking();
    updatePointerVisibility();
}

void OverlayPanel::stopPointerTracking()
{
    m_trackingPointer = false;
    m_pointerTimer.stop();
    m_globalPointerMonitor.cancel();
}

void OverlayPanel::stirPointerTracking()
{
    if (!m_trackingPointer)
        return;
    m_lastStir = m_scheduler.uptime();
    // The timer also catches what moves under a pointer between its events (the panel itself,
    // its regions, a window sliding by).
    if (!m_pointerTimer.isActive()) {
        m_pointerTimer.start(m_state.hideKeyboardOnHover->get() ? hoverTrackingInterval
                                                                : idleTrackingInterval,
            [this] { pointerTimerTick(); });
    }
}

void OverlayPanel::pointerTimerTick()
{
    updatePointerVisibility();
    // A lifted panel waits on the clock to drop back.
    if (!m_controlsRestingOrigin && m_scheduler.uptime() - m_lastStir >= trackingLinger)
        m_pointerTimer.stop();
}

bool OverlayPanel::blocked() const
{
    return m_state.editMode->get() || m_state.isDraggingOverlay->get()
        || m_state.suppressOverlayDrag->get();
}

std::optional<PointerState> OverlayPanel::pointerState() const
{
    if (!m_pointer)
        return std::nullopt;
    return m_pointer->state();
}

QPointF OverlayPanel::locationNS(const PointerState &pointer) const
{
    return ScreenCoordinates::pointAXToNS(pointer.location, m_surface.primaryScreenHeight());
}

void OverlayPanel::applyInputRegion(const std::optional<QRegion> &region)
{
    if (m_appliedInputRegion && *m_appliedInputRegion == region)
        return;
    m_appliedInputRegion = region;
    m_surface.setInputRegion(region);
}

void OverlayPanel::updatePointerVisibility()
{
    if (!m_surface.isVisible())
        return;
    const std::optional<PointerState> pointer = pointerState();
    updateControlsReveal(pointer);

    const QRectF frame = m_surface.frame();
    std::optional<QPointF> m;
    if (pointer)
        m = locationNS(*pointer);
    const bool in = m && frame.contains(*m);
    if (pointer)
        setIfChanged(*m_state.isHoveringOverlay, in || m_controlsRestingOrigin.has_value());

    if (!m_state.hideKeyboardOnHover->get() || !m_hasPointerRegions) {
        // The panel takes every click in its frame.
        m_ignoresMouseEvents = false;
        applyInputRegion(std::nullopt);
        m_pointerVisibility.aperture.clear();
        return;
    }

    // The pointer in the root view's top-left coordinates.
    std::optional<QPointF> p;
    if (m)
        p = QPointF(m->x() - frame.x(), frame.y() + frame.height() - m->y());
    if (pointer)
        setIfChanged(m_pointerVisibility.hovering, in);
    const bool isBlocked = blocked();
    const bool pass = !isBlocked && p && PointerRegions::passesThrough(m_pointerRegions, *p);
    // While a button is held, a press that began on the panel or under it keeps its target.
    if (!pointer || !pointer->buttonsPressed) {
        m_ignoresMouseEvents = pass;
        applyInputRegion(isBlocked ? std::nullopt
                                   : PointerRegions::inputRegion(m_pointerRegions, frame.size()));
    }
    std::optional<QRectF> keyboard;
    if (const auto k = m_pointerRegions.constFind(PointerRegions::keyboard);
        k != m_pointerRegions.cend())
        keyboard = *k;
    m_pointerVisibility.aperture.update(
        pass && m_ignoresMouseEvents ? p : std::nullopt, keyboard);
}

std::optional<QRectF> OverlayPanel::quickControlsScreenRect() const
{
    const auto q = m_pointerRegions.constFind(PointerRegions::quickControls);
    if (!m_hasPointerRegions || q == m_pointerRegions.cend())
        return std::nullopt;
    const QRectF frame = m_surface.frame();
    return QRectF(frame.x() + q->x(), frame.y() + frame.height() - q->y() - q->height(),
        q->width(), q->height());
}

void OverlayPanel::updateControlsReveal()
{
    updateControlsReveal(pointerState());
}

void OverlayPanel::updateControlsReveal(const std::optional<PointerState> &pointer)
{
    const auto visible = m_surface.visibleFrame();
    const auto q = quickControlsScreenRect();
    if (!visible || !q)
        return;
    const double threshold = visible->y() + controlsRevealMargin;
    if (!m_controlsRestingOrigin) {
        setIfChanged(m_pointerVisibility.controlsNeedReveal, std::max(threshold - q->y(), 0.0) > 1);
        return;
    }
    const QRectF frame = m_surface.frame();
    const QRectF resting(*m_controlsRestingOrigin, frame.size());
    const bool pointerIn = pointer && frame.united(resting).contains(locationNS(*pointer));
    const double now = m_scheduler.uptime();
    if (pointerIn || m_state.hoverPickerOpen->get() || controlsMenuOpen
        || m_state.isDraggingOverlay->get() || (pointer && pointer->buttonsPressed))
        m_controlsLastInteraction = now;
    if (now - m_controlsLastInteraction > controlsDropDelay) {
        m_revealClickArea.reset();
        const QPointF origin = *std::exchange(m_controlsRestingOrigin, std::nullopt);
        m_pointerVisibility.controlsRevealed = false;
        performAutomaticMove(origin, true);
        return;
    }
    if (m_isAutoPositioning)
        return;
    // A row that grew or moved while lifted is lifted again.
    const double d = threshold - q->y();
    if (d > 1)
        performAutomaticMove(QPointF(frame.x(), frame.y() + d), true);
}

void OverlayPanel::revealQuickControls()
{
    if (m_controlsRestingOrigin || m_isAutoPositioning || m_state.isDraggingOverlay->get())
        return;
    const auto visible = m_surface.visibleFrame();
    const auto q = quickControlsScreenRect();
    if (!visible || !q)
        return;
    const double d = visible->y() + controlsRevealMargin - q->y();
    if (d <= 1)
        return;
    const QRectF frame = m_surface.frame();
    m_controlsRestingOrigin = originOf(frame);
    m_revealClickArea.reset();
    if (const auto r = m_pointerRegions.constFind(PointerRegions::revealControls);
        r != m_pointerRegions.cend()) {
        m_revealClickArea = QRectF(frame.x() + r->x(),
            frame.y() + frame.height() - r->y() - r->height(), r->width(), r->height());
    }
    m_controlsLastInteraction = m_scheduler.uptime();
    stirPointerTracking();
    m_pointerVisibility.controlsRevealed = true;
    performAutomaticMove(QPointF(frame.x(), frame.y() + d), true);
}

void OverlayPanel::pointerMovedOverWindow(std::optional<QPointF> screenLocation)
{
    if (m_revealClickArea && !(screenLocation && m_revealClickArea->contains(*screenLocation)))
        m_revealClickArea.reset();
}

bool OverlayPanel::takeRevealClick(QPointF screenLocation)
{
    if (!m_revealClickArea || !m_revealClickArea->contains(screenLocation))
        return false;
    m_revealClickArea.reset();
    return true;
}

} // namespace fingora
