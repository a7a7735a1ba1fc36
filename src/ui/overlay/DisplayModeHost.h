#pragma once
// The keyboard slot's content: the keyboard of the current display mode, drawn from the
// settings state and its live keys once per main-queue turn after either changed. Until the
// drawn hands are hosted here, the hands mode shows its keyboard without them.

#include "model/core/Subscription.h"

#include <QWidget>

namespace fingora {

class AppState;
class DisplayModeWidget;
class KeyboardLayoutSource;
class Scheduler;

class DisplayModeHost : public QWidget {
public:
    // `state` and `layout` must outlive the host.
    DisplayModeHost(AppState &state, const KeyboardLayoutSource &layout, Scheduler &scheduler,
        QWidget *parent = nullptr);

    QSize sizeHint() const override;
    DisplayModeWidget *modes() const { return m_modes; }
    // The widget shown now.
    QWidget *current() const;
    // Runs a pending refresh now (tests).
    void refresh();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void scheduleRefresh();

    AppState &m_state;
    const KeyboardLayoutSource &m_layout;
    DisplayModeWidget *m_modes;
    bool m_refreshPending = false;
    SubscriptionBag m_subscriptions;
};

} // namespace fingora
