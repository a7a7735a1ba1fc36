#include "ui/settings/PopoverWindow.h"

#include "platform/ports/PanelWindowSystem.h"
#include "ui/settings/SettingsStyle.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QVBoxLayout>

namespace fingora {

namespace {

constexpr int arrow = 7;
constexpr int radius = 10;

} // namespace

PopoverWindow::PopoverWindow(QWidget *content, PanelWindowSystem *windows, QWidget *parent)
    : QWidget(parent, Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint)
    , m_content(content)
    , m_windows(windows)
{
    setAttribute(Qt::WA_TranslucentBackground);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, arrow, 0, 0);
    layout->addWidget(content);
}

PopoverWindow::~PopoverWindow()
{
    if (m_windows && testAttribute(Qt::WA_WState_Created))
        m_windows->release(winId());
}

void PopoverWindow::showBelow(QWidget *anchor)
{
    adjustSize();
    const QRect a(anchor->mapToGlobal(QPoint(0, 0)), anchor->size());
    QPoint at(a.center().x() - width() / 2, a.bottom() + 1);
    if (QScreen *screen = anchor->screen()) {
        const QRect s = screen->availableGeometry();
        at.setX(std::clamp(at.x(), s.left() + 4, std::max(s.left() + 4, s.right() - width() - 4)));
        if (at.y() + height() > s.bottom())
            at.setY(std::max(s.top(), a.top() - height()));
    }
    move(at);
    if (m_windows) {
        m_windows->setStackingLevel(winId(), level);
        m_windows->keepOnTop(winId(), true);
    }
    show();
}

void PopoverWindow::hideEvent(QHideEvent *event)
{
    if (m_windows)
        m_windows->release(winId());
    QWidget::hideEvent(event);
    if (onClosed)
        onClosed();
}

void PopoverWindow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF body = QRectF(rect()).adjusted(0.5, arrow + 0.5, -0.5, -0.5);
    QPainterPath path;
    path.addRoundedRect(body, radius, radius);
    const double cx = width() / 2.0;
    QPainterPath tip;
    tip.moveTo(cx - arrow - 1, arrow + 1);
    tip.lineTo(cx, 0.5);
    tip.lineTo(cx + arrow + 1, arrow + 1);
    tip.closeSubpath();
    path = path.united(tip);
    p.fillPath(path, SettingsStyle::grey(0.13));
    p.setPen(QPen(SettingsStyle::white(0.12), 1));
    p.drawPath(path);
}

} // namespace fingora
