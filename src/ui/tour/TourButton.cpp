#include "ui/tour/TourButton.h"

#include "ui/tour/TourStyle.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace fingora {

TourButton::TourButton(
    const QString &title, Style style, std::function<void()> action, QWidget *parent)
    : QAbstractButton(parent)
    , m_style(style)
    , m_tint(style == Style::plain ? TourStyle::accent : TourStyle::ink)
{
    setText(title);
    setCursor(Qt::PointingHandCursor);
    connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] {
        if (action)
            action();
    });
}

void TourButton::setTitle(const QString &title)
{
    if (title == text())
        return;
    setText(title);
    updateGeometry();
    update();
}

void TourButton::setTint(const Color &tint)
{
    if (tint == m_tint)
        return;
    m_tint = tint;
    update();
}

void TourButton::setFontSize(double size, bool semibold)
{
    m_fontSize = size;
    m_semibold = semibold;
    updateGeometry();
    update();
}

void TourButton::setSymbol(const QString &name)
{
    m_symbol = name;
    updateGeometry();
    update();
}

QFont TourButton::font() const
{
    return TourStyle::font(m_fontSize, m_semibold ? FontWeight::semibold : FontWeight::regular);
}

QSize TourButton::sizeHint() const
{
    const QFontMetricsF m(font());
    const double symbol = m_symbol.isEmpty() ? 0 : m_fontSize + 5;
    const double pad = m_style == Style::bordered ? 10 : 2;
    return QSize(int(std::ceil(pad + symbol + m.horizontalAdvance(text()) + pad)),
        int(std::ceil(m.height() + (m_style == Style::bordered ? 10 : 4))));
}

void TourButton::enterEvent(QEnterEvent *)
{
    m_hover = true;
    update();
}

void TourButton::leaveEvent(QEvent *)
{
    m_hover = false;
    update();
}

void TourButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (!isEnabled())
        p.setOpacity(0.45);
    const QRectF r = QRectF(rect());
    if (m_style == Style::bordered) {
        const Color fill = TourStyle::white.opacity(isDown() ? 0.5 : (m_hover ? 0.95 : 0.75));
        TourStyle::roundedRect(p, r.adjusted(0.5, 0.5, -0.5, -0.5), 6, fill,
            TourStyle::line, 1);
    } else if (isDown()) {
        p.setOpacity(p.opacity() * 0.6);
    }
    const QFontMetricsF m(font());
    const double symbol = m_symbol.isEmpty() ? 0 : m_fontSize + 5;
    const double w = symbol + m.horizontalAdvance(text());
    const double x = r.center().x() - w / 2;
    if (!m_symbol.isEmpty())
        TourStyle::symbol(p, m_symbol,
            QRectF(x, r.center().y() - m_fontSize / 2, m_fontSize, m_fontSize), m_tint);
    TourStyle::text(p, QRectF(x + symbol, r.top(), w - symbol + 1, r.height()), text(), font(),
        m_tint, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine);
}

} // namespace fingora
