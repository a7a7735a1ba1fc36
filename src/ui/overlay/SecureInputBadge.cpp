#include "ui/overlay/SecureInputBadge.h"

#include "model/keymodel/L10n.h"
#include "model/overlay/OverlayChrome.h"
#include "ui/kit/BlurCache.h"
#include "ui/kit/FontRoles.h"
#include "ui/kit/SymbolIcons.h"
#include "ui/overlay/ChromeChip.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace fingora {

namespace {

constexpr Color badgeAmber {1.0, 0.78, 0.25};

QFont badgeTitleFont(double s)
{
    return FontRoles::font(FontRoles::Role::system, 12.5 * s, FontWeight::semibold);
}

QFont badgeSubtitleFont(double s)
{
    return FontRoles::font(FontRoles::Role::system, 10 * s);
}

} // namespace

SecureInputBadge::SecureInputBadge(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_presence.setOnChange([this] {
        if (!m_present && m_presence.value() == m_presence.target())
            hide();
        update();
    });
}

void SecureInputBadge::setPresent(bool present)
{
    if (present == m_present) {
        if (!present && !m_presence.isAnimating() && !isHidden())
            hide();
        return;
    }
    m_present = present;
    if (present)
        show();
    m_presence.animateTo(present ? 1.0 : 0.0, Motion::easeOut(transitionSeconds));
}

void SecureInputBadge::setLock(const SecureInputLock &lock, double scale)
{
    // Asked on every evaluation of the overlay: a new size hint asks for a layout, whose
    // evaluation comes back here, and a repaint goes through the keyboard's dimming. Only a
    // change (of the lock, the scale or the language) may do either.
    const QString title = OverlayChrome::secureInputTitle(lock);
    const QString spoken = title + QStringLiteral(". ") + L10n::text("secureInput.subtitle");
    if (lock == m_lock && scale == m_scale && title == m_title && spoken == accessibleName())
        return;
    m_lock = lock;
    m_scale = scale;
    m_title = title;
    setAccessibleName(spoken);
    updateGeometry();
    update();
}

QSizeF SecureInputBadge::capsuleSize() const
{
    const double s = m_scale;
    const QFontMetricsF t(badgeTitleFont(s));
    const QFontMetricsF sub(badgeSubtitleFont(s));
    // The column takes its ideal size: neither line is ever cut.
    const double columnW
        = std::max(t.horizontalAdvance(m_title), sub.horizontalAdvance(L10n::text("secureInput.subtitle")));
    const double columnH = t.height() + 1.5 * s + sub.height();
    const double w = 14 * s + 15 * s + 9 * s + columnW + 14 * s;
    const double h = std::max(columnH, 15 * s) + 16 * s;
    return {w, h};
}

QSize SecureInputBadge::sizeHint() const
{
    const QSizeF c = capsuleSize();
    const double room = 8 * m_scale + 3 * m_scale;
    return {int(std::ceil(c.width() + 2 * room)), int(std::ceil(c.height() + 2 * room))};
}

void SecureInputBadge::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double presence = m_presence.value();
    p.setOpacity(presence);
    const double grow = 0.92 + 0.08 * presence;
    p.translate(width() / 2.0, height() / 2.0);
    p.scale(grow, grow);
    p.translate(-width() / 2.0, -height() / 2.0);
    const double s = m_scale;
    const QSizeF c = capsuleSize();
    const QRectF capsule(
        (width() - c.width()) / 2, (height() - c.height()) / 2, c.width(), c.height());
    QPainterPath path;
    path.addRoundedRect(capsule, capsule.height() / 2, capsule.height() / 2);
    BlurCache::paint(p, path,
        QStringLiteral("secure:%1x%2").arg(capsule.width()).arg(capsule.height()), 4 * s,
        Color::gray(0, 0.35), QPointF(0, 3 * s));
    ChromeChip::paintCapsule(p, capsule, Color::gray(0, 0.82), Color::gray(1, 0.22), 1);

    const double icon = 15 * s;
    double x = capsule.left() + 14 * s;
    SymbolIcons::paint(p, QStringLiteral("lock.fill"),
        QRectF(x, capsule.center().y() - icon / 2, icon, icon), badgeAmber);
    x += icon + 9 * s;
    const QFont tf = badgeTitleFont(s);
    const QFont sf = badgeSubtitleFont(s);
    const QFontMetricsF t(tf);
    const QFontMetricsF sub(sf);
    double y = capsule.center().y() - (t.height() + 1.5 * s + sub.height()) / 2;
    p.setFont(tf);
    p.setPen(Color::gray(1).toQColor());
    p.drawText(QRectF(x, y, t.horizontalAdvance(m_title) + 2, t.height()),
        Qt::AlignLeft | Qt::AlignVCenter, m_title);
    y += t.height() + 1.5 * s;
    p.setFont(sf);
    p.setPen(Color::gray(1, 0.72).toQColor());
    const QString subtitle = L10n::text("secureInput.subtitle");
    p.drawText(QRectF(x, y, sub.horizontalAdvance(subtitle) + 2, sub.height()),
        Qt::AlignLeft | Qt::AlignVCenter, subtitle);
}

} // namespace fingora
