#include "model/shortcuts/ShortcutOverlayPolicy.h"

#include "model/app/AppState.h"
#include "model/app/CommandNotifications.h"
#include "model/counter/CounterSettings.h"
#include "model/hands/HandsAndCoachSettings.h"
#include "model/overlay/OverlayControl.h"
#include "model/overlay/OverlayPanel.h"
#include "model/overlay/OverlaySettings.h"
#include "model/shortcuts/AppShortcutProfile.h"
#include "model/shortcuts/ShortcutSettings.h"
#include "model/shortcuts/ShortcutWindows.h"
#include "platform/ports/FrontApplication.h"

namespace fingora {

ShortcutOverlayPolicy::ShortcutOverlayPolicy(AppState &state, OverlayControl &overlay,
    Scheduler &scheduler, const FrontApplication *front, ShortcutWindows &windows)
    : m_state(state)
    , m_overlay(overlay)
    , m_scheduler(scheduler)
    , m_front(front)
    , m_windows(windows)
    , m_pocketHideWork(scheduler, [this] {
        m_state.pocketPinned = false;
        m_state.pocketExpanded = false;
        m_windows.hidePocket();
    })
    , m_hiddenHintWork(scheduler, [this] { evaluateHiddenShortcutHint(); })
{ }

ShortcutOverlayPolicy::~ShortcutOverlayPolicy()
{
    m_cancellables.clear();
    if (OverlayPanel *p = panel())
        p->onBecameVisible = nullptr;
}

OverlayPanel *ShortcutOverlayPolicy::panel() const
{
    return m_overlay.panel();
}

bool ShortcutOverlayPolicy::frontAppExcluded() const
{
    return m_overlay.frontAppExcluded();
}

bool ShortcutOverlayPolicy::isAutoHidden() const
{
    return m_overlay.hiding().autoHidden;
}

void ShortcutOverlayPolicy::later(std::function<void()> action)
{
    std::weak_ptr<int> alive = m_alive;
    m_scheduler.post([alive, action = std::move(action)] {
        if (alive.lock())
            action();
    });
}

void ShortcutOverlayPolicy::show(double duration)
{
    if (OverlayPanel *p = panel())
        p->fadeInAndShow(duration, false);
}

void ShortcutOverlayPolicy::hide(double duration)
{
    if (OverlayPanel *p = panel())
        p->fadeOutAndHide(duration);
}

bool ShortcutOverlayPolicy::isShortcutChord(ActiveModifiers modifiers)
{
    return (modifiers.rawValue & 30) != 0;
}

// --- Profiles, pocket and tool focus ---

void ShortcutOverlayPolicy::setupAppShortcutProfiles()
{
    m_cancellables += m_state.shortcutSettings().appShortcutsEnabled.publisher().dropFirst().sink(
        [this](const bool &) {
            later([this] {
                m_state.saveSettingsDebounced();
                m_state.clearActiveAppProfile();
            });
        });
    Published<bool> &pocketEnabled = m_state.shortcutSettings().shortcutPocketEnabled;
    m_cancellables
        += pocketEnabled.publisher().dropFirst().removeDuplicates().sink([this](const bool &) {
               later([this] {
                   m_state.saveSettingsDebounced();
                   applyPopupContextChange();
               });
           });
    for (Published<bool> *setting : std::initializer_list<Published<bool> *> {
             &m_state.appShortcutsUseTheme, &m_state.shortcutSettings().dimHandsOnShortcuts,
             &m_state.handsAndCoachSettings().anticipateNextKey,
             &m_state.handsAndCoachSettings().homeRowCoachEnabled}) {
        m_cancellables += setting->publisher().dropFirst().sink(
            [this](const bool &) { m_state.saveSettingsDebounced(); });
    }
    m_cancellables += m_state.counterSettings().counterThemeMode.publisher().dropFirst().sink(
        [this](const qint64 &) { m_state.saveSettingsDebounced(); });
    m_cancellables += m_state.counterSettings().counterTheme.publisher().dropFirst().sink(
        [this](const CounterLook &) { m_state.saveSettingsDebounced(); });
    m_cancellables += m_state.activeAppProfile.publisher()
                          .map([](const std::optional<AppShortcutProfile> &p) {
                              return p ? std::optional<QString>(p->id) : std::nullopt;
                          })
                          .removeDuplicates()
                          .dropFirst()
                          .sink([this](const std::optional<QString> &) {
                              later([this] { applyPopupContextChange(); });
                          });
    m_state.clearActiveAppProfile();
}

void ShortcutOverlayPolicy::frontApplicationChanged(const std::optional<RunningApplication> &app)
{
    if (!m_state.shortcutSettings().appShortcutsEnabled())
        return;
    if (app && m_overlay.isOwnApplication(*app))
        return;
    const auto profile = app ? AppShortcutProfile::match(app->appId, app->localizedName)
                             : std::nullopt;
    if (!profile) {
        m_state.clearActiveAppProfile();
        return;
    }
    const auto &current = m_state.activeAppProfile();
    if (current && current->id == profile->id)
        return;
    // Tools chosen or inferred belong to the application they were chosen in.
    m_state.inferredToolKey = std::nullopt;
    m_state.selectedToolFocusKey = std::nullopt;
    QImage icon = m_windows.iconOf(*app);
    m_state.activeAppIcon
        = icon.isNull() ? nullptr : std::make_shared<const QImage>(std::move(icon));
    m_state.activeAppProfile = profile;
}

void ShortcutOverlayPolicy::applyPopupContextChange()
{
    if (m_state.shortcutSettings().shortcutsOnlyMode()) {
        applyShortcutsOnlyVisibility();
        updateShortcutPocketVisibility();
        return;
    }
    updateShortcutPocketVisibility();
    if (m_state.overlaySettings().overlayVisible() && !m_state.isSnoozed()
        && m_overlay.hiding() == OverlayControl::Hiding {} && !frontAppExcluded())
        show(contextFadeIn);
}

void ShortcutOverlayPolicy::updateShortcutPocketVisibility()
{
    const bool wanted = m_state.shortcutSettings().shortcutPocketEnabled()
        && m_state.shortcutSettings().shortcutsOnlyMode()
        && m_state.overlaySettings().overlayVisible() && !m_state.isSnoozed()
        && !frontAppExcluded();
    if (wanted) {
        m_pocketHideWork.cancel();
        m_windows.showPocket();
        return;
    }
    // A hide already on its way is not put off by another call.
    if (!m_pocketHideWork.isPending())
        m_pocketHideWork.schedule(pocketHideDelay);
}

std::optional<RunningApplication> ShortcutOverlayPolicy::currentProfileApp(
    const AppShortcutProfile &profile) const
{
    const auto matches = [&profile](const RunningApplication &app) {
        const auto p = AppShortcutProfile::match(app.appId, app.localizedName);
        return p && p->id == profile.id;
    };
    const auto front = m_front ? m_front->frontmostApplication() : std::nullopt;
    if (front && !m_overlay.isOwnApplication(*front) && matches(*front))
        return front;
    const auto last = m_overlay.lastNonOwnFrontApp();
    if (last && matches(*last))
        return last;
    return std::nullopt;
}

std::optional<int> ShortcutOverlayPolicy::toolKeyCode(const QString &keyName)
{
    // The virtual key codes of the four tool letters on the reference keyboard.
    if (keyName == QLatin1String("A"))
        return 0;
    if (keyName == QLatin1String("B"))
        return 11;
    if (keyName == QLatin1String("P"))
        return 35;
    if (keyName == QLatin1String("V"))
        return 9;
    return std::nullopt;
}

void ShortcutOverlayPolicy::handleToolFocusRequested(const Notification &notification)
{
    const QVariant tool = notification.userInfo.value(CommandNotifications::toolKey);
    if (tool.typeId() != QMetaType::QString)
        return;
    const QString modeId = tool.toString();
    const auto profile = m_state.activeAppProfile();
    if (!profile || !profile->toolFocusMode(modeId))
        return;
    std::optional<QString> keyName;
    for (auto it = profile->toolShortcuts.cbegin(); it != profile->toolShortcuts.cend(); ++it) {
        if (it.value() == modeId) {
            keyName = it.key();
            break;
        }
    }
    if (!keyName || !toolKeyCode(*keyName))
        return;
    m_state.selectToolFocus(modeId);
    m_state.noteKeyForToolInference(*keyName, ActiveModifiers {});
    const auto app = currentProfileApp(*profile);
    if (!app)
        return;
    m_windows.pressToolKey(*app, *keyName);
}

// --- Held modifiers ---

void ShortcutOverlayPolicy::setupShortcutsOnlyMode()
{
    ShortcutSettings &shortcuts = m_state.shortcutSettings();
    m_cancellables += m_state.live.activeModifiers.publisher().removeDuplicates().sink(
        [this](const ActiveModifiers &held) {
            if (isShortcutChord(held))
                m_shortcutsPopupHeld = true;
            else if (held.isEmpty())
                m_shortcutsPopupHeld = false;
            applyShortcutsOnlyVisibility();
            later([this] { updateShortcutPocketVisibility(); });
        });
    m_cancellables += shortcuts.shortcutsOnlyMode.publisher().dropFirst().removeDuplicates().sink(
        [this](const bool &on) {
            later([this, on] {
                m_state.saveSettingsDebounced();
                if (!on)
                    m_overlay.forgetAutoHidden();
                applyPopupContextChange();
            });
        });
    m_cancellables += shortcuts.shortcutsOnlyPopup.publisher().dropFirst().removeDuplicates().sink(
        [this](const bool &) {
            later([this] {
                m_state.saveSettingsDebounced();
                applyShortcutsOnlyVisibility();
            });
        });
    m_cancellables += m_state.showSettingsPanel.publisher().removeDuplicates().sink(
        [this](const bool &) { later([this] { applyShortcutsOnlyVisibility(); }); });
}

void ShortcutOverlayPolicy::applyShortcutsOnlyVisibility()
{
    if (!m_state.shortcutSettings().shortcutsOnlyMode())
        return;
    if (!m_state.overlaySettings().overlayVisible() || m_state.isSnoozed())
        return;
    const bool excluded = frontAppExcluded();
    if (m_state.shortcutSettings().shortcutPocketEnabled() && !excluded) {
        hide(popupFadeOut);
        return;
    }
    if (m_shortcutsPopupHeld && !excluded) {
        show(popupFadeIn);
        return;
    }
    if (m_state.showSettingsPanel() || m_state.editMode() || m_state.isDraggingOverlay()) {
        show(popupFadeIn);
        return;
    }
    hide(popupFadeOut);
}

void ShortcutOverlayPolicy::setupModifierHoldPopup()
{
    m_cancellables += m_state.live.activeModifiers.publisher().removeDuplicates().sink(
        [this](const ActiveModifiers &held) {
            applyModifierHoldPopup(isShortcutChord(held), !held.isEmpty());
        });
    Published<bool> &popupOnHold = m_state.shortcutSettings().popupOnModifierHold;
    m_cancellables += popupOnHold.publisher().dropFirst().removeDuplicates().sink(
        [this](const bool &) { later([this] { m_state.saveSettingsDebounced(); }); });
}

void ShortcutOverlayPolicy::applyModifierHoldPopup(bool holding, bool anyModifierDown)
{
    // The release ends a popup that is up whatever changed during the hold (a snooze, the
    // switch, edit mode, another mode), so the overlay never stays up for a chord let go.
    if (!holding && m_modifierPopupActive) {
        if (anyModifierDown)
            return;
        m_modifierPopupActive = false;
        if (isAutoHidden())
            hide(popupFadeOut);
        return;
    }
    if (!m_state.shortcutSettings().popupOnModifierHold()
        || m_state.shortcutSettings().shortcutsOnlyMode()
        || !m_state.overlaySettings().overlayVisible() || m_state.isSnoozed() || m_state.editMode())
        return;
    if (!holding || !isAutoHidden() || m_modifierPopupActive || frontAppExcluded())
        return;
    m_modifierPopupActive = true;
    show(popupFadeIn);
}

void ShortcutOverlayPolicy::setupHiddenShortcutHint()
{
    installPanelHooks();
    m_cancellables += m_state.live.activeModifiers.publisher().removeDuplicates().sink(
        [this](const ActiveModifiers &held) {
            m_hiddenHintWork.cancel();
            if (isShortcutChord(held))
                m_hiddenHintWork.schedule(hintDelay);
            else
                m_windows.hideHint();
        });
    Published<bool> &hint = m_state.shortcutSettings().showHiddenShortcutHint;
    m_cancellables += hint.publisher().dropFirst().removeDuplicates().sink([this](const bool &on) {
        later([this, on] {
            m_state.saveSettingsDebounced();
            if (!on)
                m_windows.hideHint();
        });
    });
}

void ShortcutOverlayPolicy::installPanelHooks()
{
    if (OverlayPanel *p = panel()) {
        p->onBecameVisible = [this] { m_windows.hideHint(); };
    }
}

void ShortcutOverlayPolicy::evaluateHiddenShortcutHint()
{
    const OverlayPanel *p = panel();
    const bool due = m_state.shortcutSettings().showHiddenShortcutHint()
        && m_state.overlaySettings().overlayVisible() && !m_state.isSnoozed()
        && isShortcutChord(m_state.live.activeModifiers()) && !(p && p->isVisible());
    if (due)
        m_windows.showHint();
    else
        m_windows.hideHint();
}

} // namespace fingora
