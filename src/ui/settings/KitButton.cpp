#include "ui/settings/KitButton.h"

#include "ui/settings/SettingsStyle.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

namespace fingora {

using namespace SettingsStyle;

KitButton::KitButton(std::function<QString()> title, double fontSize, bool borderless, QWidget *parent)
    : QAbstractButton(parent)
    , m_title(std::move(title))
    , m_fontSize(fontSize)
    , m_borderless(borderless)
    , m_textColor(white(borderless ? 0.7 : 0.95))
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void KitButton::setTextColor(const QColor &color)
{
    m_textColor = color;
    update();
}

QSize KitButton::sizeHint() const
{
    const QFontMetricsF fm(systemFont(m_fontSize, FontWeight::medium));
    const double pad = m_borderless ? 2 : 10;
    return QSize(int(std::ceil(fm.horizontalAdvance(m_title()) + 2 * pad)),
        int(std::ceil(fm.height() + (m_borderless ? 2 : 8))));
}

void KitButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (!m_borderless) {
        QPainterPath plate;
        plate.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
        p.fillPath(plate, grey(isDown() ? 0.26 : m_hover ? 0.4 : 0.34));
        p.setPen(QPen(white(0.12), 1));
        p.drawPath(plate);
    }
    p.setFont(systemFont(m_fontSize, FontWeight::medium));
    QColor ink = m_textColor;
    if (m_borderless && (m_hover || isDown()))
        ink.setAlphaF(std::min(1.0f, ink.alphaF() + 0.2f));
    p.setPen(ink);
    p.drawText(rect(), Qt::AlignCenter, m_title());
}

void KitButton::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        updateGeometry();
    QAbstractButton::changeEvent(event);
}

void KitButton::enterEvent(QEnterEvent *event)
{
    m_hover = true;
    update();
    QAbstractButton::enterEvent(event);
}

void KitButton::leaveEvent(QEvent *event)
{
    m_hover = false;
    update();
    QAbstractButton::leaveEvent(event);
}

} // namespace fingora
