#include "ui/settings/KitSlider.h"

#include "model/settings/SettingsFormats.h"
#include "ui/settings/SettingsStyle.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace fingora {

namespace {

constexpr double knobRadius = 7;

} // namespace

KitSlider::KitSlider(std::function<double()> value, std::function<void(double)> write, double lower,
    double upper, double step, QWidget *parent)
    : QWidget(parent)
    , m_value(std::move(value))
    , m_write(std::move(write))
    , m_lower(lower)
    , m_upper(upper)
    , m_step(step)
    , m_tint(SettingsStyle::accent())
    , m_track(SettingsStyle::white(0.16))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
}

void KitSlider::setTint(const QColor &tint)
{
    m_tint = tint;
    update();
}

void KitSlider::setTrackColor(const QColor &color)
{
    if (m_track == color)
        return;
    m_track = color;
    update();
}

double KitSlider::valueAt(double x) const
{
    const double span = std::max(1.0, width() - 2 * knobRadius);
    const double fraction = std::clamp((x - knobRadius) / span, 0.0, 1.0);
    const double raw = m_lower + fraction * (m_upper - m_lower);
    return m_step > 0 ? SettingsFormats::snapped(raw, m_lower, m_upper, m_step) : raw;
}

double KitSlider::positionOf(double value) const
{
    const double range = m_upper - m_lower;
    const double fraction = range > 0 ? std::clamp((value - m_lower) / range, 0.0, 1.0) : 0.0;
    return knobRadius + fraction * std::max(0.0, width() - 2 * knobRadius);
}

void KitSlider::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_write)
        m_write(valueAt(event->position().x()));
}

void KitSlider::mouseMoveEvent(QMouseEvent *event)
{
    if ((event->buttons() & Qt::LeftButton) && m_write)
        m_write(valueAt(event->position().x()));
}

void KitSlider::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double cy = height() / 2.0;
    const double x = positionOf(m_value ? m_value() : m_lower);
    QPainterPath track;
    track.addRoundedRect(QRectF(knobRadius - 2, cy - 2, width() - 2 * knobRadius + 4, 4), 2, 2);
    p.fillPath(track, m_track);
    QPainterPath filled;
    filled.addRoundedRect(QRectF(knobRadius - 2, cy - 2, x - knobRadius + 4, 4), 2, 2);
    p.fillPath(filled, m_tint);
    p.setPen(Qt::NoPen);
    p.setBrush(SettingsStyle::black(0.3));
    p.drawEllipse(QPointF(x, cy + 0.7), knobRadius + 0.3, knobRadius + 0.3);
    p.setBrush(QColor(250, 250, 250));
    p.drawEllipse(QPointF(x, cy), knobRadius, knobRadius);
}

} // namespace fingora
