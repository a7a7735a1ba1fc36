#include "ui/app/NewVersionBadge.h"

#include "model/app/CommandNotifications.h"
#include "model/app/UpdateStatus.h"
#include "model/keymodel/L10n.h"
#include "ui/app/VersionStatusView.h"
#include "ui/kit/FontRoles.h"
#include "ui/kit/Opacity.h"

#include <QEnterEvent>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QToolTip>
#include <QVariantAnimation>

namespace fingora {

namespace {

constexpr double pillHeight = 24;
constexpr double pillInsetX = 10;
constexpr double iconSide = 12;
constexpr double iconSpacing = 5;

QFont labelFont()
{
    return FontRoles::font(FontRoles::Role::system, 11, FontWeight::semibold);
}

// A filled circle with a downward arrow cut out of it.
void drawDownloadSymbol(QPainter &p, const QRectF &box, const QColor &color)
{
    QPainterPath circle;
    circle.addEllipse(box);
    const double cx = box.center().x();
    const double u = box.width() / 12.0;
    QPainterPath arrow;
    arrow.addRect(QRectF(cx - 0.75 * u, box.top() + 2.6 * u, 1.5 * u, 4.6 * u));
    QPolygonF head;
    head << QPointF(cx - 3.0 * u, box.top() + 6.0 * u) << QPointF(cx + 3.0 * u, box.top() + 6.0 * u)
         << QPointF(cx, box.top() + 9.4 * u);
    arrow.addPolygon(head);
    arrow.closeSubpath();
    p.fillPath(circle.subtracted(arrow.simplified()), color);
}

} // namespace

NewVersionBadge::NewVersionBadge(UpdateStatus &status, QWidget *parent)
    : QWidget(parent)
    , m_status(status)
    , m_fade(new QVariantAnimation(this))
{
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_fade->setDuration(fadeMilliseconds);
    connect(m_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_opacity = value.toDouble();
        update();
    });
    connect(m_fade, &QVariantAnimation::finished, this, [this] {
        if (!m_shownState)
            hide();
    });
    // The new state is stored after observers run: look at it on the next turn.
    m_stateObserver = m_status.state.subscribe(
        [this](const UpdateStatus::State &) { QTimer::singleShot(0, this, [this] { sync(); }); });
    // A present badge shows with its parent; an absent one takes no room.
    m_shownState = isPresent();
    m_opacity = m_shownState ? 1.0 : 0.0;
    if (!m_shownState)
        hide();
}

bool NewVersionBadge::isPresent() const
{
    return !m_status.isDevBuild() && m_status.state().kind() == UpdateStatus::State::Case::behind;
}

QString NewVersionBadge::labelText() const
{
    return L10n::text("update.newVersion");
}

QString NewVersionBadge::toolTipText() const
{
    return VersionStatusView::behindText(m_status.state().behindCount()) + QStringLiteral(". ")
        + L10n::text("menu.checkForUpdates");
}

void NewVersionBadge::sync()
{
    const bool present = isPresent();
    if (present == m_shownState) {
        updateGeometry();
        update();
        return;
    }
    m_shownState = present;
    m_fade->stop();
    if (present)
        show();
    m_fade->setStartValue(m_opacity);
    m_fade->setEndValue(present ? 1.0 : 0.0);
    m_fade->start();
    updateGeometry();
}

QSize NewVersionBadge::sizeHint() const
{
    const double textWidth = QFontMetricsF(labelFont()).horizontalAdvance(labelText());
    return QSize(int(std::ceil(pillInsetX + iconSide + iconSpacing + textWidth + pillInsetX)),
        int(pillHeight));
}

QRectF NewVersionBadge::pillRect() const
{
    return QRectF(0, (height() - pillHeight) / 2, width(), pillHeight);
}

void NewVersionBadge::paintEvent(QPaintEvent *)
{
    if (m_opacity <= 0.0)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setOpacity(m_opacity);
    const QColor orange = VersionStatusView::behindColor;
    const QRectF pill = pillRect();

    QPainterPath shape;
    shape.addRoundedRect(pill, 12, 12);
    p.fillPath(shape, withOpacity(orange, m_hovering ? 0.26 : 0.16));
    QPainterPath border;
    border.addRoundedRect(pill.adjusted(0.5, 0.5, -0.5, -0.5), 11.5, 11.5);
    p.strokePath(border, QPen(withOpacity(orange, 0.55), 1.0));

    const double x = pill.left() + pillInsetX;
    drawDownloadSymbol(p, QRectF(x, pill.center().y() - iconSide / 2, iconSide, iconSide), orange);
    const QFont font = labelFont();
    const QFontMetricsF metrics(font);
    p.setFont(font);
    p.setPen(orange);
    const double textX = x + iconSide + iconSpacing;
    p.drawText(QPointF(textX, pill.center().y() + (metrics.ascent() - metrics.descent()) / 2),
        metrics.elidedText(labelText(), Qt::ElideRight, pill.right() - pillInsetX - textX));
}

void NewVersionBadge::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    m_hovering = true;
    update();
}

void NewVersionBadge::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    m_hovering = false;
    update();
}

void NewVersionBadge::mouseReleaseEvent(QMouseEvent *event)
{
    QPainterPath shape;
    shape.addRoundedRect(pillRect(), 12, 12);
    if (m_shownState && event->button() == Qt::LeftButton && shape.contains(event->position()))
        NotificationCenter::defaultCenter().post(CommandNotifications::checkForUpdatesRequested);
    QWidget::mouseReleaseEvent(event);
}

bool NewVersionBadge::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        if (m_shownState)
            QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), toolTipText(), this);
        return true;
    }
    return QWidget::event(event);
}

} // namespace fingora
