#include "ui/overlay/OverlayDragHandle.h"

#include "model/keymodel/L10n.h"
#include "model/overlay/ScreenCoordinates.h"
#include "ui/kit/SymbolIcons.h"
#include "ui/overlay/OverlayWindow.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace fingora {

namespace {

QPointF screenNS(const QMouseEvent *event)
{
    return ScreenCoordinates::pointAXToNS(
        event->globalPosition(), OverlayWindow::primaryScreenHeight());
}

} // namespace

OverlayDragHandle::OverlayDragHandle(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setCursor(Qt::OpenHandCursor);
    setFixedSize(gripSize);
}

OverlayPanel *OverlayDragHandle::panel() const
{
    auto *overlay = qobject_cast<OverlayWindow *>(window());
    return overlay ? &overlay->panel() : nullptr;
}

bool OverlayDragHandle::event(QEvent *event)
{
    // The tooltip and the accessible name are looked up when asked for, in today's language.
    if (event->type() == QEvent::ToolTip || event->type() == QEvent::Polish
        || event->type() == QEvent::LanguageChange) {
        const QString text = L10n::shared().string(QStringLiteral("overlay.dragKeyboard"));
        setToolTip(text);
        setAccessibleName(text);
    }
    return QWidget::event(event);
}

void OverlayDragHandle::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = rect();
    QPainterPath capsule;
    capsule.addRoundedRect(r, r.height() / 2, r.height() / 2);
    p.fillPath(capsule, QColor::fromRgbF(0, 0, 0, 0.6f));
    // The three lines at the size of a 10 pt medium glyph.
    const QRectF glyph(r.center().x() - 6, r.center().y() - 6, 12, 12);
    SymbolIcons::paint(p, QStringLiteral("line.3.horizontal"), glyph, Color(1, 1, 1, 0.8));
}

void OverlayDragHandle::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    if (OverlayPanel *p = panel())
        p->mouseDown(screenNS(event));
    setCursor(Qt::ClosedHandCursor);
    event->accept();
}

void OverlayDragHandle::mouseMoveEvent(QMouseEvent *event)
{
    if (OverlayPanel *p = panel(); p && (event->buttons() & Qt::LeftButton))
        p->mouseDragged(screenNS(event));
    event->accept();
}

void OverlayDragHandle::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    if (OverlayPanel *p = panel())
        p->mouseUp();
    setCursor(Qt::OpenHandCursor);
    event->accept();
}

} // namespace fingora
