// The applications in which the overlay hides: following the front application, the summon
// that overrides an exclusion, the confirmed addition and the banner.

#include "model/app/AppState.h"
#include "model/app/CommandNotifications.h"
#include "model/overlay/OverlayDelegateState.h"
#include "model/overlay/OverlaySettings.h"
#include "model/overlay/VisibilityDesktop.h"
#include "model/overlay/VisibilityPolicy.h"
#include "platform/ports/FrontApplication.h"

namespace fingora {

bool VisibilityPolicy::isOwnApplication(const RunningApplication &app) const
{
    if (app.pid != 0 && app.pid == m_desktop.ownProcessId())
        return true;
    return app.appId.toLower() == ownIdentifier;
}

std::optional<QString> VisibilityPolicy::idOf(const RunningApplication &app) const
{
    if (isOwnApplication(app))
        return ownIdentifier;
    if (app.appId.isEmpty())
        return std::nullopt;
    return app.appId.toLower();
}

std::optional<RunningApplication> VisibilityPolicy::frontmost() const
{
    return m_front ? m_front->frontmostApplication() : std::nullopt;
}

bool VisibilityPolicy::frontAppExcludedWithoutOverride() const
{
    const auto &front = m_overlay.cachedFrontBundleId;
    return front && front != m_overlay.excludedAppOverrideId
        && m_state.excludedApp(front).has_value();
}

void VisibilityPolicy::setupAppExclusion(FrontApplication &front, NotificationCenter &center)
{
    m_front = &front;
    m_cancellables += front.onActivated([this](const std::optional<RunningApplication> &app) {
        if (!app)
            return;
        m_overlay.cachedFrontBundleId = idOf(*app);
        handleFrontAppChanged(app);
    });
    m_cancellables += m_state.overlaySettings().excludedApps.publisher().dropFirst().sink(
        [this](const QList<ExcludedApp> &) {
            onMain([this] {
                m_state.saveSettingsDebounced();
                if (const auto banner = m_state.excludedAppBanner();
                    banner && !m_state.excludedApp(banner->appId))
                    clearExcludedAppBanner();
                if (const auto app = frontmost())
                    handleFrontAppChanged(app);
            });
        });
    m_cancellables += center.observe(
        CommandNotifications::excludeFrontAppRequested, [this](const Notification &n) {
            if (n.object.metaType() != QMetaType::fromType<RunningApplication>())
                return;
            const auto app = n.object.value<RunningApplication>();
            onMain([this, app] { confirmAppExclusion(app); });
        });
    if (const auto app = frontmost()) {
        m_overlay.cachedFrontBundleId = idOf(*app);
        handleFrontAppChanged(app);
    }
}

void VisibilityPolicy::handleFrontAppChanged(const std::optional<RunningApplication> &app)
{
    const std::optional<QString> id = app ? idOf(*app) : std::nullopt;
    // This program's own windows never change the exclusion state.
    if (id == ownIdentifier)
        return;
    m_lastNonOwnFrontAppId = id;
    m_lastNonOwnFrontApp = app;
    if (m_overlay.excludedAppOverrideId && m_overlay.excludedAppOverrideId != id)
        m_overlay.excludedAppOverrideId.reset();
    if (const auto banner = m_state.excludedAppBanner(); banner && banner->appId != id)
        clearExcludedAppBanner();

    if (m_state.excludedApp(id) && m_overlay.excludedAppOverrideId != id) {
        if (m_state.overlaySettings().overlayVisible() && !m_state.editMode()
            && !m_state.showSettingsPanel() && !m_overlay.isAutoHidden) {
            m_overlay.hiddenByExcludedApp = true;
            hide(autoHideClickFadeOutDuration);
        }
        return;
    }
    // Only an overlay this rule hid comes back.
    if (!m_overlay.hiddenByExcludedApp)
        return;
    m_overlay.hiddenByExcludedApp = false;
    if (m_state.overlaySettings().overlayVisible() && !m_state.isSnoozed()) {
        m_overlay.isAutoHidden = false;
        fadeIn();
        if (m_state.overlaySettings().autoHideWhenIdle())
            scheduleAutoHide();
    }
}

void VisibilityPolicy::applyManualSummonOverrideIfNeeded()
{
    std::optional<QString> id;
    if (const auto app = frontmost())
        id = idOf(*app);
    if (!id || id == ownIdentifier)
        id = m_lastNonOwnFrontAppId;
    const auto entry = m_state.excludedApp(id);
    if (!entry)
        return;
    m_overlay.excludedAppOverrideId = entry->appId.toLower();
    m_overlay.hiddenByExcludedApp = false;
    showExcludedAppBanner(*entry);
}

void VisibilityPolicy::confirmAppExclusion(const RunningApplication &app)
{
    const std::optional<QString> id = idOf(app);
    if (m_isConfirmingAppExclusion || !id || id == ownIdentifier || m_state.excludedApp(id))
        return;
    m_isConfirmingAppExclusion = true;
    const QString name = app.localizedName.isEmpty() ? *id : app.localizedName;
    // The dialog runs its own event loop: the policy may see other events meanwhile.
    const bool confirmed = m_desktop.confirmExclusion(name, app);
    if (!confirmed) {
        m_isConfirmingAppExclusion = false;
        return;
    }
    m_overlay.excludedAppOverrideId.reset();
    clearExcludedAppBanner();
    if (!m_state.excludedApp(id)) {
        QList<ExcludedApp> apps = m_state.overlaySettings().excludedApps();
        apps.append(ExcludedApp {*id, name});
        m_state.overlaySettings().excludedApps = apps;
        std::optional<RunningApplication> front = frontmost();
        if (!front || idOf(*front) == ownIdentifier)
            front = m_lastNonOwnFrontApp;
        if (front)
            handleFrontAppChanged(front);
    }
    m_isConfirmingAppExclusion = false;
}

void VisibilityPolicy::showExcludedAppBanner(const ExcludedApp &app)
{
    m_state.excludedAppBanner = app;
    m_excludedBannerWork.schedule(excludedBannerDuration);
}

void VisibilityPolicy::clearExcludedAppBanner()
{
    m_excludedBannerWork.cancel();
    if (m_state.excludedAppBanner())
        m_state.excludedAppBanner = std::nullopt;
}

} // namespace fingora
