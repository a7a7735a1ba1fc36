#include "app/CounterHost.h"

#include "model/app/AppState.h"
#include "model/counter/CounterHintController.h"
#include "model/counter/CounterSettings.h"
#include "model/counter/CounterWindowController.h"
#include "model/hub/PracticeHub.h"
#include "model/keymodel/L10n.h"
#include "model/overlay/OverlayCommands.h"
#include "model/overlay/OverlayControl.h"
#include "model/overlay/OverlayFieldTracker.h"
#include "model/overlay/OverlayPanel.h"
#include "model/overlay/OverlaySettings.h"
#include "model/settings/SettingsPanelController.h"
#include "ui/counter/CounterHintWindow.h"
#include "ui/counter/CounterWindow.h"

#include <QTimer>

#include <algorithm>

namespace fingora {

CounterHost::CounterHost(AppState &state, Scheduler &scheduler, PanelWindowSystem &windows,
    NotificationCenter &center, const OverlayControl &overlay, const PracticeHub &hub,
    const OverlayFieldTracker &placement)
    : m_state(state)
    , m_scheduler(scheduler)
    , m_windows(windows)
    , m_center(center)
    , m_overlay(overlay)
    , m_hub(hub)
    , m_placement(placement)
    , m_snoozeExpiry(scheduler, [this] {
        m_state.counterSettings().counterSnoozedUntil = std::nullopt;
        refresh();
        m_state.saveSettings();
    })
{ }

CounterHost::~CounterHost()
{
    release();
}

void CounterHost::release()
{
    m_switch.cancel();
    m_observers.clear();
    m_counter.reset();
    m_hint.reset();
}

void CounterHost::followSwitch()
{
    std::weak_ptr<int> alive = m_alive;
    m_switch = m_state.counterSettings().counterWindowEnabled.publisher().removeDuplicates().sink(
        [this, alive](const bool &) {
            m_scheduler.post([this, alive] {
                if (alive.lock())
                    refresh();
            });
        });
}

void CounterHost::refresh()
{
    if (m_state.counterSettings().counterWindowEnabled() && !m_state.counterIsSnoozed()
        && !m_overlay.isPresentingTour()) {
        if (!m_counter) {
            AppState &state = m_state;
            NotificationCenter &center = m_center;
            PanelWindowSystem &windows = m_windows;
            m_counter = std::make_unique<CounterWindowController>(state, m_scheduler,
                [&state, &center, &windows]() -> std::unique_ptr<CounterPanelSurface> {
                    return std::make_unique<CounterWindow>(state, center, windows);
                });
            // A turn later: the keyboard and the hub have taken their new places by then.
            const auto keepClearLater = [this](const bool &) {
                std::weak_ptr<int> alive = m_alive;
                QTimer::singleShot(0, [this, alive] {
                    if (alive.lock())
                        keepClear();
                });
            };
            m_observers += state.overlaySettings().overlayVisible.changes().sink(keepClearLater);
            m_observers += state.hubOpen.changes().sink(keepClearLater);
            m_observers += state.showSettingsPanel.changes().sink(keepClearLater);
        }
        keepClear();
        m_counter->show();
    } else if (m_counter) {
        m_counter->hide();
    }
}

void CounterHost::keepClear()
{
    if (!m_counter)
        return;
    // The keyboard first: where nothing else fits, the counter still leaves it whole. The hub
    // stands above the counter, so its controls stay in reach either way.
    std::vector<QRectF> areas;
    if (OverlayPanel *p = m_overlay.panel(); p && m_state.overlaySettings().overlayVisible())
        areas.push_back(p->frame());
    if (const auto hub = m_hub.panelFrame(); hub && m_state.hubOpen())
        areas.push_back(*hub);
    m_counter->keepClearOf(std::move(areas));
    // The settings window stands over the counter while it is open, as the hub does: where the
    // screen has no room for all three, the counter gives way to the window being worked in.
    if (CounterPanelSurface *counter = m_counter->panel())
        counter->setStackingLevel(m_state.showSettingsPanel()
                ? SettingsPanelController::overlayLevelOpen
                : CounterWindow::stackingLevel);
}

void CounterHost::snooze(int minutes)
{
    m_state.counterSettings().counterSnoozedUntil
        = OverlayCommands::snoozeEnd(m_scheduler.now(), minutes);
    m_state.counterMenuOpen = false;
    refresh();
    scheduleSnoozeExpiry();
    m_state.saveSettings();
    showHiddenHint();
}

void CounterHost::cancelSnooze()
{
    m_snoozeExpiry.cancel();
    if (!m_state.counterSettings().counterSnoozedUntil())
        return;
    m_state.counterSettings().counterSnoozedUntil = std::nullopt;
    refresh();
    m_state.saveSettings();
}

void CounterHost::restoreSnooze()
{
    if (m_state.counterIsSnoozed())
        scheduleSnoozeExpiry();
}

void CounterHost::scheduleSnoozeExpiry()
{
    m_snoozeExpiry.cancel();
    if (const auto until = m_state.counterSettings().counterSnoozedUntil())
        m_snoozeExpiry.schedule(std::max(0.0, *until - m_scheduler.now()));
}

void CounterHost::showHiddenHint()
{
    if (!m_hint) {
        PanelWindowSystem &windows = m_windows;
        m_hint = std::make_unique<CounterHintController>(
            m_scheduler, [&windows]() -> std::unique_ptr<CounterHintSurface> {
                return std::make_unique<CounterHintWindow>(windows);
            });
    }
    m_hint->show(L10n::shared().string(QStringLiteral("counter.hiddenHint")), 5.0);
}

void CounterHost::moveToFocusedFieldScreen()
{
    if (!m_counter)
        return;
    if (const auto screen = m_placement.focusedFieldScreen())
        m_counter->ensureOn(HubScreen {screen->frame, screen->visibleFrame});
}

} // namespace fingora
