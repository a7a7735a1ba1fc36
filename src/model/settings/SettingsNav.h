#pragma once
// The settings panel's navigation: the section highlighted in the sidebar, the scroll-spy that
// moves the highlight as the column scrolls, the window after a sidebar tap or a deep link in
// which the spy is shut out, and the following of a pending deep link. The scrolling itself is
// the view's; it is handed in as a function. Times are on the scheduler's monotonic clock.
// Main thread.

#include "model/overlay/SettingsDeepLink.h"
#include "model/settings/SettingsScrollTracking.h"
#include "runtime/Published.h"
#include "runtime/Scheduler.h"

#include <QList>
#include <QString>

#include <functional>
#include <limits>
#include <memory>
#include <optional>

namespace fingora {

class SettingsNav {
public:
    struct SidebarEntry {
        QString id;
        QString symbol;
    };
    static constexpr double tapSuppression = 0.45;
    static constexpr double deepLinkSuppression = 0.25;

    explicit SettingsNav(Scheduler &scheduler);
    SettingsNav(const SettingsNav &) = delete;
    SettingsNav &operator=(const SettingsNav &) = delete;

    // The sidebar's rows, in order.
    static const QList<SidebarEntry> &sidebarEntries();
    // Every section of the column, in order (the sidebar's plus "perapp").
    static const QList<QString> &columnSections();
    // "inlinesec." followed by the id.
    static QString titleKey(const QString &sectionId);

    SettingsScrollTracking tracking;
    Published<QString> active {QStringLiteral("startup")};
    // Uptime seconds until which spy results leave `active` alone.
    double spySuppressedUntil = -std::numeric_limits<double>::infinity();

    // Wires the spy into the tracking (replacing an earlier callback) and refreshes once.
    void installSpy();
    // A sidebar row was tapped: the spy waits, the row is active at once.
    void noteSidebarTap(const QString &sectionId);

    // Follows `pending` one main-queue turn later, while `isShowing` holds and the link is
    // still the same: the spy waits, `scrollToAnchor` places the anchor, the link's section
    // becomes active and the link is cleared.
    void followPendingLink(Published<std::optional<SettingsDeepLink>> &pending,
        std::function<bool()> isShowing, std::function<void(const QString &anchor)> scrollToAnchor);

private:
    Scheduler &m_scheduler;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

} // namespace fingora
