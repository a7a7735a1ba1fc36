#include "ui/hub/HubStyle.h"

#include "model/app/AppState.h"
#include "ui/kit/FontRoles.h"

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

} // namespace fingora::HubStyle
