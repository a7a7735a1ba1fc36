#include "ui/renderer/BuyKeyButton.h"

#include "model/keymodel/PerformanceProfile.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace fingora {

BuyKeyButton::BuyKeyButton(BuyKeyFace face, QWidget *parent)
    : QAbstractButton(parent)
    , m_face(std::move(face))
{
    // Hovering is tracked from every pointer move, so only the keycap (not the room left for
    // its shadow) counts as under the pointer.
    setMouseTracking(true);
    m_progress.setOnChange([this] {
        if (!m_painting)
            update();
    });
    applyFace();
}

void BuyKeyButton::setFace(BuyKeyFace face)
{
    m_face = std::move(face);
    applyFace();
    updateGeometry();
    update();
}

void BuyKeyButton::applyFace()
{
    setText(m_face.text);
    setSizePolicy(
        m_face.fillsWidth ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);
    // A new scale changes every distance: settle on the new look at once.
    m_target = interaction();
    m_from = m_to = BuyKeyPalette::look(m_target, m_face.scale);
    m_progress.jumpTo(1);
}

BuyKeyPalette::Look BuyKeyButton::currentLook() const
{
    return BuyKeyPalette::mix(m_from, m_to, m_progress.value());
}

QRectF BuyKeyButton::keycapFrame() const
{
    const QRectF room = QRectF(rect()).marginsRemoved(m_face.overhang());
    const QSizeF own = m_face.sizeHint();
    const double w = m_face.fillsWidth ? std::max(room.width(), 0.0) : own.width();
    return QRectF(room.center().x() - w / 2, room.center().y() - own.height() / 2, w, own.height());
}

QSize BuyKeyButton::sizeHint() const
{
    const QSizeF own = m_face.sizeHint();
    const QMarginsF room = m_face.overhang();
    return QSize(int(std::ceil(own.width() + room.left() + room.right())),
        int(std::ceil(own.height() + room.top() + room.bottom())));
}

bool BuyKeyButton::hitButton(const QPoint &pos) const
{
    return keycapFrame().contains(pos);
}

bool BuyKeyButton::event(QEvent *e)
{
    switch (e->type()) {
    case QEvent::Enter:
        if (const auto *enter = dynamic_cast<QEnterEvent *>(e))
            m_hovered = keycapFrame().contains(enter->position());
        break;
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
        m_hovered = keycapFrame().contains(static_cast<QMouseEvent *>(e)->position());
        break;
    case QEvent::Leave:
    case QEvent::Hide:
        m_hovered = false;
        break;
    default:
        break;
    }
    const bool handled = QAbstractButton::event(e);
    follow();
    return handled;
}

void BuyKeyButton::follow()
{
    const BuyKeyInteraction now = interaction();
    if (now == m_target)
        return;
    m_from = currentLook();
    m_target = now;
    m_to = BuyKeyPalette::look(now, m_face.scale);
    m_progress.jumpTo(0);
    m_progress.animateTo(1, Motion::easeOut(BuyKeyPalette::animationDuration),
        PerformanceProfile::shared().reduceMotion()());
    if (!m_painting)
        update();
}

void BuyKeyButton::paintEvent(QPaintEvent *)
{
    // A press set from code (setDown, animateClick) arrives without an event of its own.
    m_painting = true;
    follow();
    m_painting = false;
    QPainter p(this);
    m_face.paint(p, keycapFrame(), currentLook());
}

} // namespace fingora
