#include "ui/settings/BrightToggle.h"

#include "model/keymodel/PerformanceProfile.h"
#include "ui/settings/RefreshHub.h"
#include "ui/settings/SettingsStyle.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace fingora {

using namespace SettingsStyle;

namespace {

QColor mix(const QColor &a, const QColor &b, double t)
{
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
        float(a.greenF() + (b.greenF() - a.greenF()) * t),
        float(a.blueF() + (b.blueF() - a.blueF()) * t),
        float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

} // namespace

BrightToggle::BrightToggle(RefreshHub &hub, Binding<bool> isOn, QWidget *parent)
    : QWidget(parent)
    , m_isOn(std::move(isOn))
    , m_knob(m_isOn.get() ? 1.0 : 0.0)
{
    setFixedSize(46, 26);
    setCursor(Qt::PointingHandCursor);
    m_knob.setOnChange([this] { update(); });
    hub.watch(this, [this] { sync(); });
}

void BrightToggle::sync()
{
    const double target = m_isOn.get() ? 1.0 : 0.0;
    if (m_knob.target() != target)
        m_knob.animateTo(target, Motion::spring(0.22, 0.78),
            PerformanceProfile::shared().reduceMotion()() || !isVisible());
}

void BrightToggle::mouseReleaseEvent(QMouseEvent *event)
{
    QPainterPath capsule;
    capsule.addRoundedRect(QRectF(rect()), 14, 14);
    if (event->button() != Qt::LeftButton || !capsule.contains(event->position()))
        return;
    m_isOn.set(!m_isOn.get());
    sync();
}

void BrightToggle::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double t = std::clamp(m_knob.value(), 0.0, 1.0);
    const QRectF track(0.25, 0.25, 45.5, 25.5);
    QPainterPath shape;
    shape.addRoundedRect(track, 14, 14);
    QLinearGradient fill(track.topLeft(), track.bottomLeft());
    fill.setColorAt(0, mix(grey(0.3), QColor::fromRgbF(0.25f, 0.78f, 0.45f), t));
    fill.setColorAt(1, mix(grey(0.2), QColor::fromRgbF(0.18f, 0.62f, 0.34f), t));
    p.fillPath(shape, fill);
    p.setPen(QPen(mix(black(0.45), QColor::fromRgbF(0.15f, 0.45f, 0.25f), t), 0.5));
    p.drawPath(shape);

    // The knob's centre travels 20 pt between the two ends (3 pt margin each side).
    const QPointF centre(13 + 20 * m_knob.value(), 13);
    p.setPen(Qt::NoPen);
    p.setBrush(black(0.35));
    p.drawEllipse(centre + QPointF(0, 1), 10.4, 10.4);
    p.setBrush(Qt::white);
    p.drawEllipse(centre, 10, 10);
}

} // namespace fingora
