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
    place(anchor, false);
}

void PopoverWindow::showAbove(QWidget *anchor)
{
    place(anchor, true);
}

void PopoverWindow::place(QWidget *anchor, bool above)
{
    const QRect a(anchor->mapToGlobal(QPoint(0, 0)), anchor->size());
    const auto arrowOn = [this](bool bottom) {
        m_above = bottom;
        layout()->setContentsMargins(0, bottom ? 0 : arrow, 0, bottom ? arrow : 0);
        adjustSize();
    };
    arrowOn(above);
    QPoint at(a.center().x() - width() / 2, above ? a.top() - height() : a.bottom() + 1);
    if (QScreen *screen = anchor->screen()) {
        const QRect s = screen->availableGeometry();
        at.setX(std::clamp(at.x(), s.left() + 4, std::max(s.left() + 4, s.right() - width() - 4)));
        if (above && at.y() < s.top()) {
            arrowOn(false);
            at.setY(a.bottom() + 1);
        } else if (!above && at.y() + height() > s.bottom()) {
            at.setY(std::max(s.top(), a.top() - height()));
        }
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
    const QRectF body = m_above ? QRectF(rect()).adjusted(0.5, 0.5, -0.5, -arrow - 0.5)
                                : QRectF(rect()).adjusted(0.5, arrow + 0.5, -0.5, -0.5);
    QPainterPath path;
    path.addRoundedRect(body, radius, radius);
    const double cx = width() / 2.0;
    // The tip's base overlaps the body by a pixel so the two outlines join.
    const double base = m_above ? height() - arrow - 1 : arrow + 1;
    const double point = m_above ? height() - 0.5 : 0.5;
    QPainterPath tip;
    tip.moveTo(cx - arrow - 1, base);
    tip.lineTo(cx, point);
    tip.lineTo(cx + arrow + 1, base);
    tip.closeSubpath();
    path = path.united(tip);
    p.fillPath(path, SettingsStyle::grey(0.13));
    p.setPen(QPen(SettingsStyle::white(0.12), 1));
    p.drawPath(path);
}

} // namespace fingora
