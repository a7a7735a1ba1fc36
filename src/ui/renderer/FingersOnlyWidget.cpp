#include "ui/renderer/FingersOnlyWidget.h"

#include "model/keymodel/PerformanceProfile.h"
#include "model/renderer/DisplayModeInput.h"
#include "ui/renderer/FingersOnlyPainter.h"

#include <QPainter>

#include <cmath>

namespace fingora {

namespace {

const Motion circleSpring = Motion::spring(0.3, 0.6);
const Motion badgeEase = Motion::easeInOut(FingersOnlyView::badgeAnimationSeconds);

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
    for (auto &a : m_lit) {
        a = std::make_unique<Animator>(0.0);
        a->setOnChange([this] { update(); });
    }
    m_badgeWidth.setOnChange([this] { update(); });
}

void FingersOnlyWidget::setInput(const DisplayModeInput &input)
{
    FingersOnlyView next = FingersOnlyView::make(input);
    const bool changed = m_first || !sameDrawing(next, m_view);
    const bool resized = next.badgeCollapsed() != m_view.badgeCollapsed();
    const bool still = m_first || PerformanceProfile::shared().reduceMotion()();
    const auto target = FingersOnlyPainter::Presentation::settled(next);
    for (std::size_t i = 0; i < m_lit.size(); ++i) {
        if (m_lit[i]->target() != target.lit[i] || still)
            m_lit[i]->animateTo(target.lit[i], circleSpring, still);
    }
    if (m_badgeWidth.target() != target.badgeWidth || still)
        m_badgeWidth.animateTo(target.badgeWidth, badgeEase, still);
    m_first = false;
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
    FingersOnlyPainter::Presentation presentation;
    for (std::size_t i = 0; i < m_lit.size(); ++i)
        presentation.lit[i] = std::clamp(m_lit[i]->value(), 0.0, 1.5);
    presentation.badgeWidth = std::clamp(m_badgeWidth.value(), 0.0, 1.0);
    const QSizeF s = FingersOnlyPainter::size(m_view, presentation);
    p.translate((width() - s.width()) / 2, (height() - s.height()) / 2);
    FingersOnlyPainter::paint(p, m_view, presentation);
}

} // namespace fingora
