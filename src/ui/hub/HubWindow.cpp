#include "ui/hub/HubWindow.h"

#include "model/hub/PracticeHubWindowController.h"
#include "platform/ports/PanelWindowSystem.h"
#include "ui/hub/PracticeHubView.h"
#include "ui/kit/FloatingPanel.h"
#include "ui/kit/PanelScreens.h"

namespace fingora {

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
    connect(m_root, &PracticeHubView::neededHeightChanged, this, [this] {
        if (needChanged)
            needChanged();
    });
}

HubWindow::~HubWindow()
{
    if (testAttribute(Qt::WA_WState_Created))
        m_windows.release(winId());
}

QRectF HubWindow::frame() const
{
    return PanelScreens::frame(*this);
}

void HubWindow::setFrame(const QRectF &frameNS)
{
    PanelScreens::setFrame(*this, frameNS);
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
    return PanelScreens::all();
}

std::optional<HubScreen> HubWindow::mainScreen() const
{
    return PanelScreens::primary();
}

std::optional<HubScreen> HubWindow::windowScreen() const
{
    return PanelScreens::holding(*this);
}

QPointF HubWindow::mouseLocation() const
{
    return PanelScreens::mouseLocation();
}

double HubWindow::neededHeight() const
{
    return m_root->neededHeight();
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
