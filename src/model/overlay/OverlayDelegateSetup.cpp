#include "model/overlay/OverlayDelegateSetup.h"

#include "model/overlay/OverlayDelegateState.h"
#include "model/overlay/OverlayFieldTracker.h"
#include "model/overlay/OverlayPanel.h"

#include <algorithm>
#include <tuple>

namespace fingora {

namespace {

// A linked setting's values; an absent one is off and never changes.
Stream<bool> valuesOf(const Published<bool> *setting)
{
    if (setting)
        return setting->publisher();
    return Stream<bool>([](Stream<bool>::Sink sink) {
        sink(false);
        return Subscription();
    });
}

} // namespace

OverlayDelegateSetup::OverlayDelegateSetup(const OverlayStateLinks &state,
    OverlayDelegateState &delegate, OverlayDelegateHooks hooks, ApplicationActivation activation,
    Scheduler &scheduler)
    : m_state(state)
    , m_delegate(delegate)
    , m_hooks(std::move(hooks))
    , m_activation(activation)
    , m_scheduler(scheduler)
{ }

// The panel's frame callback holds this object weakly, so the panel may outlive it.
OverlayDelegateSetup::~OverlayDelegateSetup() = default;

void OverlayDelegateSetup::onMain(std::function<void()> action)
{
    std::weak_ptr<int> alive = m_alive;
    m_scheduler.post([alive, action = std::move(action)] {
        if (alive.lock())
            action();
    });
}

void OverlayDelegateSetup::setupOverlayWindow(OverlayPanel &panel)
{
    m_panel = &panel;
    std::weak_ptr<int> alive = m_alive;
    // The tour window stays centred on its screen whenever the overlay moves or resizes.
    panel.onFrameChanged = [this, alive](const QRectF &) {
        if (!alive.lock())
            return;
        if (m_delegate.isPresentingOnboarding && !m_delegate.suppressOnboardingPanelFollow
            && m_hooks.positionOnboardingWindow)
            m_hooks.positionOnboardingWindow();
    };
    panel.makeKeyAndOrderFront();
    setupActiveFieldTracker();
}

void OverlayDelegateSetup::releaseOverlayWindow()
{
    m_cancellables.clear();
    if (m_tracker)
        m_tracker->stop();
    m_tracker.reset();
    if (m_panel) {
        m_panel->onFrameChanged = nullptr;
        m_panel->setActiveFieldTracker({});
    }
    m_panel = nullptr;
}

void OverlayDelegateSetup::setupActiveFieldTracker()
{
    if (!m_panel)
        return;
    if (m_hooks.makeActiveFieldTracker)
        m_tracker = m_hooks.makeActiveFieldTracker(*m_panel);
    m_panel->setActiveFieldTracker(m_tracker);

    const OverlayStateLinks &s = m_state;
    auto tracker = [this]() -> OverlayFieldTracker * { return m_tracker.get(); };

    // 1. The speed counter follows its switch.
    m_cancellables
        += s.counterWindowEnabled->publisher().removeDuplicates().sink([this](const bool &) {
               onMain([this] {
                   if (m_hooks.refreshCounterWindow)
                       m_hooks.refreshCounterWindow();
               });
           });

    // 2. The tracker follows its switch both ways, each change on its own turn.
    m_cancellables += s.followActiveTextField->publisher().sink([this, tracker](const bool &on) {
        onMain([tracker, on] {
            if (auto *t = tracker())
                on ? t->start() : t->stop();
        });
    });

    // 3. One compact preview after the slider settles.
    m_cancellables += s.compactMinScale->publisher()
                          .removeDuplicates()
                          .dropFirst()
                          .debounce(m_scheduler, compactPreviewDebounce)
                          .sink([this](const double &scale) {
                              if (m_state.compactUnderPressure->get() && !m_state.hubOpen->get()
                                  && m_hooks.previewCompactScale)
                                  m_hooks.previewCompactScale(scale);
                          });

    // 4. A placement setting changed: restore, reset the compact state, place again.
    m_cancellables += combineLatest(s.parkBesideWindow->publisher(),
        s.compactUnderPressure->publisher(), s.makeRoomInApp->publisher(), s.parkSide->publisher(),
        valuesOf(s.compactAggressive), s.dodgeCaret->publisher(), s.useDockArea->publisher())
                          .dropFirst()
                          .sink([this, tracker](const auto &values) {
                              const bool compactUnderPressure = std::get<1>(values);
                              const bool makeRoomInApp = std::get<2>(values);
                              onMain([this, tracker, compactUnderPressure, makeRoomInApp] {
                                  if (!makeRoomInApp) {
                                      if (auto *t = tracker())
                                          t->restoreAllRoom(false);
                                  }
                                  if (!compactUnderPressure) {
                                      *m_state.compactLevel = 0;
                                      *m_state.compactScale = 1.0;
                                  }
                                  if (auto *t = tracker())
                                      t->applySettingChange();
                              });
                          });

    // 5. The program lost the focus: the idle hide may start.
    if (m_activation.didResignActive) {
        m_cancellables += m_activation.didResignActive->connect([this] {
            if (m_state.autoHideWhenIdle->get() && m_hooks.scheduleAutoHide)
                m_hooks.scheduleAutoHide();
        });
    }
    // 6. The program took the focus: no idle hide, no dimming.
    if (m_activation.didBecomeActive) {
        m_cancellables += m_activation.didBecomeActive->connect([this] {
            m_delegate.autoHideWorkItem.cancel();
            undim();
        });
    }

    // 7. A quick picker holds the overlay shown and undimmed while it is open.
    m_cancellables
        += s.hoverPickerOpen->publisher().removeDuplicates().sink([this](const bool &open) {
               onMain([this, open] {
                   if (open) {
                       m_delegate.autoHideWorkItem.cancel();
                       undim();
                   } else if (m_state.autoHideWhenIdle->get() && m_hooks.scheduleAutoHide) {
                       m_hooks.scheduleAutoHide();
                   }
               });
           });

    // 8. Dimming holds only while adaptive visibility is on, the hub closed and no hover.
    m_cancellables += combineLatest(
        s.adaptiveVisibility->publisher(), s.hubOpen->publisher(), s.isHoveringOverlay->publisher())
                          .sink([this](const auto &values) {
                              // No structured binding: clang 14 (the fuzz build's) cannot
                              // capture one.
                              const bool holds = std::get<0>(values) && !std::get<1>(values)
                                  && !std::get<2>(values);
                              onMain([this, holds] {
                                  if (holds)
                                      return;
                                  undim();
                              });
                          });

    // 9. The hub opening shows the overlay and places both as one unit.
    m_cancellables += s.hubOpen->publisher().removeDuplicates().sink([this](const bool &open) {
        onMain([this, open] {
            if (!open) {
                hideDimmer();
                return;
            }
            showDimmer();
            *m_state.overlayVisible = true;
            if (m_hooks.isAutoHidden)
                *m_hooks.isAutoHidden = false;
            if (m_panel)
                m_panel->fadeInAndShow(hubOpenFadeIn, false);
            onMain([this] { layoutPracticeUnit(); });
        });
    });

    // 10. Edited per-application placements are saved and applied at once.
    if (s.appPlacementsChanges) {
        m_cancellables += s.appPlacementsChanges([this, tracker] {
            if (m_state.saveSettingsDebounced)
                m_state.saveSettingsDebounced();
            if (auto *t = tracker())
                t->reapplyPlacementForFrontApp();
        });
    }

    // 11, 12. The docked hub follows every move and resize of the overlay.
    auto redock = [this] {
        if (m_state.hubOpen->get())
            dockHub();
    };
    m_cancellables += m_panel->didMove.connect(redock);
    m_cancellables += m_panel->didResize.connect(redock);

    if (s.followActiveTextField->get()) {
        if (auto *t = tracker())
            t->start();
    }
}

void OverlayDelegateSetup::applySavedOverlayVisibility()
{
    if (m_panel && !m_state.overlayVisible->get())
        m_panel->orderOut();
}

void OverlayDelegateSetup::undim()
{
    undimOverlay(m_delegate, m_panel, undimDuration);
}

void OverlayDelegateSetup::dockHub()
{
    if (!m_state.hubOpen->get() || !m_panel)
        return;
    if (m_hooks.hubDock)
        m_hooks.hubDock(m_panel->frame(), m_panel->visibleFrame());
    if (m_hooks.dimmerUpdateOnScreenOfOverlay)
        m_hooks.dimmerUpdateOnScreenOfOverlay();
}

QPointF OverlayDelegateSetup::practiceUnitOrigin(const QRectF &f, const QRectF &v)
{
    const double unitHeight = f.height() + practiceUnitAllowance;
    const double minY = v.y();
    const double maxY = v.y() + v.height();
    const double midY = v.y() + v.height() / 2;
    const double y = std::min(maxY - unitHeight, std::max(midY - unitHeight / 2, minY));
    const double minX = v.x();
    const double maxX = v.x() + v.width();
    const double midX = v.x() + v.width() / 2;
    const double x = std::min(maxX - f.width(), std::max(midX - f.width() / 2, minX));
    return {x, y};
}

void OverlayDelegateSetup::layoutPracticeUnit()
{
    if (!m_state.hubOpen->get() || !m_panel)
        return;
    const auto visible = m_panel->visibleFrame();
    if (!visible)
        return;
    m_panel->setFrameOrigin(practiceUnitOrigin(m_panel->frame(), *visible));
    dockHub();
}

void OverlayDelegateSetup::showDimmer()
{
    if (m_hooks.setDimmerOnClose) {
        std::weak_ptr<int> alive = m_alive;
        m_hooks.setDimmerOnClose([this, alive] {
            if (alive.lock() && m_hooks.hubHide)
                m_hooks.hubHide();
        });
    }
    if (m_hooks.dimmerShowOnScreenOfOverlay)
        m_hooks.dimmerShowOnScreenOfOverlay();
}

void OverlayDelegateSetup::hideDimmer()
{
    if (m_hooks.dimmerHasWindow && m_hooks.dimmerHasWindow() && m_hooks.dimmerHide)
        m_hooks.dimmerHide();
}

} // namespace fingora
