#include "ui/settings/IconTextLabel.h"

#include "ui/settings/SettingsStyle.h"

#include <QFontMetricsF>
#include <QPainter>

namespace fingora::IconTextLabel {

double width(const QString &text, const QFont &font, double spacing)
{
    return font.pixelSize() + spacing + QFontMetricsF(font).horizontalAdvance(text);
}

void paint(QPainter &painter, const QRectF &box, const QString &symbol, const QString &text,
    const QFont &font, const QColor &color, double spacing)
{
    const double icon = font.pixelSize();
    const double w = width(text, font, spacing);
    const double x = box.center().x() - w / 2;
    SettingsStyle::symbol(painter, symbol, QRectF(x, box.center().y() - icon / 2, icon, icon), color);
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(QRectF(x + icon + spacing, box.top(), w - icon - spacing + 1, box.height()),
        Qt::AlignVCenter | Qt::AlignLeft, text);
}

} // namespace fingora::IconTextLabel
