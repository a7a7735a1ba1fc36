#include "ui/renderer/FingersOnlyWidget.h"

#include "model/renderer/DisplayModeInput.h"
#include "ui/renderer/FingersOnlyPainter.h"

#include <QPainter>

#include <cmath>

namespace fingora {

namespace {

// What the painter draws from; the badge and hands show nothing else.
bool sameDrawing(const FingersOnlyView &a, const FingersOnlyView &b)
{
    for (Hand h : Hands::allCases) {
        if (a.handView(h) != b.handView(h) || a.handOpacity(h) != b.handOpacity(h))
            return false;
    }
    return a.badge() == b.badge() && a.badgeOpacity() == b.badgeOpacity()
        && a.badgeCollapsed() == b.badgeCollapsed();
}

} // namespace

FingersOnlyWidget::FingersOnlyWidget(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
}

void FingersOnlyWidget::setInput(const DisplayModeInput &input)
{
    FingersOnlyView next = FingersOnlyView::make(input);
    const bool changed = !sameDrawing(next, m_view);
    const bool resized = next.badgeCollapsed() != m_view.badgeCollapsed();
    m_view = std::move(next);
    if (resized)
        updateGeometry();
    if (changed)
        update();
}

QSize FingersOnlyWidget::sizeHint() const
{
    const QSizeF s = FingersOnlyPainter::size(m_view);
    return QSize(int(std::ceil(s.width())), int(std::ceil(s.height())));
}

void FingersOnlyWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QSizeF s = FingersOnlyPainter::size(m_view);
    p.translate((width() - s.width()) / 2, (height() - s.height()) / 2);
    FingersOnlyPainter::paint(p, m_view);
}

} // namespace fingora
