#include "ui/renderer/StatisticsHeatmapWidget.h"

#include "model/keymodel/KeyStatistics.h"
#include "model/keymodel/PerformanceProfile.h"
#include "ui/renderer/StatisticsHeatmapPainter.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace fingora {

StatisticsHeatmapWidget::StatisticsHeatmapWidget(Scheduler &scheduler, QWidget *parent)
    : QWidget(parent)
    , m_speedTimer(scheduler)
{
    setAttribute(Qt::WA_TranslucentBackground);
}

// The speed figure changes with time alone: it is redrawn every second while the mode shows.
void StatisticsHeatmapWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_speedTimer.start(StatisticsHeader::speedRefreshSeconds, [this] { update(); });
}

void StatisticsHeatmapWidget::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_speedTimer.stop();
}

void StatisticsHeatmapWidget::setInput(const DisplayModeInput &input)
{
    StatisticsHeatmapView next = StatisticsHeatmapView::make(input);
    if (next.statistics != m_view.statistics) {
        m_statisticsChanged = {};
        if (next.statistics) {
            // The record announces a change before storing it: redraw once it has landed.
            m_statisticsChanged = next.statistics->objectWillChange.connect([this] { update(); });
        }
    }
    m_view = std::move(next);
    animateCells();
    updateGeometry();
    update();
}

void StatisticsHeatmapWidget::animateCells()
{
    const bool still = PerformanceProfile::shared().reduceMotion()();
    const auto cells = m_view.keyboard().cells();
    for (int r = 0; r < cells.size(); ++r) {
        for (int c = 0; c < cells[r].size(); ++c) {
            const double target = cells[r][c].isHighlighted ? 1.0 : 0.0;
            auto it = m_growth.find(r * 100 + c);
            if (it == m_growth.end()) {
                if (target == 0)
                    continue;
                auto animator = std::make_unique<Animator>(0.0);
                animator->setOnChange([this] { update(); });
                it = m_growth.emplace(r * 100 + c, std::move(animator)).first;
            }
            if (it->second->target() != target)
                it->second->animateTo(target, Motion::spring(0.2, 0.6), still);
        }
    }
}

QSize StatisticsHeatmapWidget::sizeHint() const
{
    const QSizeF s = StatisticsHeatmapPainter::layout(m_view).size;
    return QSize(int(std::ceil(s.width())), int(std::ceil(s.height())));
}

QPointF StatisticsHeatmapWidget::contentOrigin() const
{
    const QSizeF s = StatisticsHeatmapPainter::layout(m_view).size;
    return QPointF((width() - s.width()) / 2, (height() - s.height()) / 2);
}

void StatisticsHeatmapWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.translate(contentOrigin());
    StatisticsHeatmapPainter::CellGrowth growth;
    for (const auto &[cell, animator] : m_growth)
        growth.insert(cell, std::max(animator->value(), 0.0));
    StatisticsHeatmapPainter::paint(p, m_view, growth);
}

void StatisticsHeatmapWidget::mouseReleaseEvent(QMouseEvent *event)
{
    const QRectF button
        = StatisticsHeatmapPainter::layout(m_view).resetButton.translated(contentOrigin());
    if (event->button() == Qt::LeftButton && button.contains(event->position())) {
        m_view.reset();
        update();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

} // namespace fingora
