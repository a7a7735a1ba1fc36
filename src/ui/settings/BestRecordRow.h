#pragma once
// The statistics section's best-speed row: the best characters per minute with its words per
// minute in gold and, while there is a best, a small reset button that asks inline (a second
// tap within 3 s resets the best and saves the record at once).

#include "model/settings/TwoTapConfirm.h"
#include "runtime/Subscription.h"
#include "ui/kit/Animator.h"

#include <QAbstractButton>
#include <QWidget>

#include <functional>

namespace fingora {

class KeyStatistics;
class RefreshHub;
class Scheduler;

// The arrow button; armed it widens into a red capsule with the confirm text.
class ResetBestButton : public QAbstractButton {
public:
    ResetBestButton(Scheduler &scheduler, std::function<void()> action, QWidget *parent = nullptr);

    bool confirming() const { return m_confirm.confirming(); }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    double widthFor(bool confirming) const;

    TwoTapConfirm m_confirm;
    std::function<void()> m_action;
    // 0 idle, 1 armed; eases over 0.15 s.
    Animator m_armed;
};

class BestRecordRow : public QWidget {
public:
    BestRecordRow(RefreshHub &hub, Scheduler &scheduler, KeyStatistics &statistics,
        QWidget *parent = nullptr);

    ResetBestButton *resetButton() const { return m_reset; }
    // "312 · ≈62 WPM".
    static QString valueText(qint64 bestCPM, qint64 bestWPM);

private:
    KeyStatistics &m_statistics;
    ResetBestButton *m_reset;
    // Only the best is watched: the record changes with every key press.
    Subscription m_best;
};

} // namespace fingora
