#include "ui/overlay/AppExclusionConfirmation.h"

#include "model/keymodel/L10n.h"
#include "ui/kit/SymbolIcons.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <cmath>

namespace fingora {

namespace {

QPixmap pictureOf(const QIcon &icon)
{
    constexpr int size = 64;
    if (!icon.isNull())
        return icon.pixmap(size, size);
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    SymbolIcons::paint(p, QStringLiteral("app"), QRectF(4, 4, size - 8, size - 8),
        Color(0.45, 0.45, 0.5, 1));
    return pixmap;
}

} // namespace

AppExclusionConfirmation::AppExclusionConfirmation(const QString &appName, const QIcon &icon,
    std::function<double()> uptime, QWidget *parent)
    : QMessageBox(parent)
    , m_uptime(std::move(uptime))
{
    const L10n &l10n = L10n::shared();
    m_action = l10n.format(QStringLiteral("snooze.confirmHide.action"), {appName});
    setWindowTitle(QStringLiteral("Fingora"));
    setIcon(QMessageBox::Information);
    setIconPixmap(pictureOf(icon));
    if (icon.isNull())
        setAccessibleDescription(appName);
    setText(l10n.format(QStringLiteral("snooze.confirmHide.title"), {appName}));
    setInformativeText(l10n.string(QStringLiteral("snooze.confirmHide.message")));
    m_confirm = addButton(m_action, QMessageBox::AcceptRole);
    m_cancel = addButton(l10n.string(QStringLiteral("common.cancel")), QMessageBox::RejectRole);
    m_cancel->setShortcut(Qt::Key_Escape);
    setEscapeButton(m_cancel);
    // Return belongs to the confirm button alone, so an early Return does nothing (rather than
    // pressing whichever button has the focus).
    m_cancel->setAutoDefault(false);
    setDefaultButton(m_confirm);
    setWindowFlag(Qt::WindowStaysOnTopHint);

    m_deadline = m_uptime() + countdown;
    m_timer = new QTimer(this);
    m_timer->setInterval(tickMs);
    connect(m_timer, &QTimer::timeout, this, [this] { tick(); });
    m_timer->start();
    tick();
}

void AppExclusionConfirmation::tick()
{
    const double left = m_deadline - m_uptime();
    const int n = int(std::ceil(left));
    if (n >= 1) {
        m_confirm->setText(m_action + QStringLiteral(" (%1)").arg(n));
        m_confirm->setEnabled(false);
    } else {
        m_confirm->setText(m_action);
        m_confirm->setEnabled(true);
    }
}

bool AppExclusionConfirmation::confirmed() const
{
    return clickedButton() == m_confirm && m_uptime() >= m_deadline;
}

QPoint AppExclusionConfirmation::placement(
    QSize size, QRect available, std::optional<QRect> keepClear)
{
    constexpr int gap = 12;
    const int centredX = available.x() + (available.width() - size.width()) / 2;
    const int centredY = available.y() + (available.height() - size.height()) / 3;
    const QPoint first(centredX, centredY);
    if (!keepClear || !QRect(first, size).intersects(*keepClear))
        return first;
    const QRect clear = *keepClear;
    const QPoint candidates[] = {
        {centredX, clear.top() - gap - size.height()},
        {centredX, clear.bottom() + 1 + gap},
        {clear.left() - gap - size.width(), centredY},
        {clear.right() + 1 + gap, centredY},
    };
    for (const QPoint &at : candidates) {
        const QRect r(at, size);
        if (available.contains(r) && !r.intersects(clear))
            return at;
    }
    return first;
}

bool AppExclusionConfirmation::confirm(
    const QString &appName, const QIcon &icon, std::optional<QRect> keepClear)
{
    QElapsedTimer clock;
    clock.start();
    AppExclusionConfirmation dialog(
        appName, icon, [clock] { return double(clock.nsecsElapsed()) / 1e9; });
    dialog.adjustSize();
    const QScreen *screen = keepClear ? QGuiApplication::screenAt(keepClear->center()) : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen) {
        // The window manager's frame is not known before the first show: allow for a title bar.
        constexpr int titleBar = 32;
        const QSize framed = dialog.size() + QSize(0, titleBar);
        const QPoint at = placement(framed, screen->availableGeometry(), keepClear);
        dialog.move(at);
    }
    dialog.show();
    dialog.raise();
    dialog.activateWindow();
    dialog.exec();
    return dialog.confirmed();
}

} // namespace fingora
