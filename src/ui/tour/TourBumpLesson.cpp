#include "ui/tour/TourBumpLesson.h"

#include "model/keymodel/PerformanceProfile.h"
#include "ui/tour/TourStyle.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <chrono>

namespace fingora {

namespace {

constexpr double tileWidth = 150;
constexpr double drawingHeight = 218;
constexpr double tileGap = 60;
constexpr double nameHeight = 16;
constexpr double noteHeight = 14;
constexpr double tileHeight = drawingHeight + 12 + nameHeight + 12 + noteHeight;
constexpr double captionHeight = 20;
constexpr double closingHeight = 18;
constexpr double totalHeight = 20 + tileHeight + 22 + captionHeight + 22 + closingHeight + 20;

bool reduced()
{
    return PerformanceProfile::shared().reduceMotion()();
}

} // namespace

TourBumpLesson::TourBumpLesson(QWidget *parent)
    : QWidget(parent)
{
    setAccessibleName(QStringLiteral("F og J"));
    m_timer.setInterval(200);
    QObject::connect(&m_timer, &QTimer::timeout, this, [this] { evaluate(); });
    m_move.setOnChange([this] { update(); });
    m_touching = touching(clockMs(), reduced());
    m_move.jumpTo(m_touching ? 1 : 0);
}

qint64 TourBumpLesson::clockMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

bool TourBumpLesson::touching(qint64 ms, bool reduceMotion)
{
    if (reduceMotion)
        return true;
    qint64 phase = ms % 5000;
    if (phase < 0)
        phase += 5000;
    return phase > 2000;
}

QString TourBumpLesson::caption(bool touching)
{
    return touching ? QStringLiteral("Der er merket. Nå vet fingeren hvor den er.")
                    : QStringLiteral("La pekefingrene gli mot de små forhøyningene.");
}

void TourBumpLesson::setFixedState(bool touching)
{
    m_fixed = true;
    m_timer.stop();
    m_touching = touching;
    m_move.jumpTo(touching ? 1 : 0);
    update();
}

QSize TourBumpLesson::sizeHint() const
{
    return QSize(int(2 * tileWidth + tileGap + 40), int(totalHeight));
}

void TourBumpLesson::showEvent(QShowEvent *)
{
    if (m_fixed)
        return;
    evaluate();
    if (!reduced())
        m_timer.start();
}

void TourBumpLesson::hideEvent(QHideEvent *)
{
    m_timer.stop();
}

void TourBumpLesson::evaluate()
{
    if (m_fixed)
        return;
    const bool reduce = reduced();
    const bool now = touching(clockMs(), reduce);
    if (reduce)
        m_timer.stop();
    if (now == m_touching)
        return;
    m_touching = now;
    m_move.animateTo(now ? 1 : 0, Motion::easeInOut(0.7), reduce);
    update();
}

void TourBumpLesson::paintTile(QPainter &p, const QRectF &frame, const QString &key,
    const QString &name, const Color &color) const
{
    const QRectF drawing(frame.left(), frame.top(), tileWidth, drawingHeight);
    p.save();
    p.setClipRect(drawing);
    p.setRenderHint(QPainter::Antialiasing);
    // Every layer sits at the top centre of the drawing, shifted by its offset.
    const auto placed = [&](double w, double h, double dx, double dy) {
        return QRectF(drawing.center().x() - w / 2 + dx, drawing.top() + dy, w, h);
    };
    TourStyle::roundedRect(p, placed(142, 145, 0, 7), 18, TourStyle::line);
    TourStyle::roundedRect(p, placed(142, 145, 0, 0), 18, TourStyle::white, TourStyle::line, 1);
    TourStyle::text(p, placed(142, 70, 0, 12), key, TourStyle::font(48, FontWeight::semibold),
        TourStyle::ink, Qt::AlignHCenter | Qt::AlignTop);
    // The bar, with a hard shadow 3 points below it.
    const QRectF bar = placed(47, 8, 0, 111);
    TourStyle::roundedRect(p, bar.translated(0, 3), 4, Color(0, 0, 0, 0.3));
    TourStyle::roundedRect(p, bar, 4, TourStyle::muted);
    TourStyle::roundedRect(p, placed(69, 26, 0, 102), 13, Color(),
        color.opacity(m_touching ? 0.8 : 0.3), 2);

    const double t = m_move.value();
    const QRectF tip = placed(43, 65, 18 * (1 - t), 145 + (105 - 145) * t);
    p.translate(tip.center());
    p.rotate(-12);
    const QRectF local(-43 / 2.0, -65 / 2.0, 43, 65);
    p.setBrush(color.opacity(0.18).toQColor());
    p.setPen(QPen(color.opacity(0.65).toQColor(), 2));
    p.drawRoundedRect(local, 21.5, 21.5);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(color.opacity(0.6).toQColor(), 1.5));
    p.drawRoundedRect(QRectF(-11, local.top() + 9, 22, 29), 11, 11);
    p.restore();

    double y = drawing.bottom() + 12;
    TourStyle::text(p, QRectF(frame.left() - 20, y, tileWidth + 40, nameHeight), name,
        TourStyle::font(12, FontWeight::medium), TourStyle::ink, Qt::AlignCenter);
    y += nameHeight + 12;
    TourStyle::text(p, QRectF(frame.left() - 30, y, tileWidth + 60, noteHeight),
        QStringLiteral("↑ Liten forhøyning du kan kjenne"), TourStyle::font(10), TourStyle::muted,
        Qt::AlignCenter);
}

void TourBumpLesson::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const double w = width();
    const double left = (w - (2 * tileWidth + tileGap)) / 2;
    double y = 20;
    paintTile(p, QRectF(left, y, tileWidth, tileHeight), QStringLiteral("F"),
        QStringLiteral("Venstre pekefinger"), TourStyle::green);
    paintTile(p, QRectF(left + tileWidth + tileGap, y, tileWidth, tileHeight), QStringLiteral("J"),
        QStringLiteral("Høyre pekefinger"), TourStyle::blue);
    y += tileHeight + 22;

    // The caption: a pointing hand and the text, centred together.
    const QFont f = TourStyle::font(14, FontWeight::medium);
    const QString text = caption(m_touching);
    const double textWidth = QFontMetricsF(f).horizontalAdvance(text);
    const double x = (w - (18 + 6 + textWidth)) / 2;
    TourStyle::symbol(p, QStringLiteral("hand.point.up.left.fill"),
        QRectF(x, y + 1, 18, 18), TourStyle::ink);
    TourStyle::text(p, QRectF(x + 24, y, textWidth + 2, captionHeight), text, f, TourStyle::ink,
        Qt::AlignLeft | Qt::AlignVCenter);
    y += captionHeight + 22;
    TourStyle::text(p, QRectF(0, y, w, closingHeight),
        QStringLiteral("Prøv på ditt eget tastatur: Se bort, og finn F og J med fingertuppene."),
        TourStyle::font(13), TourStyle::muted, Qt::AlignCenter | Qt::TextWordWrap);
}

} // namespace fingora
