#include "model/settings/SettingsNav.h"

namespace fingora {

SettingsNav::SettingsNav(Scheduler &scheduler)
    : m_scheduler(scheduler)
{ }

const QList<SettingsNav::SidebarEntry> &SettingsNav::sidebarEntries()
{
    static const QList<SidebarEntry> entries {
        {QStringLiteral("permissions"), QStringLiteral("lock.shield")},
        {QStringLiteral("startup"), QStringLiteral("power")},
        {QStringLiteral("language"), QStringLiteral("globe")},
        {QStringLiteral("visibility"), QStringLiteral("slider.horizontal.3")},
        {QStringLiteral("keyboard"), QStringLiteral("keyboard")},
        {QStringLiteral("shortcuts"), QStringLiteral("command")},
        {QStringLiteral("hands"), QStringLiteral("hand.raised")},
        {QStringLiteral("placement"), QStringLiteral("arrow.up.and.down.and.arrow.left.and.right")},
        {QStringLiteral("autohide"), QStringLiteral("eye.slash")},
        {QStringLiteral("statistics"), QStringLiteral("chart.bar")},
        {QStringLiteral("speedometer"), QStringLiteral("speedometer")},
    };
    return entries;
}

const QList<QString> &SettingsNav::columnSections()
{
    static const QList<QString> ids {QStringLiteral("permissions"), QStringLiteral("startup"),
        QStringLiteral("language"), QStringLiteral("visibility"), QStringLiteral("keyboard"),
        QStringLiteral("shortcuts"), QStringLiteral("hands"), QStringLiteral("placement"),
        QStringLiteral("perapp"), QStringLiteral("autohide"), QStringLiteral("statistics"),
        QStringLiteral("speedometer")};
    return ids;
}

QString SettingsNav::titleKey(const QString &sectionId)
{
    return QStringLiteral("inlinesec.") + sectionId;
}

void SettingsNav::installSpy()
{
    // The tracking lives inside this object, so its callback cannot outlive it.
    tracking.onActiveSectionChange = [this](const QString &id) {
        if (m_scheduler.uptime() >= spySuppressedUntil && active() != id)
            active = id;
    };
    tracking.refresh();
}

void SettingsNav::noteSidebarTap(const QString &sectionId)
{
    spySuppressedUntil = m_scheduler.uptime() + tapSuppression;
    active = sectionId;
}

void SettingsNav::followPendingLink(Published<std::optional<SettingsDeepLink>> &pending,
    std::function<bool()> isShowing, std::function<void(const QString &)> scrollToAnchor)
{
    if (!pending())
        return;
    const SettingsDeepLink link = *pending();
    std::weak_ptr<int> alive = m_alive;
    // A later turn, so a caller may set the link and open the panel in either order.
    m_scheduler.post([this, alive, link, &pending, isShowing, scrollToAnchor] {
        if (!alive.lock() || !isShowing() || pending() != link)
            return;
        spySuppressedUntil = m_scheduler.uptime() + deepLinkSuppression;
        scrollToAnchor(link.anchor);
        active = link.section;
        pending = std::nullopt;
    });
}

} // namespace fingora
