#include "ui/overlay/ChromeChip.h"

#include "ui/kit/BlurCache.h"
#include "ui/kit/FontRoles.h"
#include "ui/kit/SymbolIcons.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace fingora {

ChromeChip::ChromeChip(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ChromeChip::setChipStyle(const ChipStyle &style)
{
    if (style == m_style)
        return;
    const bool resized = style.text != m_style.text || style.symbol != m_style.symbol
        || style.textSize != m_style.textSize || style.paddingH != m_style.paddingH
        || style.height != m_style.height || style.width != m_style.width
        || style.shadowRadius != m_style.shadowRadius || style.spacing != m_style.spacing;
    m_style = style;
    if (resized)
        updateGeometry();
    update();
}

void ChromeChip::setOnClick(std::function<void()> onClick)
{
    m_onClick = std::move(onClick);
    setAttribute(Qt::WA_TransparentForMouseEvents, !m_onClick);
    if (m_onClick)
        setCursor(Qt::ArrowCursor);
}

int ChromeChip::shadowRoom() const
{
    if (!m_style.shadow)
        return 0;
    return int(std::ceil(m_style.shadowRadius + std::abs(m_style.shadowOffsetY)));
}

QSizeF ChromeChip::contentSize() const
{
    double w = 0;
    double h = 0;
    if (!m_style.symbol.isEmpty()) {
        w += m_style.symbolSize;
        h = m_style.symbolSize;
    }
    if (!m_style.text.isEmpty()) {
        const QFontMetricsF fm(FontRoles::font(
            FontRoles::Role::system, m_style.textSize, m_style.textWeight));
        if (w > 0)
            w += m_style.spacing;
        w += fm.horizontalAdvance(m_style.text);
        h = std::max(h, fm.height());
    }
    return {w, h};
}

QSize ChromeChip::sizeHint() const
{
    const QSizeF c = contentSize();
    double h = m_style.height > 0 ? m_style.height : c.height() + 2 * m_style.paddingV;
    double w = m_style.width > 0 ? m_style.width : c.width() + 2 * m_style.paddingH;
    if (m_style.circle)
        w = h;
    w = std::max(w, h); // a capsule is never narrower than it is high
    const int room = shadowRoom();
    return {int(std::ceil(w)) + 2 * room, int(std::ceil(h)) + 2 * room};
}

QRectF ChromeChip::capsuleRect() const
{
    const int room = shadowRoom();
    return QRectF(rect()).adjusted(room, room, -room, -room);
}

void ChromeChip::paintCapsule(
    QPainter &p, const QRectF &rect, const Color &fill, const Color &stroke, double strokeWidth)
{
    const double r = std::min(rect.width(), rect.height()) / 2;
    QPainterPath path;
    path.addRoundedRect(rect, r, r);
    p.fillPath(path, fill.toQColor());
    if (stroke.alpha() > 0 && strokeWidth > 0) {
        const double inset = strokeWidth / 2;
        const QRectF inner = rect.adjusted(inset, inset, -inset, -inset);
        const double ri = std::min(inner.width(), inner.height()) / 2;
        QPainterPath ring;
        ring.addRoundedRect(inner, ri, ri);
        p.strokePath(ring, QPen(stroke.toQColor(), strokeWidth));
    }
}

void ChromeChip::paintEvent(QPaintEvent *)
{
    // The chip lies over the keyboard, whose colour wave repaints under it many times a second:
    // it is drawn once into a picture, and laid down again from it.
    const qreal ratio = devicePixelRatioF();
    if (m_picture.isNull() || !(m_pictured == m_style) || m_picture.devicePixelRatio() != ratio
        || m_picture.deviceIndependentSize() != QSizeF(size())) {
        m_picture = QPixmap(size() * ratio);
        m_picture.setDevicePixelRatio(ratio);
        m_picture.fill(Qt::transparent);
        QPainter p(&m_picture);
        paintChip(p);
        m_pictured = m_style;
        ++m_picturesMade;
    }
    QPainter p(this);
    p.drawPixmap(QPointF(0, 0), m_picture);
}

void ChromeChip::paintChip(QPainter &p) const
{
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF capsule = capsuleRect();
    if (m_style.shadow) {
        const double r = std::min(capsule.width(), capsule.height()) / 2;
        QPainterPath path;
        path.addRoundedRect(capsule, r, r);
        const QString key = QStringLiteral("chip:%1x%2").arg(capsule.width()).arg(capsule.height());
        BlurCache::paint(p, path, key, m_style.shadowRadius / 2, *m_style.shadow,
            QPointF(0, m_style.shadowOffsetY));
    }
    paintCapsule(p, capsule, m_style.fill, m_style.stroke, m_style.strokeWidth);

    const QSizeF c = contentSize();
    p.save();
    p.translate(capsule.center());
    p.scale(m_style.labelScale, m_style.labelScale);
    double x = -c.width() / 2;
    if (!m_style.symbol.isEmpty()) {
        const double s = m_style.symbolSize;
        SymbolIcons::paint(p, m_style.symbol, QRectF(x, -s / 2, s, s),
            m_style.symbolColor.value_or(m_style.foreground));
        x += s + m_style.spacing;
    }
    if (!m_style.text.isEmpty()) {
        const QFont font
            = FontRoles::font(FontRoles::Role::system, m_style.textSize, m_style.textWeight);
        p.setFont(font);
        p.setPen(m_style.foreground.toQColor());
        const QFontMetricsF fm(font);
        const double w = fm.horizontalAdvance(m_style.text);
        p.drawText(QRectF(x, -fm.height() / 2, w + 1, fm.height()), Qt::AlignLeft | Qt::AlignVCenter,
            m_style.text);
    }
    p.restore();
}

void ChromeChip::enterEvent(QEnterEvent *)
{
    m_hover = true;
    if (onHoverChanged)
        onHoverChanged(true);
}

void ChromeChip::leaveEvent(QEvent *)
{
    m_hover = false;
    m_pressed = false;
    if (onHoverChanged)
        onHoverChanged(false);
}

void ChromeChip::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_onClick)
        m_pressed = true;
    event->accept();
}

void ChromeChip::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = m_pressed && event->button() == Qt::LeftButton
        && rect().contains(event->position().toPoint());
    m_pressed = false;
    event->accept();
    if (click && m_onClick)
        m_onClick();
}

} // namespace fingora
