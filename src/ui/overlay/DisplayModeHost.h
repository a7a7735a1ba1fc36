#pragma once
// The keyboard slot's content: the keyboard of the current display mode, drawn from the
// settings state, its live keys, the practice engines and the home-row coach once per main-queue
// turn after any of them changed.

#include "model/renderer/DisplayModeInput.h"
#include "runtime/Subscription.h"
#include "ui/kit/Animator.h"

#include <QTimer>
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
    // The keys' opacity as drawn now.
    double shownOpacity() const { return m_opacity.value(); }
    // Runs a pending refresh now (tests).
    void refresh();
    // Runs a pending refresh and puts what it changed on screen at once, without waiting for the
    // event loop: a pressed key's first frame.
    void showNow();
    // How often the display-mode input was read whole from the settings state (tests): a change
    // of the live keys alone takes the last one with its keys replaced.
    int inputsRead() const { return m_inputsRead; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // `liveOnly`: only the live keys changed.
    void scheduleRefresh(bool liveOnly = false);

    AppState &m_state;
    const KeyboardLayoutSource &m_layout;
    DisplayModeWidget *m_modes;
    bool m_refreshPending = false;
    // Something besides the live keys changed since the input was last read whole.
    bool m_readWhole = true;
    DisplayModeInput m_input;
    int m_inputsRead = 0;
    // A timer rather than a posted call: it needs no wake-up of the event loop, and a refresh run
    // sooner (every key's) takes its turn back.
    QTimer m_refreshTimer;
    // The keys' opacity as drawn: it follows the setting at once, except for the start-up
    // fade, which eases from full opacity to the saved one.
    Animator m_opacity {1.0};
    bool m_startupFadeSeen = false;
    QSize m_laidOut;
    SubscriptionBag m_subscriptions;
};

} // namespace fingora
