#include "ui/renderer/StatisticsHeatmapWidget.h"

#include "model/keymodel/KeyStatistics.h"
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
    m_speedTimer.start(StatisticsHeader::speedRefreshSeconds, [this] { update(); });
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
    updateGeometry();
    update();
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
    StatisticsHeatmapPainter::paint(p, m_view);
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
