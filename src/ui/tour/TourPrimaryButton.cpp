#include "ui/tour/TourPrimaryButton.h"

#include "ui/tour/TourStyle.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace fingora {

namespace {

BuyKeyFace readyFace(const QString &title)
{
    BuyKeyFace face;
    face.text = title;
    face.icon = QStringLiteral("arrow.right");
    face.fontSize = 14;
    face.horizontalPadding = 23;
    face.verticalPadding = 12;
    return face;
}

QSizeF mutedSize(const QString &title)
{
    const QFontMetricsF m(TourStyle::font(14, FontWeight::semibold));
    return {23 + 16 + 6 + m.horizontalAdvance(title) + 23, 14 + m.height() + 14};
}

} // namespace

TourPrimaryButton::TourPrimaryButton(
    const QString &title, bool ready, std::function<void()> action, QWidget *parent)
    : BuyKeyButton(readyFace(title), parent)
    , m_title(title)
    , m_ready(ready)
{
    setCursor(Qt::PointingHandCursor);
    connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] {
        if (action)
            action();
    });
    refresh();
}

void TourPrimaryButton::setTitle(const QString &title)
{
    if (title == m_title)
        return;
    m_title = title;
    setFace(readyFace(title));
    refresh();
}

void TourPrimaryButton::setReady(bool ready)
{
    if (ready == m_ready)
        return;
    m_ready = ready;
    refresh();
}

void TourPrimaryButton::refresh()
{
    setText(m_title);
    setAccessibleName(m_title);
    setAccessibleDescription(
        m_ready ? QString() : QStringLiteral("Velg et svar først. Trykk for å vise veiledning."));
    updateGeometry();
    update();
}

QSize TourPrimaryButton::sizeHint() const
{
    // The widget keeps the keycap's room in both looks, so the footer does not jump.
    const QSize keycap = BuyKeyButton::sizeHint();
    const QSizeF muted = mutedSize(m_title);
    return QSize(std::max(keycap.width(), int(std::ceil(muted.width()))),
        std::max(keycap.height(), int(std::ceil(muted.height()))));
}

bool TourPrimaryButton::hitButton(const QPoint &pos) const
{
    if (m_ready)
        return BuyKeyButton::hitButton(pos);
    return rect().contains(pos);
}

void TourPrimaryButton::paintEvent(QPaintEvent *event)
{
    if (m_ready) {
        if (isEnabled()) {
            BuyKeyButton::paintEvent(event);
            return;
        }
        QPainter p(this);
        p.setOpacity(0.42);
        face().paint(p, keycapFrame(), BuyKeyInteraction {});
        return;
    }
    QPainter p(this);
    const QSizeF s = mutedSize(m_title);
    const QRectF r(QRectF(rect()).center().x() - s.width() / 2,
        QRectF(rect()).center().y() - s.height() / 2, s.width(), s.height());
    TourStyle::roundedRect(p, r, r.height() / 2, TourStyle::line.opacity(0.45));
    TourStyle::symbol(p, QStringLiteral("arrow.right"),
        QRectF(r.left() + 23, r.center().y() - 8, 16, 16), TourStyle::muted);
    TourStyle::text(p, r.adjusted(23 + 16 + 6, 0, -23, 0), m_title,
        TourStyle::font(14, FontWeight::semibold), TourStyle::muted,
        Qt::AlignLeft | Qt::AlignVCenter);
}

} // namespace fingora
