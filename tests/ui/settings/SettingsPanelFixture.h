#pragma once
// A settings state and the settings window's context over fakes, for the panel's widget tests:
// a virtual clock, the shipped texts in English, a notification centre that records its posts.

#include "model/app/NotificationCenter.h"
#include "model/settings/SettingsNav.h"
#include "ui/settings/AnchorRegistry.h"
#include "ui/settings/RefreshHub.h"
#include "ui/settings/SettingsContext.h"
#include "unit/app/AppStateHarness.h"

#include <QApplication>
#include <QMouseEvent>

namespace fingora::testing {

// A left click at `at` (widget coordinates): press and release.
inline void click(QWidget *w, QPoint at)
{
    const QPointF local(at);
    QMouseEvent press(QEvent::MouseButtonPress, local, w->mapToGlobal(local), Qt::LeftButton,
        Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, w->mapToGlobal(local), Qt::LeftButton,
        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

class SettingsPanelFixture {
public:
    explicit SettingsPanelFixture(QMap<QString, QVariant> stored = {})
        : h(std::move(stored))
        , state(h.launched())
        , context {*state, h.clock, center, hub, anchors, &nav.tracking, nullptr, nullptr, nullptr}
    {
        hub.follow(state->objectWillChange);
        for (const QString &name : watched)
            m_records += center.observe(name, [this](const Notification &n) { posted << n.name; });
    }

    // Lets queued refreshes and layouts run.
    static void settle()
    {
        for (int i = 0; i < 4; ++i)
            QApplication::processEvents();
    }

    AppStateHarness h;
    std::unique_ptr<AppState> state;
    NotificationCenter center;
    RefreshHub hub;
    AnchorRegistry anchors;
    SettingsNav nav {h.clock};
    SettingsContext context;
    QStringList posted;
    const QStringList watched {"permissionPrimerRequested", "replayOnboarding", "overlayDragBegan",
        "overlayDragChanged", "overlayDragEnded"};

private:
    SubscriptionBag m_records;
};

} // namespace fingora::testing
