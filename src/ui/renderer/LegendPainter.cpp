#include "ui/renderer/LegendPainter.h"

#include "ui/kit/FontRoles.h"
#include "ui/kit/SymbolIcons.h"

#include <QFontMetricsF>
#include <QTextLayout>

namespace fingora::LegendPainter {

QSizeF textSize(const QString &s, const TextStyle &style)
{
    const QFontMetricsF fm(FontRoles::font(style));
    return {fm.horizontalAdvance(s), fm.height()};
}

void text(QPainter &p, const QString &s, const QRectF &box, const TextStyle &style,
          const Color &color, int maxLines, double minScale)
{
    if (s.isEmpty() || color.alpha() <= 0)
        return;
    TextStyle st = style;
    QFont font = FontRoles::font(st);
    const int flags = Qt::AlignCenter | (maxLines > 1 ? Qt::TextWordWrap : 0);
    // Shrink in small steps until the text fits its box (and its line budget).
    for (double k = 1.0; k >= minScale - 1e-9; k -= 0.05) {
        st.size = style.size * k;
        font = FontRoles::font(st);
        const QFontMetricsF fm(font);
        const QRectF need = fm.boundingRect(QRectF(0, 0, box.width(), 1e6), flags, s);
        if (need.width() <= box.width() + 0.5 && need.height() <= fm.height() * maxLines + 0.5)
            break;
    }
    p.save();
    p.setFont(font);
    p.setPen(color.toQColor());
    p.drawText(box, flags, s);
    p.restore();
}

void symbol(QPainter &p, const QString &name, QPointF center, double fontSize, const Color &color)
{
    const double side = fontSize * 0.95;
    SymbolIcons::paint(p, name, QRectF(center.x() - side / 2, center.y() - side / 2, side, side),
                       color);
}

void customLegend(QPainter &p, const KeyLegend &legend, const QRectF &box, const Color &autoColor,
                  double baseSize)
{
    const Color color = legend.color(autoColor);
    const double s = legend.scale * baseSize;
    switch (legend.kind) {
    case KeyLegend::Kind::text: {
        const qsizetype n = legend.value.size();
        const double size = n <= 1 ? s : (n <= 3 ? 0.8 * s : 0.62 * s);
        text(p, legend.value, box, {size, FontWeight::bold, FontDesign::rounded}, color, 1, 0.5);
        break;
    }
    case KeyLegend::Kind::symbol:
        symbol(p, legend.value, box.center(), s * 0.86, color);
        break;
    case KeyLegend::Kind::brand:
        text(p, QStringLiteral("⚡"), box, {s, FontWeight::bold, FontDesign::standard}, color);
        break;
    case KeyLegend::Kind::image: {
        Color faded(color.red(), color.green(), color.blue(), color.alpha() * 0.5);
        symbol(p, QStringLiteral("photo"), box.center(), s * 0.7, faded);
        break;
    }
    }
}

} // namespace fingora::LegendPainter
