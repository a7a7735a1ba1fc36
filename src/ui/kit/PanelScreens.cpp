#include "ui/kit/PanelScreens.h"

#include "model/overlay/ScreenCoordinates.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace fingora::PanelScreens {

namespace {

double panelPrimaryHeight()
{
    const QScreen *primary = QGuiApplication::primaryScreen();
    return primary ? primary->geometry().height() : 0.0;
}

} // namespace

HubScreen of(const QScreen &s)
{
    const double h = panelPrimaryHeight();
    return {ScreenCoordinates::rectAXToNS(QRectF(s.geometry()), h),
        ScreenCoordinates::rectAXToNS(QRectF(s.availableGeometry()), h)};
}

std::vector<HubScreen> all()
{
    std::vector<HubScreen> out;
    for (const QScreen *s : QGuiApplication::screens())
        out.push_back(of(*s));
    return out;
}

std::optional<HubScreen> primary()
{
    if (const QScreen *s = QGuiApplication::primaryScreen())
        return of(*s);
    return std::nullopt;
}

std::optional<HubScreen> holding(const QWidget &widget)
{
    if (const QScreen *s = widget.screen())
        return of(*s);
    return std::nullopt;
}

QPointF mouseLocation()
{
    return ScreenCoordinates::pointAXToNS(QPointF(QCursor::pos()), panelPrimaryHeight());
}

QRectF frame(const QWidget &window)
{
    return ScreenCoordinates::rectAXToNS(QRectF(window.geometry()), panelPrimaryHeight());
}

void setFrame(QWidget &window, const QRectF &frameNS)
{
    const QRectF ax = ScreenCoordinates::rectNSToAX(frameNS, panelPrimaryHeight());
    window.setGeometry(
        QRect(qRound(ax.x()), qRound(ax.y()), qRound(ax.width()), qRound(ax.height())));
}

} // namespace fingora::PanelScreens
