#include "ui/settings/MaintenanceButton.h"

#include "model/app/AppState.h"
#include "model/app/CommandNotifications.h"
#include "model/renderer/SystemColors.h"
#include "platform/ports/PanelWindowSystem.h"
#include "runtime/Scheduler.h"
#include "ui/settings/IconTextLabel.h"
#include "ui/settings/SettingsContext.h"
#include "ui/settings/SettingsStyle.h"

#include <QEvent>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>

namespace fingora {

using namespace SettingsStyle;

MaintenanceButton::MaintenanceButton(
    const QString &symbol, const QString &titleKey, Style style, QWidget *parent)
    : QAbstractButton(parent)
    , m_symbol(symbol)
    , m_titleKey(titleKey)
    , m_style(style)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

MaintenanceButton *MaintenanceButton::replayOnboarding(SettingsContext &context, QWidget *parent)
{
    auto *button = new MaintenanceButton(
        QStringLiteral("play.circle"), QStringLiteral("menu.replayTour"), Style::neutral, parent);
    connect(button, &QAbstractButton::clicked, button,
        [&context] { context.post(CommandNotifications::replayOnboarding); });
    return button;
}

MaintenanceButton *MaintenanceButton::resetAllSettings(SettingsContext &context, QWidget *parent)
{
    auto *button = new MaintenanceButton(QStringLiteral("arrow.counterclockwise"),
        QStringLiteral("settings.resetAll"), Style::destructive, parent);
    button->setObjectName(QStringLiteral("settings.resetAll"));
    QPointer<MaintenanceButton> guard(button);
    connect(button, &QAbstractButton::clicked, button, [&context, guard] {
        // The click finishes before the alert runs.
        context.scheduler.post([&context, guard] {
            const bool confirmed = context.confirmReset ? context.confirmReset()
                                                        : askResetConfirmation(guard.data(), context.windows);
            if (confirmed)
                context.state.resetAllSettings();
        });
    });
    return button;
}

bool MaintenanceButton::askResetConfirmation(QWidget *parent, PanelWindowSystem *windows)
{
    QMessageBox alert(parent ? parent->window() : nullptr);
    alert.setIcon(QMessageBox::Critical);
    alert.setWindowTitle(QStringLiteral("Fingora"));
    alert.setText(localized(QStringLiteral("settings.resetAll.confirmTitle")));
    alert.setInformativeText(localized(QStringLiteral("settings.resetAll.confirmText")));
    QPushButton *cancel = alert.addButton(localized(QStringLiteral("common.cancel")), QMessageBox::RejectRole);
    QPushButton *confirm
        = alert.addButton(localized(QStringLiteral("settings.resetAll.confirmButton")), QMessageBox::DestructiveRole);
    alert.setDefaultButton(cancel);
    alert.setEscapeButton(cancel);
    // The settings panel never takes the focus; the alert does, above the panel (a modal
    // panel's level).
    alert.setWindowFlag(Qt::WindowStaysOnTopHint);
    alert.show();
    if (windows) {
        windows->setStackingLevel(alert.winId(), modalLevel);
        windows->keepOnTop(alert.winId(), false);
    }
    alert.raise();
    alert.activateWindow();
    alert.exec();
    if (windows)
        windows->release(alert.winId());
    return alert.clickedButton() == confirm;
}

QSize MaintenanceButton::sizeHint() const
{
    const QFont f = systemFont(13, FontWeight::semibold);
    return QSize(int(std::ceil(IconTextLabel::width(localized(m_titleKey), f, 9))) + 26,
        int(std::ceil(QFontMetricsF(f).height())) + 26);
}

void MaintenanceButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool destructive = m_style == Style::destructive;
    const double line = destructive ? 1.5 : 1;
    const QRectF plate = QRectF(rect()).adjusted(line / 2, line / 2, -line / 2, -line / 2);
    QPainterPath shape;
    shape.addRoundedRect(plate, 11, 11);
    p.fillPath(shape, destructive ? qcolor(SystemColors::red, 0.13) : white(isDown() ? 0.12 : 0.08));
    p.setPen(QPen(destructive ? qcolor(SystemColors::red, 0.55) : white(0.22), line));
    p.drawPath(shape);
    const QColor ink = destructive ? QColor::fromRgbF(1.0f, 0.52f, 0.46f) : white(0.9);
    IconTextLabel::paint(p, QRectF(rect()), m_symbol, localized(m_titleKey), systemFont(13, FontWeight::semibold), ink, 9);
}

void MaintenanceButton::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        updateGeometry();
    QAbstractButton::changeEvent(event);
}

} // namespace fingora
