#pragma once
// A figure that counts up to its value when it comes on screen: an ease-out cubic over the
// duration, ticking every 0.02 s on the scheduler's steady clock and ending exactly on the value.
// A new value counts again from 0; leaving the screen stops the count where it is.

#include "runtime/Scheduler.h"
#include "ui/hub/HubLabel.h"

namespace fingora {

class CountUpNumber : public HubLabel {
public:
    CountUpNumber(
        Scheduler &scheduler, double duration, const QFont &font, QWidget *parent = nullptr);

    void setTarget(qint64 target);
    qint64 target() const { return m_target; }
    qint64 shown() const { return m_shown; }
    bool isCounting() const { return m_timer.isActive(); }

    // The figure after `t` seconds of a count to `target` over `duration`.
    static qint64 valueAt(qint64 target, double t, double duration);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void start();
    void tick();
    void setShown(qint64 value);

    Scheduler &m_scheduler;
    double m_duration;
    qint64 m_target = 0;
    qint64 m_shown = 0;
    double m_startedAt = 0;
    RepeatingTimer m_timer;
};

} // namespace fingora
