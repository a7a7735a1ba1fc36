#pragma once
// Hosts the statistics heatmap display mode: redraws when the record or the input changes and
// every second for the speed figure, and resets the record when its reset button is clicked.

#include "model/renderer/StatisticsHeatmapView.h"
#include "runtime/Scheduler.h"
#include "runtime/Subscription.h"
#include "ui/kit/Animator.h"

#include <QWidget>

#include <map>
#include <memory>

namespace fingora {

class StatisticsHeatmapWidget : public QWidget {
public:
    explicit StatisticsHeatmapWidget(Scheduler &scheduler, QWidget *parent = nullptr);

    void setInput(const DisplayModeInput &input);
    const StatisticsHeatmapView &view() const { return m_view; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QPointF contentOrigin() const;

    void animateCells();

    StatisticsHeatmapView m_view;
    // The highlighted cell springs to its larger size and back, by row × 100 + column.
    std::map<int, std::unique_ptr<Animator>> m_growth;
    RepeatingTimer m_speedTimer;
    Subscription m_statisticsChanged;
};

} // namespace fingora
