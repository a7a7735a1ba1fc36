#include "ui/settings/SettingsPanelWindow.h"

#include "model/overlay/ScreenCoordinates.h"
#include "platform/ports/PanelWindowSystem.h"
#include "ui/kit/FloatingPanel.h"
#include "ui/overlay/OverlayWindow.h"
#include "ui/settings/InlineSettingsView.h"

#include <cmath>

namespace fingora {

namespace {

QRect toPixels(const QRectF &r)
{
    return QRect(int(std::lround(r.x())), int(std::lround(r.y())), int(std::lround(r.width())),
        int(std::lround(r.height())));
}

} // namespace

SettingsPanelWindow::SettingsPanelWindow(PanelWindowSystem &windows, InlineSettingsView *view, QWidget *parent)
    : QWidget(parent)
    , m_windows(windows)
    , m_view(view)
    , m_bypass(windows.panelsBypassWindowManager())
{
    FloatingPanel::configure(*this, m_bypass, QStringLiteral("Fingora Settings"));
    m_view->setParent(this);
    resize(defaultWidth, defaultHeight);
    m_alpha.setOnChange([this] { applyAlpha(); });
}

SettingsPanelWindow::~SettingsPanelWindow()
{
    if (testAttribute(Qt::WA_WState_Created))
        m_windows.release(winId());
}

QRectF SettingsPanelWindow::frame() const
{
    return ScreenCoordinates::rectAXToNS(QRectF(geometry()), OverlayWindow::primaryScreenHeight());
}

void SettingsPanelWindow::setFrame(const QRectF &frame)
{
    setGeometry(toPixels(ScreenCoordinates::rectNSToAX(frame, OverlayWindow::primaryScreenHeight())));
    update();
}

void SettingsPanelWindow::setFrameOrigin(QPointF origin)
{
    QRectF f = frame();
    f.moveTopLeft(origin);
    move(toPixels(ScreenCoordinates::rectNSToAX(f, OverlayWindow::primaryScreenHeight())).topLeft());
}

void SettingsPanelWindow::setAlpha(double alpha)
{
    m_fadeDone = nullptr;
    m_alpha.jumpTo(alpha);
    applyAlpha();
}

void SettingsPanelWindow::animateAlpha(double alpha, double duration, Ease ease, std::function<void()> done)
{
    // A newer fade replaces a running one; the replaced one's completion is dropped.
    m_fadeDone = std::move(done);
    const Motion motion = ease == Ease::in ? Motion::easeIn(duration) : Motion::easeOut(duration);
    m_alpha.animateTo(alpha, motion, !m_windows.compositing());
    if (!m_alpha.isAnimating() && m_alpha.value() == alpha)
        applyAlpha();
}

void SettingsPanelWindow::applyAlpha()
{
    if (testAttribute(Qt::WA_WState_Created))
        m_windows.setOpacity(winId(), std::clamp(m_alpha.value(), 0.0, 1.0));
    if (m_fadeDone && m_alpha.value() == m_alpha.target()) {
        auto done = std::exchange(m_fadeDone, nullptr);
        done();
    }
}

void SettingsPanelWindow::orderFront()
{
    m_windows.setOpacity(winId(), std::clamp(m_alpha.value(), 0.0, 1.0));
    m_windows.setStackingLevel(winId(), m_level);
    show();
    raise();
    m_windows.keepOnTop(winId(), m_bypass);
}

void SettingsPanelWindow::orderOut()
{
    hide();
}

void SettingsPanelWindow::setLevel(int level)
{
    m_level = level;
    m_windows.setStackingLevel(winId(), level);
}

void SettingsPanelWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_view->columnShown();
}

void SettingsPanelWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_view->setGeometry(rect());
}

} // namespace fingora
