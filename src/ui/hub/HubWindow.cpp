#include "ui/hub/HubWindow.h"

#include "model/hub/PracticeHubWindowController.h"
#include "model/overlay/ScreenCoordinates.h"
#include "platform/ports/PanelWindowSystem.h"
#include "ui/hub/PracticeHubView.h"
#include "ui/kit/FloatingPanel.h"
#include "ui/overlay/OverlayWindow.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

namespace fingora {

namespace {

HubScreen hubScreen(const QScreen *s)
{
    const double h = OverlayWindow::primaryScreenHeight();
    return {ScreenCoordinates::rectAXToNS(QRectF(s->geometry()), h),
        ScreenCoordinates::rectAXToNS(QRectF(s->availableGeometry()), h)};
}

} // namespace

HubWindow::HubWindow(AppState &state, PracticeHubWindowController &controller, Scheduler &scheduler,
    PanelWindowSystem &windows, QWidget *parent)
    : QWidget(parent)
    , m_windows(windows)
    , m_bypass(windows.panelsBypassWindowManager())
{
    FloatingPanel::configure(*this, m_bypass, QStringLiteral("Fingora Practice"));
    resize(int(PracticeHubWindowController::panelWidth),
        int(PracticeHubWindowController::panelHeight));
    m_root = new PracticeHubView(state, controller, scheduler, this);
    m_root->setGeometry(rect());
}

HubWindow::~HubWindow()
{
    if (testAttribute(Qt::WA_WState_Created))
        m_windows.release(winId());
}

QRectF HubWindow::frame() const
{
    return ScreenCoordinates::rectAXToNS(QRectF(geometry()), OverlayWindow::primaryScreenHeight());
}

void HubWindow::setFrame(const QRectF &frameNS)
{
    const QRectF ax = ScreenCoordinates::rectNSToAX(frameNS, OverlayWindow::primaryScreenHeight());
    setGeometry(QRect(qRound(ax.x()), qRound(ax.y()), qRound(ax.width()), qRound(ax.height())));
    update();
}

void HubWindow::orderFront()
{
    show();
    raise();
    m_windows.setStackingLevel(winId(), stackingLevel);
    m_windows.keepOnTop(winId(), m_bypass);
}

void HubWindow::orderOut()
{
    hide();
}

std::vector<HubScreen> HubWindow::screens() const
{
    std::vector<HubScreen> out;
    for (const QScreen *s : QGuiApplication::screens())
        out.push_back(hubScreen(s));
    return out;
}

std::optional<HubScreen> HubWindow::mainScreen() const
{
    if (const QScreen *s = QGuiApplication::primaryScreen())
        return hubScreen(s);
    return std::nullopt;
}

std::optional<HubScreen> HubWindow::windowScreen() const
{
    if (const QScreen *s = screen())
        return hubScreen(s);
    return std::nullopt;
}

QPointF HubWindow::mouseLocation() const
{
    return ScreenCoordinates::pointAXToNS(
        QPointF(QCursor::pos()), OverlayWindow::primaryScreenHeight());
}

void HubWindow::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    if (didMove)
        didMove();
}

void HubWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_root)
        m_root->setGeometry(rect());
}

} // namespace fingora
