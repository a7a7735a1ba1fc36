#include "ui/overlay/KeyboardPlaceholder.h"

#include <QPainter>
#include <QPainterPath>

namespace fingora {

namespace {

// About the size of a full keyboard at scale 1.
constexpr QSizeF plateSize(860, 290);

QString viewName(OverlayContentLayout::KeyboardView v)
{
    using V = OverlayContentLayout::KeyboardView;
    switch (v) {
    case V::fingersOnly:
        return QStringLiteral("fingersOnly");
    case V::colorsOnly:
        return QStringLiteral("colorsOnly");
    case V::fingersAndColors:
        return QStringLiteral("fingersAndColors");
    case V::statisticsHeatmap:
        return QStringLiteral("statisticsHeatmap");
    case V::hands:
        return QStringLiteral("hands");
    }
    return {};
}

} // namespace

KeyboardPlaceholder::KeyboardPlaceholder(QWidget *parent)
    : QWidget(parent)
{ }

void KeyboardPlaceholder::setScale(double scale)
{
    if (qFuzzyCompare(scale, m_scale))
        return;
    m_scale = scale;
    updateGeometry();
    update();
}

void KeyboardPlaceholder::setView(OverlayContentLayout::KeyboardView view)
{
    if (view == m_view)
        return;
    m_view = view;
    update();
}

QSize KeyboardPlaceholder::sizeHint() const
{
    return (plateSize * m_scale).toSize();
}

void KeyboardPlaceholder::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath plate;
    plate.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 18 * m_scale, 18 * m_scale);
    p.fillPath(plate, QColor(28, 28, 32, 235));
    p.setPen(QColor(255, 255, 255, 120));
    p.drawText(rect(), Qt::AlignCenter, viewName(m_view));
}

} // namespace fingora
