#include "ui/counter/CounterHintWindow.h"

#include "platform/ports/PanelWindowSystem.h"
#include "ui/counter/CounterViews.h"
#include "ui/kit/FloatingPanel.h"
#include "ui/kit/PanelScreens.h"

#include <QRegion>

namespace fingora {

CounterHintWindow::CounterHintWindow(PanelWindowSystem &windows, QWidget *parent)
    : QWidget(parent)
    , m_windows(windows)
    , m_bypass(windows.panelsBypassWindowManager())
    , m_fade([this](double a) { setAlpha(a); })
{
    FloatingPanel::configure(*this, m_bypass, QStringLiteral("Fingora Hint"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_view = new SceneView([this] { return CounterViews::hint(m_message); }, this);
    resize(320, 44);
}

CounterHintWindow::~CounterHintWindow()
{
    if (testAttribute(Qt::WA_WState_Created))
        m_windows.release(winId());
}

QSizeF CounterHintWindow::setMessage(const QString &message)
{
    m_message = message;
    m_view->refresh();
    const QSize s = m_view->sizeHint();
    m_view->setGeometry(QRect(QPoint(0, 0), s));
    return QSizeF(s);
}

void CounterHintWindow::setFrame(const QRectF &frame)
{
    PanelScreens::setFrame(*this, frame);
    m_view->setGeometry(rect());
}

void CounterHintWindow::orderFront()
{
    show();
    raise();
    // Clicks go through to the windows beneath.
    m_windows.setInputRegion(winId(), QRegion());
    m_windows.setOpacity(winId(), m_alpha);
    m_windows.keepOnTop(winId(), m_bypass);
}

void CounterHintWindow::orderOut()
{
    m_fade.cancel();
    hide();
}

void CounterHintWindow::setAlpha(double alpha)
{
    m_alpha = alpha;
    if (testAttribute(Qt::WA_WState_Created))
        m_windows.setOpacity(winId(), alpha);
}

void CounterHintWindow::animateAlpha(double target, double duration, std::function<void()> done)
{
    m_fade.animate(m_alpha, target, duration, std::move(done));
}

std::vector<HubScreen> CounterHintWindow::screens() const
{
    return PanelScreens::all();
}

std::optional<HubScreen> CounterHintWindow::mainScreen() const
{
    return PanelScreens::primary();
}

QPointF CounterHintWindow::mouseLocation() const
{
    return PanelScreens::mouseLocation();
}

} // namespace fingora
