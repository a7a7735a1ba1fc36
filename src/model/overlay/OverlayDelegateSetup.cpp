#include "model/overlay/OverlayDelegateSetup.h"

#include "model/hub/PracticeHub.h"
#include "model/hub/PracticeHubWindowController.h"
#include "model/overlay/OverlayContentLayout.h"
#include "model/overlay/OverlayDelegateState.h"
#include "model/overlay/OverlayFieldTracker.h"
#include "model/overlay/OverlayPanel.h"
#include "model/placement/CompactSteps.h"
#include "model/placement/FieldPlacement.h"

#include <algorithm>
#include <cmath>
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
    OverlayDelegateState &delegate, FieldPlacement &placement, Visibility &visibility,
    PracticeHub &hub, Dimmer &dimmer, ApplicationActivation activation, Scheduler &scheduler)
    : m_state(state)
    , m_delegate(delegate)
    , m_placement(placement)
    , m_visibility(visibility)
    , m_hub(hub)
    , m_dimmer(dimmer)
    , m_activation(activation)
    , m_scheduler(scheduler)
    , m_hubNeeds(hub.neededHeightChanged.connect([this] { layoutPracticeUnit(); }))
{ }

// The panel's frame callback holds this object weakly, so the panel may outlive it.
OverlayDelegateSetup::~OverlayDelegateSetup() = default;

const std::shared_ptr<OverlayFieldTracker> &OverlayDelegateSetup::activeFieldTracker() const
{
    return m_placement.current();
}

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
    m_delegate.panel = &panel;
    std::weak_ptr<int> alive = m_alive;
    // The tour window stays centred on its screen whenever the overlay moves or resizes.
    panel.onFrameChanged = [this, alive](const QRectF &) {
        if (!alive.lock())
            return;
        if (m_delegate.isPresentingOnboarding && !m_delegate.suppressOnboardingPanelFollow)
            tourWindowMustFollow.send();
    };
    panel.makeKeyAndOrderFront();
    setupActiveFieldTracker();
}

void OverlayDelegateSetup::releaseOverlayWindow()
{
    m_practice.reset();
    m_returnAfterResize.reset();
    m_cancellables.clear();
    m_placement.detach();
    if (m_panel) {
        m_panel->onFrameChanged = nullptr;
        m_panel->setActiveFieldTracker({});
    }
    m_panel = nullptr;
    m_delegate.panel = nullptr;
}

void OverlayDelegateSetup::setupActiveFieldTracker()
{
    if (!m_panel)
        return;
    m_panel->setActiveFieldTracker(m_placement.attach(*m_panel));

    const OverlayStateLinks &s = m_state;
    auto tracker = [this]() -> OverlayFieldTracker * { return m_placement.current().get(); };

    // 1. The speed counter follows its switch on its own.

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
                              if (m_state.compactUnderPressure->get() && !m_state.hubOpen->get())
                                  m_visibility.previewCompactScale(scale);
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
            if (m_state.autoHideWhenIdle->get())
                m_visibility.scheduleAutoHide();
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
                   } else if (m_state.autoHideWhenIdle->get()) {
                       m_visibility.scheduleAutoHide();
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
                endPractice();
                return;
            }
            showDimmer();
            *m_state.overlayVisible = true;
            m_delegate.isAutoHidden = false;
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

    // The key statistics taking the keyboard's place, or giving it back, with the settings panel
    // closed (beside it they step aside for the keyboard): the card, or the keyboard, steps aside
    // from the field typed in as the other did, once the panel has its size.
    m_shownMode = OverlayContentLayout::shownMode(s.currentMode->get(), s.showSettingsPanel->get());
    m_cancellables
        += combineLatest(s.currentMode->publisher(), s.showSettingsPanel->publisher())
               .sink([this](const auto &values) {
                   const DisplayMode shown
                       = OverlayContentLayout::shownMode(std::get<0>(values), std::get<1>(values));
                   const DisplayMode before = std::exchange(m_shownMode, shown);
                   const bool statistics = (before == DisplayMode::statisticsHeatmap)
                       != (shown == DisplayMode::statisticsHeatmap);
                   if (statistics && !std::get<1>(values))
                       m_placeAfterResize = true;
               });

    // 11, 12. The docked hub follows every move and resize of the overlay.
    m_cancellables += m_panel->didMove.connect([this] {
        if (m_state.hubOpen->get())
            dockHub();
    });
    m_cancellables += m_panel->didResize.connect([this] { overlayResized(); });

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
    const PracticeUnit::HubPlace full {
        PracticeUnit::HubPlace::Side::above, PracticeHubWindowController::panelHeight};
    m_hub.dock(m_panel->frame(), m_panel->visibleFrame(), m_practice ? m_practice->hub : full);
    m_dimmer.update();
}

