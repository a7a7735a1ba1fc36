#include "ui/settings/SymbolButton.h"

#include "ui/settings/SettingsStyle.h"

#include <QPainter>

namespace fingora {

SymbolButton::SymbolButton(const QString &symbol, double symbolSize, const QColor &ink, QSize size,
    const QColor &plate, QWidget *parent)
    : QAbstractButton(parent)
    , m_symbol(symbol)
    , m_symbolSize(symbolSize)
    , m_ink(ink)
    , m_plate(plate)
{
    setFixedSize(size);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
}

void SymbolButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (m_plate.isValid()) {
        p.setPen(Qt::NoPen);
        p.setBrush(isDown() ? m_plate.darker(125) : m_plate);
        p.drawEllipse(QRectF(rect()));
    }
    QColor ink = m_ink;
    if (underMouse() && !m_plate.isValid())
        ink.setAlphaF(std::min(1.0f, ink.alphaF() + 0.3f));
    const QRectF box(QRectF(rect()).center() - QPointF(m_symbolSize / 2, m_symbolSize / 2),
        QSizeF(m_symbolSize, m_symbolSize));
    SettingsStyle::symbol(p, m_symbol, box, ink);
}

} // namespace fingora
