#include "ui/settings/KeyboardHolderWatch.h"

#include "model/settings/SettingsDialogKeys.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace fingora {

KeyboardHolderWatch::KeyboardHolderWatch(SettingsDialogKeys &keys, QObject *parent)
    : QObject(parent)
    , m_keys(keys)
{
    qApp->installEventFilter(this);
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this] { update(); });
    update();
}

KeyboardHolderWatch::~KeyboardHolderWatch()
{
    if (m_holding)
        m_keys.closed();
    m_keys.setModalRunning(false);
}

bool KeyboardHolderWatch::ownWindowHoldsKeyboard()
{
    return QGuiApplication::focusWindow() != nullptr || QApplication::activePopupWidget() != nullptr
        || QApplication::activeModalWidget() != nullptr;
}

bool KeyboardHolderWatch::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::Show || type == QEvent::Hide) {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (widget && widget->isWindow()) {
            // A window is shown before the toolkit counts it as a popup or a modal dialog, and
            // hidden after: a closing is seen at once, an opening on the next turn.
            update();
            QTimer::singleShot(0, this, [this] { update(); });
        }
    }
    return QObject::eventFilter(watched, event);
}

void KeyboardHolderWatch::update()
{
    m_keys.setModalRunning(QApplication::activeModalWidget() != nullptr);
    const bool holding = ownWindowHoldsKeyboard();
    if (holding == m_holding)
        return;
    m_holding = holding;
    if (holding)
        m_keys.opened();
    else
        m_keys.closed();
}

} // namespace fingora