void OverlayDelegateSetup::layoutPracticeUnit()
{
    if (!m_state.hubOpen->get() || !m_panel)
        return;
    const auto visible = m_panel->visibleFrame();
    if (!visible)
        return;
    const QRectF f = m_panel->frame();
    const double scale = m_state.compactScale->get();
    if (!m_practice)
        m_practice = Practice {f.topLeft(), f.size(), scale, m_delegate.isPresentingOnboarding};
    const QSizeF hub(
        PracticeHubWindowController::panelWidth, PracticeHubWindowController::panelHeight);
    const double need = m_hub.neededHeight();
    const PracticeUnit::Arrangement a = PracticeUnit::arrange(
        *visible, f.size(), scale, hub, need, CompactSteps::scales(m_state.compactMinScale->get()));
    const QSizeF size = scale > 0 ? f.size() * (a.scale / scale) : f.size();
    m_practice->hub = a.hub;
    m_practice->placed = QRectF(a.overlayOrigin, size);
    if (std::abs(a.scale - scale) > 0.001) {
        m_practice->scaleSet = a.scale;
        m_practice->resizing = true;
        *m_state.compactScale = a.scale;
    }
    // The panel follows a new scale about its centre, keeping its bottom edge: placed by its
    // centre now, it lands where the unit wants it.
    if (!m_panel->controlsRestingOrigin())
        m_panel->performAutomaticMove(
            QPointF(a.overlayOrigin.x() + (size.width() - f.width()) / 2, a.overlayOrigin.y()),
            false);
    dockHub();
}

void OverlayDelegateSetup::overlayResized()
{
    if (std::exchange(m_placeAfterResize, false) && !m_state.hubOpen->get()) {
        if (OverlayFieldTracker *t = m_placement.current().get())
            t->keyboardShapeChanged();
    }
    if (const auto back = std::exchange(m_returnAfterResize, std::nullopt);
        back && !m_state.hubOpen->get() && m_scheduler.uptime() <= m_returnUntil) {
        if (!m_panel->controlsRestingOrigin())
            m_panel->performAutomaticMove(
                m_panel->keptInWorkArea(*back, m_panel->frame().size()), false);
        return;
    }
    if (!m_state.hubOpen->get())
        return;
    if (m_practice) {
        // A resize to the unit's own scale, or about the place the unit chose (rows shown
        // again for practice, a display mode with hands): the unit is laid out anew. A
        // keyboard the user moved only takes the hub along.
        const QRectF f = m_panel->frame();
        const QRectF &placed = m_practice->placed;
        const bool ours = std::abs(f.center().x() - placed.center().x()) < 1.5
            && std::abs(f.top() - placed.top()) < 1.5;
        if (std::exchange(m_practice->resizing, false) || ours) {
            layoutPracticeUnit();
            return;
        }
    }
    dockHub();
}

void OverlayDelegateSetup::endPractice()
{
    if (!m_practice || !m_panel)
        return;
    const Practice p = *std::exchange(m_practice, std::nullopt);
    const QRectF f = m_panel->frame();
    const bool stillPlaced = std::abs(f.center().x() - p.placed.center().x()) < 1.5
        && std::abs(f.top() - p.placed.top()) < 1.5;
    if (p.scaleSet && std::abs(m_state.compactScale->get() - *p.scaleSet) < 0.001)
        *m_state.compactScale = p.scaleBefore;
    if (!stillPlaced || m_panel->controlsRestingOrigin())
        return;
    // A tour that ended meanwhile left the keyboard to practice; it goes where the tour's end
    // puts it, the user's own place, not back to the tour's.
    const QPointF back = p.tookItFromTheTour && !m_delegate.isPresentingOnboarding
        ? *m_state.overlayPosition
        : p.originBefore;
    // Back to where it was, whole in the work area: placed by its centre now, and exactly once it
    // has regrown.
    m_panel->performAutomaticMove(
        m_panel->keptInWorkArea(
            QPointF(back.x() + (p.sizeBefore.width() - f.width()) / 2, back.y()), f.size()),
        false);
    if (std::abs(p.sizeBefore.width() - f.width()) > 1
        || std::abs(p.sizeBefore.height() - f.height()) > 1) {
        m_returnAfterResize = back;
        m_returnUntil = m_scheduler.uptime() + practiceReturnWindow;
    }
}

void OverlayDelegateSetup::showDimmer()
{
    std::weak_ptr<int> alive = m_alive;
    m_dimmer.show([this, alive] {
        if (alive.lock())
            m_hub.hide();
    });
}

void OverlayDelegateSetup::hideDimmer()
{
    if (m_dimmer.isMade())
        m_dimmer.hide();
}

} // namespace fingora
