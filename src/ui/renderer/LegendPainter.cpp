#include "ui/renderer/LegendPainter.h"

#include "model/keymodel/KeyLegendLayout.h"
#include "ui/keymodel/KeyLegendView.h"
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
    SymbolIcons::paint(p, name, KeyLegendLayout::symbolRect(QRectF(center, QSizeF()), fontSize),
                       color);
}

void customLegend(QPainter &p, const KeyLegend &legend, const QRectF &box, const Color &autoColor,
                  double baseSize)
{
    KeyLegendView {legend, autoColor, baseSize}.paint(p, box);
}

} // namespace fingora::LegendPainter
