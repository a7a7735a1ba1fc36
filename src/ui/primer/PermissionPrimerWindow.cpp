#include "ui/primer/PermissionPrimerWindow.h"

#include "model/app/AppState.h"

#include <QCursor>
#include <QTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

#include <cmath>

namespace fingora {

PermissionPrimerWindowController::PermissionPrimerWindowController(
    PermissionPrimerView::Services services, QObject *parent)
    : QObject(parent)
    , m_services(std::move(services))
{ }

PermissionPrimerWindowController::~PermissionPrimerWindowController()
{
    if (m_window)
        m_window->removeEventFilter(this);
}

bool PermissionPrimerWindowController::isPolling() const
{
    return m_poll && m_poll->isActive();
}

void PermissionPrimerWindowController::build()
{
    m_window = std::make_unique<QWidget>();
    m_window->setObjectName(QStringLiteral("permissionPrimer"));
    m_window->setWindowTitle(QStringLiteral("Fingora"));
    m_window->setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto *layout = new QVBoxLayout(m_window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    PermissionPrimerView::Services services = m_services;
    QWidget *window = m_window.get();
    services.onClose = [window] { window->close(); };
    m_view = new PermissionPrimerView(services, m_window.get());
    layout->addWidget(m_view);
    m_window->setFixedSize(700, 430);
    m_window->installEventFilter(this);
}

QPoint PermissionPrimerWindowController::placement(const QRect &visible, const QSize &size)
{
    const double w = size.width();
    const double h = size.height();
    const QRectF v(visible);
    double x = v.center().x() - w * 0.5;
    double y = v.top() + std::max((v.height() - h) * 0.28, 60.0);
    x = std::min(std::max(x, v.left() + 12), v.right() - w - 12);
    y = std::min(std::max(y, v.top() + 12), v.bottom() - h - 12);
    return QPoint(int(std::lround(x)), int(std::lround(y)));
}

void PermissionPrimerWindowController::place()
{
    QScreen *screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect v = screen->availableGeometry();
    // QRect's right and bottom are inclusive; the placement works on the free area's edges.
    m_window->move(placement(QRect(v.topLeft(), v.size()), m_window->size()));
}

void PermissionPrimerWindowController::show()
{
    if (!m_window)
        build();
    if (!m_window)
        return;
    m_services.state.refreshPermissions();
    if (!m_window->isVisible())
        place();
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
    if (!m_poll) {
        m_poll = new QTimer(this);
        m_poll->setInterval(600);
        connect(m_poll, &QTimer::timeout, this, [this] { m_services.state.refreshPermissions(); });
    }
    if (!m_poll->isActive())
        m_poll->start();
}

bool PermissionPrimerWindowController::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window.get() && event->type() == QEvent::LanguageChange && !m_rebuildPending) {
        // The view writes its texts as it is built: a fresh one in the new language, once the
        // change has reached every widget (not in the middle of that round).
        m_rebuildPending = true;
        QTimer::singleShot(0, this, [this] {
            m_rebuildPending = false;
            if (!m_window || !m_view)
                return;
            PermissionPrimerView::Services services = m_services;
            QWidget *window = m_window.get();
            services.onClose = [window] { window->close(); };
            auto *fresh = new PermissionPrimerView(services, window);
            // The layout hands back the item that held the old view; it is the caller's.
            delete window->layout()->replaceWidget(m_view, fresh);
            delete m_view;
            m_view = fresh;
        });
    }
    if (watched == m_window.get() && event->type() == QEvent::Close) {
        if (m_poll)
            m_poll->stop();
        if (onClose)
            onClose();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace fingora
