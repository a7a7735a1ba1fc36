#include "ui/hub/ConfettiBurst.h"

#include "model/hub/Confetti.h"
#include "ui/hub/HubStyle.h"
#include "ui/kit/FrameClock.h"
#include "ui/kit/Motion.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace fingora {

namespace {
// Half the side of the square the pieces stay in: the longest flight plus the sink.
constexpr double kReach = 260;
} // namespace

ConfettiBurst::ConfettiBurst(
    QWidget *anchor, QWidget *layer, QPointF offset, QList<Color> colors, int count)
    : QWidget(layer)
    , m_anchor(anchor)
    , m_offset(offset)
    , m_colors(colors.isEmpty() ? Confetti::defaultColors() : std::move(colors))
    , m_count(std::max(0, count))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    resize(int(2 * kReach), int(2 * kReach));
    follow();
    raise();
    show();
    fire();
}

ConfettiBurst::~ConfettiBurst()
{
    if (m_handle)
        FrameClock::shared().cancel(m_handle);
}

std::optional<double> ConfettiBurst::elapsed() const
{
    if (!m_fired)
        return std::nullopt;
    return m_now - m_start;
}

void ConfettiBurst::follow()
{
    if (!m_anchor || !parentWidget() || !parentWidget()->isAncestorOf(m_anchor))
        return;
    const QPointF centre
        = QPointF(m_anchor->mapTo(parentWidget(), QPointF(m_anchor->rect().center()))) + m_offset;
    move(int(std::lround(centre.x() - kReach)), int(std::lround(centre.y() - kReach)));
}

void ConfettiBurst::fire()
{
    if (m_fired)
        return;
    m_fired = true;
    FrameClock &clock = FrameClock::shared();
    m_start = m_now = clock.now();
    if (m_count > 0)
        m_handle = clock.add([this](double now) { return tick(now); });
    else
        deleteLater();
}

bool ConfettiBurst::tick(double now)
{
    m_now = now;
    follow();
    raise();
    update();
    if (now - m_start > 1.45) {
        m_handle = 0;
        // Spent: a burst per celebration would otherwise pile up under its layer.
        hide();
        deleteLater();
        return false;
    }
    return true;
}

void ConfettiBurst::paintEvent(QPaintEvent *)
{
    if (!m_fired)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double t = m_now - m_start;
    const QPointF centre(kReach, kReach);
    for (const ConfettiPiece &piece : Confetti::pieces(m_count)) {
        const double k = Motion::easeOut(piece.life).progress(t);
        const double opacity = 1 - k;
        if (opacity <= 0)
            continue;
        const QPointF at = centre
            + QPointF(std::cos(piece.angle) * piece.speed * k,
                (std::sin(piece.angle) * piece.speed * 0.7 + 80) * k);
        p.save();
        p.translate(at);
        p.rotate(piece.spin * k);
        p.setOpacity(opacity);
        const double s = piece.size;
        const double radius = piece.round ? s / 2 : 1;
        QPainterPath path;
        path.addRoundedRect(QRectF(-s / 2, -s / 2, s, s), radius, radius);
        p.fillPath(path, HubStyle::q(Confetti::colorOf(piece, m_colors)));
        p.restore();
    }
}

} // namespace fingora
