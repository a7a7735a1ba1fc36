#include "ui/hub/HubStyle.h"
#include <QRegion>
#include <QPixmap>
#include <QPainter>

#include "model/app/AppState.h"
#include "ui/kit/FontRoles.h"

#include <QScrollArea>

namespace fingora::HubStyle {

CounterPalette palette(const AppState &state)
{
    return CounterPalette::make(state.counterFollowLook());
}

QFont font(double size, FontWeight weight)
{
    return FontRoles::font(FontRoles::Role::system, size, weight);
}

QFont mono(double size, FontWeight weight)
{
    return FontRoles::font(FontRoles::Role::monospaced, size, weight);
}

QFont display(double size)
{
    return FontRoles::font(FontRoles::Role::display, size, FontWeight::bold);
}

void plainScrollArea(QScrollArea *area, bool indicator, QWidget *content)
{
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(indicator ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    area->setWidgetResizable(true);
    area->viewport()->setAutoFillBackground(false);
    area->setStyleSheet(QStringLiteral(
        "QScrollArea { background: transparent; }"
        "QScrollBar:vertical { width: 6px; background: transparent; margin: 4px 1px 4px 0; }"
        "QScrollBar::handle:vertical { background: rgba(128, 128, 128, 120); border-radius: 2px;"
        " min-height: 24px; }"
        "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
        "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }"));
    area->setWidget(content);
    content->setAutoFillBackground(false); // setting the widget turned it on
}

QBrush horizontalFill(const QList<Color> &colors, const QRectF &rect)
{
    if (colors.isEmpty())
        return QBrush();
    if (colors.size() == 1)
        return QBrush(q(colors.first()));
    QLinearGradient g(rect.topLeft(), rect.topRight());
    for (qsizetype i = 0; i < colors.size(); ++i)
        g.setColorAt(double(i) / double(colors.size() - 1), q(colors[i]));
    return QBrush(g);
}

void copyPicture(QPainter &p, const QPixmap &picture, const QRegion &region)
{
    const qreal ratio = picture.devicePixelRatio();
    for (const QRect &r : region) {
        for (int top = r.top(); top <= r.bottom(); top += 64) {
            const QRect band(r.left(), top, r.width(), std::min(64, r.bottom() + 1 - top));
            p.drawPixmap(band, picture, QRectF(band.topLeft() * ratio, QSizeF(band.size()) * ratio).toRect());
        }
    }
}

} // namespace fingora::HubStyle
