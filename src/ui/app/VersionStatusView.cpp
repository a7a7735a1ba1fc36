#include "ui/app/VersionStatusView.h"

#include "model/app/CommandNotifications.h"
#include "model/app/UpdateStatus.h"
#include "model/keymodel/L10n.h"
#include "ui/kit/FontRoles.h"
#include "ui/kit/Opacity.h"

#include <QEnterEvent>
#include <QHelpEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QToolTip>

namespace fingora {

namespace {

constexpr double insetX = 10;
constexpr double insetY = 8;
constexpr double spacing = 2;
constexpr double dotSide = 6;
constexpr double dotSpacing = 5;
constexpr double minimumTextScale = 0.8;

QFont systemFont(double pixels, FontWeight weight)
{
    return FontRoles::font(FontRoles::Role::system, pixels, weight);
}

// Fills the single placeholder of a translated format with `argument`.
QString formatted(
    QString format, const QString &argument, std::initializer_list<const char *> placeholders)
{
    for (const char *placeholder : placeholders) {
        const qsizetype at = format.indexOf(QLatin1String(placeholder));
        if (at >= 0)
            return format.replace(at, qsizetype(qstrlen(placeholder)), argument);
    }
    return format;
}

// One line of text in `width`, shrunk down to 0.8 of its size when it does not fit, and cut
// short only when even that is too wide.
void drawLine(QPainter &p, const VersionStatusView::Line &line, QRectF rect)
{
    double x = rect.left();
    if (line.dot) {
        p.setPen(Qt::NoPen);
        p.setBrush(line.color);
        p.drawEllipse(QRectF(x, rect.center().y() - dotSide / 2, dotSide, dotSide));
        x += dotSide + dotSpacing;
    }
    const double available = rect.right() - x;
    const QFontMetricsF metrics(line.font);
    const double natural = metrics.horizontalAdvance(line.text);
    const double scale = natural > available && natural > 0
        ? std::max(minimumTextScale, available / natural)
        : 1.0;
    p.save();
    p.setFont(line.font);
    p.setPen(line.color);
    p.translate(x, rect.center().y());
    p.scale(scale, scale);
    const QString shown = metrics.elidedText(line.text, Qt::ElideRight, available / scale);
    p.drawText(QPointF(0, (metrics.ascent() - metrics.descent()) / 2), shown);
    p.restore();
}

double lineHeight(const VersionStatusView::Line &line)
{
    return std::ceil(QFontMetricsF(line.font).height());
}

} // namespace

const QColor VersionStatusView::behindColor = QColor::fromRgbF(1.0f, 0.62f, 0.26f, 1.0f);

VersionStatusView::VersionStatusView(UpdateStatus &status, bool compact, QWidget *parent)
    : QWidget(parent)
    , m_status(status)
    , m_compact(compact)
{
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The new state is stored after observers run: redraw on the next turn.
    m_stateObserver = m_status.state.subscribe([this](const UpdateStatus::State &) {
        QTimer::singleShot(0, this, [this] {
            updateGeometry();
            update();
        });
    });
}

QString VersionStatusView::versionText() const
{
    return formatted(L10n::text("update.version"), m_status.version(), {"%1$@", "%@"});
}

QString VersionStatusView::behindText(int count)
{
    if (count == 1)
        return L10n::text("update.behind.one");
    return formatted(L10n::text("update.behind.many"), QLocale().toString(count),
        {"%1$lld", "%1$ld", "%1$d", "%lld", "%ld", "%d"});
}

std::optional<VersionStatusView::Line> VersionStatusView::statusLine(
    double opacityHovered, double opacity) const
{
    const QColor color = withOpacity(Qt::white, m_hovering ? opacityHovered : opacity);
    const QFont regular = systemFont(10, FontWeight::regular);
    if (m_status.isDevBuild())
        return Line {L10n::text("update.devBuild"), regular, color};
    const UpdateStatus::State state = m_status.state();
    switch (state.kind()) {
    case UpdateStatus::State::Case::unknown:
        return std::nullopt;
    case UpdateStatus::State::Case::checking:
        return Line {L10n::text("update.checking"), regular, color};
    case UpdateStatus::State::Case::upToDate:
        return Line {L10n::text("update.upToDate"), regular, color};
    case UpdateStatus::State::Case::behind:
        return Line {behindText(state.behindCount()), systemFont(10, FontWeight::semibold),
            behindColor, true};
    }
    return std::nullopt;
}

QList<VersionStatusView::Line> VersionStatusView::lines() const
{
    const std::optional<QString> date = m_status.buildDateText();
    if (m_compact) {
        QString line = versionText();
        if (date)
            line += QStringLiteral(" · ") + *date;
        const QColor gray(142, 142, 147);
        return {Line {
            line, systemFont(10, FontWeight::regular), withOpacity(gray, m_hovering ? 0.9 : 0.6)}};
    }
    QList<Line> result;
    result.append(Line {versionText(), systemFont(11, FontWeight::medium),
        withOpacity(Qt::white, m_hovering ? 0.8 : 0.45)});
    if (date)
        result.append(Line {*date, systemFont(10, FontWeight::regular),
            withOpacity(Qt::white, m_hovering ? 0.65 : 0.32)});
    if (const auto status = statusLine(0.65, 0.32))
        result.append(*status);
    return result;
}

QSize VersionStatusView::sizeHint() const
{
    const QList<Line> all = lines();
    double width = 0;
    double height = 0;
    for (const Line &line : all) {
        width = std::max(width,
            QFontMetricsF(line.font).horizontalAdvance(line.text)
                + (line.dot ? dotSide + dotSpacing : 0));
        height += lineHeight(line);
    }
    height += spacing * std::max<qsizetype>(0, all.size() - 1);
    if (!m_compact) {
        width += 2 * insetX;
        height += 2 * insetY;
    }
    return QSize(int(std::ceil(width)), int(std::ceil(height)));
}

void VersionStatusView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QRectF content = rect();
    if (!m_compact) {
        if (m_hovering) {
            QPainterPath background;
            background.addRoundedRect(QRectF(rect()), 8, 8);
            p.fillPath(background, withOpacity(Qt::white, 0.06));
        }
        content = content.adjusted(insetX, insetY, -insetX, -insetY);
    }
    double y = content.top();
    for (const Line &line : lines()) {
        const double h = lineHeight(line);
        drawLine(p, line, QRectF(content.left(), y, content.width(), h));
        y += h + spacing;
    }
}

void VersionStatusView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_status.isDevBuild() && m_status.secondsSinceLastCheck() > 3600)
        m_status.refresh();
}

void VersionStatusView::setHovering(bool hovering)
{
    if (m_hovering == hovering)
        return;
    m_hovering = hovering;
    update();
}

void VersionStatusView::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    setHovering(true);
}

void VersionStatusView::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    setHovering(false);
}

void VersionStatusView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        NotificationCenter::defaultCenter().post(CommandNotifications::checkForUpdatesRequested);
    QWidget::mouseReleaseEvent(event);
}

bool VersionStatusView::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        QToolTip::showText(help->globalPos(), L10n::text("menu.checkForUpdates"), this);
        return true;
    }
    return QWidget::event(event);
}

} // namespace fingora
