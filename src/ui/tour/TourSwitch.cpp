#include "ui/tour/TourSwitch.h"

#include "ui/tour/TourStyle.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace fingora {

namespace {
constexpr double trackWidth = 36;
constexpr double trackHeight = 20;
constexpr double labelGap = 10;
} // namespace

TourSwitch::TourSwitch(
    const QString &label, double fontSize, std::function<void(bool)> toggled, QWidget *parent)
    : QAbstractButton(parent)
    , m_fontSize(fontSize)
{
    setText(label);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(label);
    connect(this, &QAbstractButton::clicked, this, [this, toggled = std::move(toggled)] {
        if (toggled)
            toggled(!m_on);
    });
}

void TourSwitch::setOn(bool on)
{
    if (on == m_on)
        return;
    m_on = on;
    update();
}

QSize TourSwitch::sizeHint() const
{
    const QFontMetricsF m(TourStyle::font(m_fontSize));
    return QSize(int(std::ceil(m.horizontalAdvance(text()) + labelGap + trackWidth + 2)),
        int(std::ceil(std::max(trackHeight + 4, m.height() + 4))));
}

void TourSwitch::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled())
        p.setOpacity(0.45);
    const QFontMetricsF m(TourStyle::font(m_fontSize));
    const double textWidth = m.horizontalAdvance(text());
    TourStyle::text(p, QRectF(0, 0, textWidth + 1, height()), text(), TourStyle::font(m_fontSize),
        TourStyle::ink, Qt::AlignLeft | Qt::AlignVCenter);
    const QRectF track(textWidth + labelGap, (height() - trackHeight) / 2, trackWidth, trackHeight);
    TourStyle::roundedRect(p, track, trackHeight / 2,
        m_on ? TourStyle::accent : TourStyle::line.opacity(0.9));
    const double d = trackHeight - 4;
    const QRectF knob(m_on ? track.right() - 2 - d : track.left() + 2, track.top() + 2, d, d);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(knob);
}

} // namespace fingora
