#include "model/overlay/VisibilityPolicy.h"

#include "model/app/AppState.h"
#include "model/input/KeyRouter.h"
#include "model/overlay/OverlayDelegateState.h"
#include "model/overlay/OverlayFieldTracker.h"
#include "model/overlay/OverlayPanel.h"
#include "model/overlay/OverlaySettings.h"
#include "model/overlay/VisibilityDesktop.h"
#include "model/shortcuts/ShortcutSettings.h"

#include <algorithm>

namespace fingora {

VisibilityPolicy::VisibilityPolicy(AppState &state, OverlayDelegateState &overlay,
    Scheduler &scheduler, OverlayFieldTracker &placement, ClickGeneration &clicks,
    VisibilityDesktop &desktop)
    : m_state(state)
    , m_overlay(overlay)
    , m_scheduler(scheduler)
    , m_placement(placement)
    , m_clicks(clicks)
    , m_desktop(desktop)
    , m_compactPreviewWork(scheduler, {})
    , m_clickVisibilityQueue(
          std::make_unique<SerialQueue>(QStringLiteral("com.fingora.app.click-visibility")))
    , m_fieldClickBannerWork(scheduler, [this] { m_state.fieldClickBannerVisible = false; })
    , m_excludedBannerWork(scheduler, [this] { m_state.excludedAppBanner = std::nullopt; })
    , m_lifetime(std::make_shared<Lifetime>(Lifetime {this}))
{
    m_overlay.autoHideWorkItem = WorkItem(scheduler, [this] { idleHideFired(); });
    m_overlay.flowIdleWork = WorkItem(scheduler, {});
}

VisibilityPolicy::~VisibilityPolicy()
{
    m_cancellables.clear();
    m_overlay.autoHideWorkItem = WorkItem();
    m_overlay.flowIdleWork = WorkItem();
    // Classifications still queued find the policy gone when they come back.
    m_lifetime.reset();
    m_clickVisibilityQueue.reset();
}

void VisibilityPolicy::onMain(std::function<void()> action)
{
    std::weak_ptr<Lifetime> weak = m_lifetime;
    m_scheduler.post([weak, action = std::move(action)] {
        if (weak.lock())
            action();
    });
}

bool VisibilityPolicy::modifierHeld() const
{
    return !m_state.live.activeModifiers().isEmpty();
}

void VisibilityPolicy::fadeIn()
{
    if (OverlayPanel *p = panel())
        p->fadeInAndShow(autoHideFadeInDuration, false);
}

void VisibilityPolicy::fadeOut(double duration)
{
    if (OverlayPanel *p = panel())
        p->fadeOutAndHide(duration);
}

void VisibilityPolicy::hide(double duration)
{
    m_overlay.autoHideWorkItem.cancel();
    m_overlay.isAutoHidden = true;
    fadeOut(duration);
}

// --- Idle hide ---

void VisibilityPolicy::setupAutoHide()
{
    // A show after the switch or edit mode let an auto-hidden overlay back.
    auto showAgain = [this] {
        if (!m_overlay.isAutoHidden)
            return;
        m_overlay.isAutoHidden = false;
        if (m_state.overlaySettings().overlayVisible())
            fadeIn();
    };
    m_cancellables += m_state.overlaySettings().autoHideWhenIdle.publisher().sink(
        [this, showAgain](const bool &on) {
            if (on) {
                scheduleAutoHide();
                return;
            }
            m_overlay.autoHideWorkItem.cancel();
            showAgain();
        });
    // Values reach subscribers before they are stored: the re-arm, which reads the flag, waits
    // for the next turn.
    m_cancellables += m_state.isHoveringOverlay.publisher().sink([this](const bool &hovering) {
        if (hovering) {
            m_overlay.autoHideWorkItem.cancel();
            showFieldClickBannerIfDeserved();
        } else {
            onMain([this] { rescheduleAutoHideIfIdle(); });
        }
    });
    m_cancellables += m_state.overlaySettings().showOnFieldClick.publisher().dropFirst().sink(
        [this](const bool &on) {
            m_state.saveSettingsDebounced();
            if (!on)
                clearFieldClickBanner();
        });
    m_cancellables += m_state.isDraggingOverlay.publisher().sink([this](const bool &dragging) {
        if (dragging)
            m_overlay.autoHideWorkItem.cancel();
        else
            onMain([this] { rescheduleAutoHideIfIdle(); });
    });
    m_cancellables += m_state.live.activeModifiers.publisher().removeDuplicates().sink(
        [this](const ActiveModifiers &modifiers) {
            if (!modifiers.isEmpty()) {
                m_overlay.autoHideWorkItem.cancel();
                undim();
                return;
            }
            onMain([this] {
                rescheduleAutoHideIfIdle();
                rescheduleFlowDimIfIdle();
            });
        });
    m_cancellables += m_state.editMode.publisher().sink([this, showAgain](const bool &editing) {
        if (!editing)
            return;
        m_overlay.autoHideWorkItem.cancel();
        showAgain();
    });
}

void VisibilityPolicy::scheduleAutoHide()
{
    if (m_overlay.isPresentingOnboarding || m_state.hubOpen()
        || m_state.shortcutSettings().shortcutsOnlyMode() || m_state.isSnoozed()
        || !m_state.inputMonitoringGranted() || !m_state.accessibilityGranted())
        return;
    // The setting itself is read when the item fires.
    m_overlay.autoHideWorkItem.schedule(m_state.overlaySettings().autoHideIdleDelay());
}

void VisibilityPolicy::rescheduleAutoHideIfIdle()
{
    if (m_overlay.isPresentingOnboarding || !m_state.overlaySettings().autoHideWhenIdle()
        || !m_state.overlaySettings().overlayVisible() || m_overlay.isAutoHidden
        || m_state.editMode() || m_state.showSettingsPanel() || m_state.isHoveringOverlay()
        || m_state.isDraggingOverlay() || modifierHeld())
        return;
    scheduleAutoHide();
}

void VisibilityPolicy::idleHideFired()
{
    if (!m_state.overlaySettings().autoHideWhenIdle() || m_state.hubOpen()
        || !m_state.overlaySettings().overlayVisible() || m_state.editMode()
        || m_state.showSettingsPanel() || m_state.isHoveringOverlay() || m_state.hoverPickerOpen()
        || m_desktop.programIsActive() || m_state.isDraggingOverlay() || modifierHeld())
        return;
    m_overlay.isAutoHidden = true;
    fadeOut(autoHideFadeOutDuration);
}

void VisibilityPolicy::noteTypingActivityForAutoHide(const KeyEvent &event)
{
    if (m_state.shortcutSettings().shortcutsOnlyMode()
        || !m_state.overlaySettings().overlayVisible() || m_state.isSnoozed() || m_state.editMode())
        return;
    if (frontAppExcludedWithoutOverride())
        return;
    if (m_overlay.isAutoHidden) {
        if (!KeyRouter::isTextProducingKey(event))
            return;
        m_overlay.autoHideWorkItem.cancel();
        if (m_state.showEscapeHint())
            m_state.showEscapeHint = false;
        m_overlay.isAutoHidden = false;
        m_overlay.dismissedByUser = false;
        fadeIn();
    } else if (m_state.showEscapeHint()) {
        m_state.showEscapeHint = false;
    }
    if (m_state.overlaySettings().autoHideWhenIdle())
        scheduleAutoHide();
}

// --- Adaptive fade ---

void VisibilityPolicy::undim()
{
    undimOverlay(m_overlay, panel(), undimDuration);
}

void VisibilityPolicy::dimOverlay()
{
    if (m_overlay.flowDimmed)
        return;
    m_overlay.flowDimmed = true;
    if (OverlayPanel *p = panel())
        p->setVisibleAlpha(m_state.overlaySettings().adaptiveMinOpacity(), dimDuration);
}

void VisibilityPolicy::scheduleFlowDim(double delay)
{
    m_overlay.flowIdleWork.cancel();
    m_overlay.flowIdleWork.setAction([this] {
        if (!modifierHeld())
            dimOverlay();
    });
    m_overlay.flowIdleWork.schedule(delay);
}

void VisibilityPolicy::rescheduleFlowDimIfIdle()
{
    if (!m_state.overlaySettings().adaptiveVisibility()
        || m_state.overlaySettings().adaptiveFadeMode() == 1 || m_state.hubOpen()
        || m_state.editMode() || m_overlay.isAutoHidden || m_state.isHoveringOverlay()
        || m_state.isDraggingOverlay() || modifierHeld())
        return;
    scheduleFlowDim(std::max(m_state.overlaySettings().adaptiveFadeDelay(), minimumFlowDelay));
}

void VisibilityPolicy::noteFlowForAdaptiveVisibility(const KeyEvent &event)
{
    if (!m_state.overlaySettings().adaptiveVisibility() || m_state.hubOpen() || m_state.editMode()
        || m_overlay.isAutoHidden || m_state.isHoveringOverlay() || m_state.isDraggingOverlay()) {
        m_overlay.flowIdleWork.cancel();
        undim();
        return;
    }
    m_overlay.flowIdleWork.cancel();
    const double delay = std::max(m_state.overlaySettings().adaptiveFadeDelay(), minimumFlowDelay);
    const double at = event.timestamp.secondsSince1970;

    if (m_state.overlaySettings().adaptiveFadeMode() != 1) {
        // Idle mode: every key brings the overlay back and dims it again after the delay.
        m_flowPrevKeyTime = at;
        m_flowStartTime.reset();
        undim();
        scheduleFlowDim(delay);
        return;
    }

    // Typing mode: dims once the user has typed fluently for the delay.
    bool broken = !m_flowPrevKeyTime || at - *m_flowPrevKeyTime > flowMaxGap;
    m_flowPrevKeyTime = at;
    const QString key = event.normalizedKey();
    broken = broken || key == QLatin1String("BACKSPACE") || key == QLatin1String("DELETE")
        || event.modifiers.contains(KeyModifiers::command);
    if (broken) {
        m_flowStartTime.reset();
        undim();
    } else {
        if (!m_flowStartTime)
            m_flowStartTime = at;
        if (at - *m_flowStartTime >= delay)
            dimOverlay();
    }
    // A hesitation ends the run.
    m_overlay.flowIdleWork.setAction([this] {
        m_flowStartTime.reset();
        undim();
    });
    m_overlay.flowIdleWork.schedule(flowHesitation);
}

void VisibilityPolicy::previewCompactScale(double scale)
{
    if (!m_compactPreviewWork.isPending())
        m_compactPreviewRestore = m_state.compactScale();
    m_compactPreviewWork.cancel();
    m_state.compactScale = std::clamp(scale, 0.5, 1.0);
    m_compactPreviewWork.setAction([this] { m_state.compactScale = m_compactPreviewRestore; });
    m_compactPreviewWork.schedule(compactPreviewHold);
}

} // namespace fingora
