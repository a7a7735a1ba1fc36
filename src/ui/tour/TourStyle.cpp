#include "ui/tour/TourStyle.h"

#include "ui/kit/FontRoles.h"
#include "ui/kit/SymbolIcons.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>

namespace fingora::TourStyle {

QFont font(double size, FontWeight weight)
{
    return FontRoles::font(FontRoles::Role::system, size, weight);
}

void roundedRect(QPainter &p, const QRectF &r, double radius, const Color &fill,
    const Color &stroke, double strokeWidth)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    const double rr = std::min(radius, std::min(r.width(), r.height()) / 2);
    path.addRoundedRect(r, rr, rr);
    p.fillPath(path, fill.toQColor());
    if (strokeWidth > 0 && stroke.alpha() > 0) {
        const double inset = strokeWidth / 2;
        QPainterPath edge;
        const QRectF e = r.adjusted(inset, inset, -inset, -inset);
        const double er = std::max(0.0, rr - inset);
        edge.addRoundedRect(e, er, er);
        p.setPen(QPen(stroke.toQColor(), strokeWidth));
        p.setBrush(Qt::NoBrush);
        p.drawPath(edge);
    }
    p.restore();
}

void text(QPainter &p, const QRectF &r, const QString &s, const QFont &f, const Color &c,
    int flags)
{
    p.save();
    p.setFont(f);
    p.setPen(c.toQColor());
    p.drawText(r, flags, s);
    p.restore();
}

namespace {

// Symbols no installed theme draws, in a 24 × 24 box.
bool drawOwn(QPainter &p, const QString &name, const QRectF &box, const Color &c)
{
    const double s = std::min(box.width(), box.height()) / 24.0;
    const QPointF o(box.center().x() - 12 * s, box.center().y() - 12 * s);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(o);
    p.scale(s, s);
    const QColor q = c.toQColor();
    bool drawn = true;
    if (name == QLatin1String("circle")) {
        p.setPen(QPen(q, 1.8));
        p.drawEllipse(QPointF(12, 12), 9, 9);
    } else if (name == QLatin1String("info.circle")
        || name == QLatin1String("exclamationmark.circle.fill")) {
        const bool filled = name.endsWith(QLatin1String("fill"));
        p.setPen(filled ? Qt::NoPen : QPen(q, 1.8));
        p.setBrush(filled ? QBrush(q) : Qt::NoBrush);
        p.drawEllipse(QPointF(12, 12), 9, 9);
        const QColor mark = filled ? QColor(Qt::white) : q;
        p.setPen(QPen(mark, 2.2, Qt::SolidLine, Qt::RoundCap));
        if (filled) {
            p.drawLine(QPointF(12, 7), QPointF(12, 13));
            p.drawPoint(QPointF(12, 17));
        } else {
            p.drawLine(QPointF(12, 11), QPointF(12, 17));
            p.drawPoint(QPointF(12, 7.5));
        }
    } else if (name == QLatin1String("macwindow")) {
        p.setPen(QPen(q, 1.8));
        p.drawRoundedRect(QRectF(3, 5, 18, 14), 2.5, 2.5);
        p.drawLine(QPointF(3, 9), QPointF(21, 9));
    } else if (name.startsWith(QLatin1String("hand."))) {
        // A raised open hand: palm and four fingers, thumb to the side.
        p.setPen(Qt::NoPen);
        p.setBrush(q);
        p.drawRoundedRect(QRectF(6.5, 10, 11, 11), 4, 4);
        const double xs[] = {7, 9.8, 12.6, 15.4};
        const double tops[] = {5, 3, 3.5, 5.5};
        for (int i = 0; i < 4; ++i)
            p.drawRoundedRect(QRectF(xs[i], tops[i], 2.4, 9), 1.2, 1.2);
        p.save();
        p.translate(6.5, 15);
        p.rotate(-40);
        p.drawRoundedRect(QRectF(-1.2, -7, 2.6, 7.5), 1.3, 1.3);
        p.restore();
    } else {
        drawn = false;
    }
    p.restore();
    return drawn;
}

} // namespace

void symbol(QPainter &p, const QString &name, const QRectF &box, const Color &c)
{
    if (SymbolIcons::has(name)) {
        SymbolIcons::paint(p, name, box, c);
        return;
    }
    drawOwn(p, name, box, c);
}

void settingsSwitch(QPainter &p, const QRectF &capsule, double amount, const Color &off,
    const Color &on)
{
    const double h = capsule.height();
    QPainterPath track;
    track.addRoundedRect(capsule, h / 2, h / 2);
    p.fillPath(track, off.blended(on, amount).toQColor());
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(capsule.left() + 2 + (capsule.width() - h) * amount, capsule.top() + 2,
        h - 4, h - 4));
    p.restore();
}

namespace {

QLabel *dress(QLabel *l, double size, FontWeight weight, const Color &color, bool wrap)
{
    l->setFont(font(size, weight));
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, color.toQColor());
    l->setPalette(pal);
    l->setWordWrap(wrap);
    l->setTextFormat(Qt::PlainText);
    return l;
}

} // namespace

QLabel *label(const QString &text, double size, FontWeight weight, const Color &color,
    bool wrap, QWidget *parent)
{
    return dress(new QLabel(text, parent), size, weight, color, wrap);
}

QLabel *caption(const QString &text, QWidget *parent)
{
    return label(text, 13, FontWeight::regular, muted, true, parent);
}

QLabel *caption(QLabel *label)
{
    return dress(label, 13, FontWeight::regular, muted, true);
}

QLineEdit *field(const QString &placeholder, double size, bool bordered, QWidget *parent)
{
    auto *f = new QLineEdit(parent);
    f->setPlaceholderText(placeholder);
    f->setFont(font(size));
    f->setFrame(false);
    QPalette pal = f->palette();
    pal.setColor(QPalette::Text, ink.toQColor());
    pal.setColor(QPalette::PlaceholderText, muted.opacity(0.8).toQColor());
    pal.setColor(QPalette::Base, bordered ? QColor(Qt::white) : QColor(Qt::transparent));
    pal.setColor(QPalette::Highlight, accent.opacity(0.35).toQColor());
    pal.setColor(QPalette::HighlightedText, ink.toQColor());
    f->setPalette(pal);
    if (bordered) {
        f->setStyleSheet(QStringLiteral(
            "QLineEdit { background: white; border: 1px solid %1; border-radius: 7px;"
            " padding: 5px 8px; }").arg(line.toQColor().name()));
    } else {
        f->setAttribute(Qt::WA_TranslucentBackground);
        f->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; }"));
    }
    return f;
}

} // namespace fingora::TourStyle
