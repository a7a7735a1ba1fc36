#include "ui/settings/SwatchDot.h"

#include "ui/settings/SettingsStyle.h"

#include <QPainter>

namespace fingora {

SwatchDot::SwatchDot(const Color &color, double diameter, std::function<bool()> isSelected,
    double selectedRing, double ring, double ringOpacity, QWidget *parent)
    : QAbstractButton(parent)
    , m_color(color)
    , m_isSelected(std::move(isSelected))
    , m_selectedRing(selectedRing)
    , m_ring(ring)
    , m_ringOpacity(ringOpacity)
{
    setFixedSize(int(std::ceil(diameter)), int(std::ceil(diameter)));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
}

void SwatchDot::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool selected = isSelected();
    const double line = selected ? m_selectedRing : m_ring;
    const QRectF circle = QRectF(rect()).adjusted(line / 2, line / 2, -line / 2, -line / 2);
    p.setBrush(m_color.toQColor());
    p.setPen(QPen(SettingsStyle::white(selected ? 1.0 : m_ringOpacity), line));
    p.drawEllipse(circle);
}

} // namespace fingora
