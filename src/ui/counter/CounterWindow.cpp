#include "ui/counter/CounterWindow.h"

#include "model/keymodel/PerformanceProfile.h"
#include "platform/ports/PanelWindowSystem.h"
#include "ui/counter/CounterCardView.h"
#include "ui/kit/FloatingPanel.h"
#include "ui/kit/PanelScreens.h"

#include <cmath>

namespace fingora {

namespace {

// The counter is only ever covered by being off screen: it stays above every other window.
void setCounterOccluded(bool occluded)
{
    auto &flag = PerformanceProfile::shared().counterOccluded;
    if (flag() != occluded)
        flag = occluded;
}

} // namespace

CounterWindow::CounterWindow(
    AppState &state, NotificationCenter &notifications, PanelWindowSystem &windows, QWidget *parent)
    : QWidget(parent)
    , m_windows(windows)
    , m_bypass(windows.panelsBypassWindowManager())
{
    FloatingPanel::configure(*this, m_bypass, QStringLiteral("Fingora Speed Counter"));
    m_card = new CounterCardView(state, notifications, this);
    m_card->onFittingSizeChanged = [this] {
        const QSizeF want = m_card->fittingSize();
        if (std::abs(want.width() - width()) >= 1 || std::abs(want.height() - height()) >= 1) {
            if (contentSizeChanged)
                contentSizeChanged();
        }
    };
    const QSizeF size = m_card->fittingSize();
    resize(int(std::ceil(size.width())), int(std::ceil(size.height())));
    m_card->setGeometry(rect());
}

CounterWindow::~CounterWindow()
{
    if (testAttribute(Qt::WA_WState_Created))
        m_windows.release(winId());
}

QRectF CounterWindow::frame() const
{
    return PanelScreens::frame(*this);
}

void CounterWindow::setFrame(const QRectF &frameNS)
{
    PanelScreens::setFrame(*this, frameNS);
    update();
}

void CounterWindow::orderFront()
{
    show();
    raise();
    m_windows.setStackingLevel(winId(), m_level);
    m_windows.keepOnTop(winId(), m_bypass);
    setCounterOccluded(false);
}

void CounterWindow::orderOut()
{
    hide();
    setCounterOccluded(true);
}

std::vector<HubScreen> CounterWindow::screens() const
{
    return PanelScreens::all();
}

std::optional<HubScreen> CounterWindow::mainScreen() const
{
    return PanelScreens::primary();
}

std::optional<HubScreen> CounterWindow::windowScreen() const
{
    return PanelScreens::holding(*this);
}

QPointF CounterWindow::mouseLocation() const
{
    return PanelScreens::mouseLocation();
}

void CounterWindow::setStackingLevel(int level)
{
    m_level = level;
    if (testAttribute(Qt::WA_WState_Created))
        m_windows.setStackingLevel(winId(), level);
}

QSizeF CounterWindow::fittingSize()
{
    const QSizeF s = m_card->fittingSize();
    return QSizeF(std::ceil(s.width()), std::ceil(s.height()));
}

void CounterWindow::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    if (didMove)
        didMove();
}

void CounterWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_card->setGeometry(rect());
}

} // namespace fingora
