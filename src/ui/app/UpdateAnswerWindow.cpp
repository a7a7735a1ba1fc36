#include "ui/app/UpdateAnswerWindow.h"

#include "model/keymodel/L10n.h"
#include "platform/ports/PanelWindowSystem.h"
#include "ui/settings/KitDialog.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

namespace fingora {

namespace {

// Above the settings panel (1001) and the overlay (1000), as the editor's dialogs.
constexpr int stackingLevel = 1002;

QPointer<KitDialog> &current()
{
    static QPointer<KitDialog> window;
    return window;
}

} // namespace

void UpdateAnswerWindow::present(const QString &answer, PanelWindowSystem *windows)
{
    if (KitDialog *old = current())
        old->close();
    auto *window = new KitDialog(L10n::text("menu.checkForUpdates"), answer);
    window->setObjectName(QStringLiteral("updateAnswer"));
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowFlag(Qt::WindowStaysOnTopHint);
    window->addButton([] { return QStringLiteral("OK"); }, true);
    current() = window;
    window->adjustSize();
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(), window->size());
        frame.moveCenter(screen->availableGeometry().center());
        window->move(frame.topLeft());
    }
    window->show();
    if (windows) {
        windows->setStackingLevel(window->winId(), stackingLevel);
        windows->keepOnTop(window->winId(), false);
        QObject::connect(window, &QObject::destroyed, window,
            [windows, id = window->winId()] { windows->release(id); });
    }
    window->raise();
    window->activateWindow();
}

QWidget *UpdateAnswerWindow::openWindow()
{
    return current();
}

} // namespace fingora
